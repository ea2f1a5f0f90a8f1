// Every input kept in fuzz/regressions (each once broke a reader) and every seed
// of fuzz/corpus, fed to its fuzz entry: none may break an invariant. Under the
// sanitizer build a memory fault among them fails the run too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz_entries.h"

namespace formsmith {
namespace {

struct Target {
  const char* name;
  void (*entry)(const uint8_t*, size_t);
};

// clang-format off
const Target kTargets[] = {
    {"gen_dat", fuzz::genDat},           {"hand_over", fuzz::handOver}, {"employer_count", fuzz::employerCount},
    {"journal", fuzz::journal},          {"screens", fuzz::screens},    {"printer_codes", fuzz::printerCodes},
    {"key_decoder", fuzz::keyDecoder},   {"csv", fuzz::csvReader},      {"csv_import", fuzz::csvImport},
    {"printer_stream", fuzz::printerStream},
};
// clang-format on

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Feeds every file of fuzz/<kind>/<target>/; returns how many there were.
int feedAll(const char* kind) {
  int fed = 0;
  for (const Target& t : kTargets) {
    const auto dir = std::filesystem::path(FORMSMITH_SOURCE_DIR) / "fuzz" / kind / t.name;
    if (!std::filesystem::is_directory(dir)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      const std::string bytes = readFile(entry.path());
      EXPECT_NO_THROW(t.entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
          << t.name << ": " << entry.path().filename();
      ++fed;
    }
  }
  return fed;
}

TEST(FuzzRegressions, InputsThatOnceBrokeAReaderRunClean) { EXPECT_GT(feedAll("regressions"), 0); }

TEST(FuzzRegressions, TheSeedsRunClean) { EXPECT_GT(feedAll("corpus"), 0); }

}  // namespace
}  // namespace formsmith

// The export and the check of a disk larger than their write buffers and read
// blocks, with every kind of value they convert (PC characters, the bytes CSV
// quotes, control codes, amounts in every shape a damaged or hand-made record
// may hold), byte for byte against golden files: the work they leave out must
// never change a byte of what they write. FORMSMITH_UPDATE_GOLDEN=1 writes the
// files instead.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>

#include "formgen/check/check_command.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/entry_buffer.h"
#include "support/exchange_fixture.h"
#include "support/print_fixture.h"

namespace formsmith::testing {
namespace {

const std::string kTexts[] = {"O'NEIL, \"JR\"", "Caf\x82 \xAB\xE1", "PLAIN TEXT",  "",
                              "A\rB\nC",        "\x01\x1F\x7F",     "TRAILING   ", std::string("NUL\0AFTER", 9),
                              "  LEADING",      "\"QUOTED\""};
const std::string kAmounts[] = {"1234.50",    "12.5",    "-0.00",       "",     "-17.25",    "00012.00", "abc",
                                "5130000.00", "4000.00", "99999999.99", "0.07", "392445.00", "  -3 ",    "1.234"};
const std::string kIds[] = {"123-45-6789", "000-12-3456", "12-3456789", "", "ABC", "987-65-4321", "666-01-0001"};

// A value for element i of Form Type t's Entry Buffer, picked by `pick`.
std::string valueFor(const Field& f, int i, unsigned pick) {
  if (f.isAmount()) {
    std::string a = kAmounts[pick % std::size(kAmounts)];
    if (a.size() < static_cast<size_t>(f.length)) a.insert(0, static_cast<size_t>(f.length) - a.size(), ' ');
    return a;
  }
  if (i == 5) {
    if (pick % 3 != 0) return kIds[pick % std::size(kIds)];
    char id[16];
    std::snprintf(id, sizeof id, "%03u-%02u-%04u", 100 + pick % 500, 10 + pick % 80, pick % 9973);
    return id;
  }
  return kTexts[pick % std::size(kTexts)] + (pick % 5 == 0 ? "" : std::to_string(pick % 1000));
}

// Employers with `counts` recipients each, of all nine Form Types in turn, the
// form records at shuffled places of their Form Files; an index record past
// every 97th names a form record the Form File does not hold.
void writeBigDisk(Harness& h, const std::vector<int>& counts) {
  std::mt19937 rng(1990);
  std::vector<std::vector<EntryBuffer>> recipients(counts.size());
  std::vector<std::vector<int>> at(kFormTypes + 1);
  for (size_t e = 0; e < counts.size(); ++e)
    for (int r = 0; r < counts[e]; ++r) {
      const int t = 1 + r % kFormTypes;
      EntryBuffer b(t);
      for (int i = 1; i <= b.fieldCount(); ++i) b[i] = valueFor(formInfo(t).field(i), i, static_cast<unsigned>(rng()));
      recipients[e].push_back(b);
      at[static_cast<size_t>(t)].push_back(static_cast<int>(at[static_cast<size_t>(t)].size()) + 1);
    }
  for (auto& places : at)
    for (size_t i = places.size(); i > 1; --i) std::swap(places[i - 1], places[rng() % i]);
  std::vector<std::string> forms(kFormTypes + 1);
  for (int t = 1; t <= kFormTypes; ++t)
    forms[static_cast<size_t>(t)].resize(at[static_cast<size_t>(t)].size() * static_cast<size_t>(formLayout(t).length));
  std::vector<size_t> next(kFormTypes + 1, 0);
  std::vector<Record> employers;
  for (size_t e = 0; e < counts.size(); ++e) {
    const std::string fileName = "ER" + std::to_string(e + 1);
    employers.push_back(employerRecord(e % 2 ? "Caf\x82, \"EAST\"" : "ACME WIDGETS", fileName, counts[e],
                                       e == 0 ? "12-3456789" : "00-1234567"));
    std::string index;
    for (size_t r = 0; r < recipients[e].size(); ++r) {
      const EntryBuffer& b = recipients[e][r];
      const auto t = static_cast<size_t>(b.formType());
      const int place = at[t][next[t]++];
      const size_t length = static_cast<size_t>(formLayout(b.formType()).length);
      forms[t].replace(static_cast<size_t>(place - 1) * length, length, b.newFormRecord().bytes());
      index += b.indexRecord(r % 97 == 96 ? place + 40000 : place).bytes();
    }
    h.dir.write(fileName + ".90", index);
  }
  h.writeEmployers(employers);
  for (int t = 1; t <= kFormTypes; ++t) h.dir.write(std::string(formLayout(t).fileName), forms[static_cast<size_t>(t)]);
}

void expectGoldenFile(const std::string& bytes, const std::string& name) {
  const std::string path = std::string(FORMSMITH_SOURCE_DIR) + "/tests/golden/exchange/" + name;
  if (const char* u = std::getenv("FORMSMITH_UPDATE_GOLDEN"); u && std::string(u) == "1") {
    std::ofstream(path, std::ios::binary) << bytes;
    return;
  }
  EXPECT_TRUE(bytes == golden("exchange/" + name)) << "differs from golden " << name;
}

TEST(BigDiskBytes, ExportAndCheckWriteTheBytesTheyAlwaysWrote) {
  Harness h;
  writeBigDisk(h, {600, 0, 140});
  const TempDir out;
  const Outcome exported = exportTo(h, out.path());
  ASSERT_EQ(exported.rc, 1) << exported.err;  // the damaged index records are left out
  expectGoldenFile(exported.err, "big_disk_export_messages.txt");
  for (const auto& file : filesIn(out.path())) expectGoldenFile(file.second, "big_disk_" + file.first);
  for (const bool csv : {false, true}) {
    CheckRequest request;
    request.ask();
    request.csv = csv;
    std::ostringstream report, err;
    EXPECT_EQ(checkCommand(h.drives, h.settings, request, true, report, err), 1);
    expectGoldenFile(report.str(), csv ? "big_disk_check.csv" : "big_disk_check.txt");
  }
}

}  // namespace
}  // namespace formsmith::testing

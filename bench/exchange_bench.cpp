// Speed of the exchange files: 10,000 W-2 recipients imported into one employer
// that already has 2,000, and the export of the result. Prints figures; asserts
// nothing.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench_dir.h"
#include "formgen/exchange/columns.h"
#include "formgen/exchange/csv.h"
#include "formgen/exchange/exchange_command.h"
#include "formgen/store/entry_buffer.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/record_layouts.h"
#include "settings/number_text.h"

using namespace formsmith;
using Steady = std::chrono::steady_clock;

namespace {

constexpr int kExisting = 2000;
constexpr int kImported = 10000;

std::string lastName(std::mt19937& rng) {
  static const char* stems[] = {"SMITH", "JOHNSON", "WILLIAMS", "BROWN", "JONES", "MILLER", "DAVIS", "GARCIA"};
  return std::string(stems[rng() % 8]) + std::to_string(rng() % 100000);
}

// One employer ACME whose index file holds kExisting sorted W-2 recipients.
void writeDisk(const std::filesystem::path& dir, std::mt19937& rng) {
  std::vector<Record> index;
  std::string forms;
  for (int i = 1; i <= kExisting; ++i) {
    EntryBuffer e(1);
    e[1] = "FIRST";
    e[2] = lastName(rng);
    e.showZeroAmounts();
    index.push_back(e.indexRecord(i));
    forms += e.newFormRecord().bytes();
  }
  std::sort(index.begin(), index.end(), [](const Record& a, const Record& b) {
    return a.raw(recipient::kLastName, 33) < b.raw(recipient::kLastName, 33);
  });
  std::ofstream(dir / "ER1.90", std::ios::binary) << [&] {
    std::string s;
    for (const Record& r : index) s += r.bytes();
    return s;
  }();
  std::ofstream(dir / "W2.90", std::ios::binary) << forms;
  Record acme(kEmployerLayout.length);
  for (int entry = 1; entry <= 12; ++entry)
    if (entry != 9) acme.setField(kEmployerLayout, entry, "");
  acme.setField(kEmployerLayout, 1, "ACME");
  acme.setField(kEmployerLayout, 4, "12-3456789");
  acme.setField(kEmployerLayout, 8, "        0.00");
  acme.setField(kEmployerLayout, 10, "ER1");
  acme.setInteger(employer::kRecipientCount, kExisting);
  std::ofstream(dir / "EPLR.90", std::ios::binary) << acme.bytes();
  std::ofstream(dir / "EMPDAT.90", std::ios::binary) << basicNumber(1) << "\r\n";
}

std::string csvOf(std::mt19937& rng) {
  const std::vector<Column>& columns = recipientColumns(1);
  std::string text = csv::line(headerOf(columns));
  for (int i = 0; i < kImported; ++i) {
    std::vector<std::string> row(columns.size());
    row[0] = "ACME";
    row[1] = "12-3456789";
    row[2] = "ANN";
    row[3] = lastName(rng);
    row[4] = "1 MAIN ST";
    row[5] = "SPRINGFIELD, IL 62701";
    row[6] = "123-45-" + std::to_string(1000 + i % 9000);
    for (size_t c = kEmployerKeyColumns + 5; c < columns.size(); ++c)
      if (columns[c].amount) row[c] = std::to_string(rng() % 100000) + "." + std::to_string(10 + rng() % 90);
    text += csv::line(row);
  }
  return text;
}

double msSince(Steady::time_point t0) {
  return std::chrono::duration<double, std::milli>(Steady::now() - t0).count();
}

}  // namespace

int main() {
  std::mt19937 rng(1990);
  const auto data = makeDir("exchange-data"), files = makeDir("exchange-files"), out = makeDir("exchange-out");
  writeDisk(data, rng);
  const auto csvPath = files / "recipients-W-2.csv";
  std::ofstream(csvPath, std::ios::binary) << csvOf(rng);

  BenchDisk disk(data);
  Drives& drives = disk.drives;
  SharedSettings& settings = disk.settings;
  std::ostringstream sink, err;

  auto t0 = Steady::now();
  const int rcImport = importCommand(drives, settings, csvPath, sink, err);
  const double importMs = msSince(t0);
  std::printf("import of %d W-2 recipients into one employer holding %d: %.0f ms (exit %d) %s\n", kImported,
              kExisting, importMs, rcImport, err.str().c_str());

  t0 = Steady::now();
  const int rcExport = exportCommand(drives, settings, out, sink, err);
  const double exportMs = msSince(t0);
  std::printf("export of %d recipients: %.0f ms (exit %d), recipients-W-2.csv %.0f KB\n", kExisting + kImported,
              exportMs, rcExport, std::filesystem::file_size(out / "recipients-W-2.csv") / 1024.0);

  std::filesystem::remove_all(data);
  std::filesystem::remove_all(files);
  std::filesystem::remove_all(out);
  return rcImport == 0 && rcExport == 0 ? 0 : 1;
}

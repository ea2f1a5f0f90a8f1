// Speed of the recipient statements, every field of every form filled, under 10
// employers: 10,000 W-2 recipients (a sheet each, 10,000 sheets), 30,000 W-2
// recipients, and 30,000 1099-MISC recipients (two to a sheet). Prints the time,
// the size of the PDF and the most memory the process has held; asserts nothing.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "bench_dir.h"
#include "formgen/statements/statements_command.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/entry_buffer.h"
#include "formgen/store/record_layouts.h"
#include "settings/shared_settings.h"

using namespace formsmith;
using Steady = std::chrono::steady_clock;

namespace {

constexpr int kEmployers = 10;

// Employers EMP01.. with their recipients in name order, every field filled,
// written record by record.
void writeDisk(const std::filesystem::path& dir, int formType, int perEmployer) {
  const BenchFiles files{dir};
  std::ofstream employers = files.open(kEmployerLayout.fileName);
  std::ofstream forms = files.open(formLayout(formType).fileName);
  // The count runs on across employers because they share one form file: at 1,000 each, the first
  // recipient of employer 2 is given 1001, the position its form record takes there.
  int number = 0;
  for (int e = 1; e <= kEmployers; ++e) {
    char name[16];
    std::snprintf(name, sizeof name, "EMP%02d", e);
    employers << employerRecord({.name = name,
                                 .street = "100 INDUSTRIAL PARKWAY",
                                 .city = "SPRINGFIELD, IL 62701",
                                 .fedId = "36-1234567",
                                 .stateId = "IL-998877",
                                 .number = e,
                                 .recipients = perEmployer})
                     .bytes();
    std::ofstream index = files.open(BenchFiles::recipientIndexName(e));
    for (int r = 1; r <= perEmployer; ++r) {
      EntryBuffer b(formType);
      char last[20];
      std::snprintf(last, sizeof last, "EMPLOYEE%05d", r);
      b[1] = "PAT Q.";
      b[2] = last;
      b[3] = "1234 ELM STREET APT 5";
      b[4] = "SPRINGFIELD, IL 62704";
      // The remainder keeps the last part at four digits, 1000 to 9999: r = 1 gives 1001 and r =
      // 3000 gives 4000.
      b[5] = "123-45-" + std::to_string(1000 + r % 9000);
      for (int k = 6; k <= b.fieldCount(); ++k) {
        const Field& f = formInfo(formType).field(k);
        // The whole part runs from 1000 to 90999, so the text is 7 or 8 characters long: r = 1, k
        // = 6 gives 37 + 606 = 643 and so 1643.25.
        const std::string a = std::to_string(1000 + (r * 37 + k * 101) % 90000) + ".25";
        // Amounts are padded on the left to the field's length, which must be at least that of the
        // text, since the unsigned subtraction would wrap. Another field one wide gets 1; the rest
        // get VALUE cut to their width, so a width of 3 gives VAL.
        b[k] = f.isAmount()   ? std::string(static_cast<size_t>(f.length) - a.size(), ' ') + a
               : f.width == 1 ? "1"
                              : std::string("VALUE").substr(0, static_cast<size_t>(f.width));
      }
      index << b.indexRecord(++number).bytes();
      forms << b.newFormRecord().bytes();
    }
  }
  files.employerCount(kEmployers);
}

// User plus system time of the whole process since it started, so a caller needs the difference of
// two readings.
double cpuSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
         static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

void run(int formType, int perEmployer) {
  const auto data = makeDir("statements-data"), out = makeDir("statements-out");
  writeDisk(data, formType, perEmployer);
  BenchDisk disk(data);
  std::ostringstream sink, err;
  const std::string pdf = (out / "statements.pdf").string();
  // Both clocks start once the data is written and the disk is set up, so only statementsCommand
  // is timed.
  const auto t0 = Steady::now();
  const double cpu0 = cpuSeconds();
  const int rc = statementsCommand(disk.drives, disk.settings, {pdf, "", ""}, sink, err);
  const double ms = std::chrono::duration<double, std::milli>(Steady::now() - t0).count();
  const double cpuMs = (cpuSeconds() - cpu0) * 1000;
  // The peak belongs to the process, not to this run: it takes in the writing of the test data and
  // the earlier runs, so it cannot fall from one call to the next.
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  std::printf(
      "statements of %d %s recipients: %.0f ms (%.0f ms of CPU, exit %d), PDF %.1f MB, most memory held %.1f MB\n  "
      "%s%s",
      kEmployers * perEmployer, trimField(formInfo(formType).name).c_str(), ms, cpuMs, rc,
      std::filesystem::file_size(pdf) / 1048576.0, use.ru_maxrss / 1024.0, sink.str().c_str(), err.str().c_str());
  std::filesystem::remove_all(data);
  std::filesystem::remove_all(out);
}

}  // namespace

int main() {
  run(1, 1000);
  run(1, 3000);
  run(3, 3000);
  return 0;
}

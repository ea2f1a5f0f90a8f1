// Speed of formgen --check: a data disk of 32,767 employers with one W-2 each,
// and one employer with 30,000 recipients of all nine forms whose form records
// lie scattered through the Form Files. Each figure is the median of
// BENCH_ROUNDS rounds (default 7), the report written to memory. Prints figures;
// asserts nothing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench_dir.h"
#include "formgen/check/check_command.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/entry_buffer.h"
#include "formgen/store/record_layouts.h"

using namespace formsmith;
using Steady = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

// Negative numbers and text that atoi reads as 0 give 7 just as an unset variable does, so
// measure() runs at least one round and has a middle figure to print.
int rounds() {
  const char* r = std::getenv("BENCH_ROUNDS");
  return r && std::atoi(r) > 0 ? std::atoi(r) : 7;
}

Record employerNamed(int n, int recipients) {
  char name[32];
  std::snprintf(name, sizeof name, "EMPLOYER %05d", n);
  // Adding 1000000 keeps seven digits after the dash: employer 1 gets 36-1000001 and employer
  // 32767 gets 36-1032767. The views in BenchEmployer point into these locals, which must live
  // until employerRecord() returns.
  const std::string fedId = "36-" + std::to_string(1000000 + n), control = std::to_string(n);
  return employerRecord({.name = name,
                         .street = "100 MAIN STREET",
                         .city = "SPRINGFIELD IL 62701",
                         .fedId = fedId,
                         .control = control,
                         .number = n,
                         .recipients = recipients});
}

// Right-aligns an amount in width characters, of which the point and the cents take three: 76577
// cents at width 10 give four blanks and 765.77. The cents must not be negative, or the remainder
// would carry a sign of its own.
std::string amountText(int64_t cents, int width) {
  char b[32];
  std::snprintf(b, sizeof b, "%*lld.%02lld", width - 3, static_cast<long long>(cents / 100),
                static_cast<long long>(cents % 100));
  return b;
}

// Recipient i as the form entry screen saves one: every amount filled, a W-2 by
// the 1990 rules.
EntryBuffer recipientOf(int i, int formType) {
  EntryBuffer e(formType);
  char last[24], id[16];
  std::snprintf(last, sizeof last, "PERSON%05d", i);
  // The last four digits run from 1000 to 9999 before the middle pair steps on: i = 9000 gives
  // 123-11-1000.
  std::snprintf(id, sizeof id, "123-%02d-%04d", 10 + (i / 9000) % 90, 1000 + i % 9000);
  e[1] = "PAT";
  e[2] = last;
  e[3] = "1 ELM STREET";
  e[4] = "PEORIA IL 61602";
  e[5] = id;
  for (const Field& f : formLayout(formType).fields)
    if (f.isAmount()) e[f.entry] = amountText(100 + (i % 997) * 125 + f.entry, f.length);
  if (formType == 1) {
    const int64_t wages = 1000000 + (i % 4000) * 1000;
    e[11] = e[13] = amountText(wages, 10);
    e[14] = amountText(0, 10);
    // 7.65 percent of the wages, the added 5000 rounding half a cent up: 1001000 cents give
    // 765770000 / 10000 = 76577, where the exact product is 76576.5.
    e[12] = amountText((wages * 765 + 5000) / 10000, 10);
    e[24] = "IL";
    e[27] = "PEORIA";
    e[30] = "WI";
    e[33] = "MADISON";
  }
  return e;
}

// The forms are indexed by Form Type, so slot 0 stays unused. A type without records still gets
// its file, an empty one.
void finish(const fs::path& dir, const std::string& employers, int count, std::vector<std::string>& forms) {
  const BenchFiles files{dir};
  files.employers(employers, count);
  for (int t = 1; t <= kFormTypes; ++t) files.forms(t, forms[static_cast<size_t>(t)]);
}

// 32,767 employers, each with one W-2 recipient in its own index file.
void writeManyEmployers(const fs::path& dir) {
  std::string employers;
  std::vector<std::string> forms(kFormTypes + 1);
  for (int n = 1; n <= kHighest16Bit; ++n) {
    employers += employerNamed(n, 1).bytes();
    const EntryBuffer e = recipientOf(n, 1);
    BenchFiles{dir}.recipientIndex(n, e.indexRecord(n).bytes());
    // Employers go in order, so the W-2 of employer n lands as record n, the number its index
    // record was given.
    forms[1] += e.newFormRecord().bytes();
  }
  finish(dir, employers, kHighest16Bit, forms);
}

// One employer with 30,000 recipients, the Form Types taken in turn, each form
// record at a shuffled place of its Form File.
void writeManyRecipients(const fs::path& dir, int n, bool everyOneWrong = false) {
  std::vector<std::vector<int>> places(kFormTypes + 1);
  for (int i = 0; i < n; ++i) places[static_cast<size_t>(1 + i % kFormTypes)].push_back(0);
  std::mt19937 rng(1990);
  std::vector<std::string> forms(kFormTypes + 1);
  for (int t = 1; t <= kFormTypes; ++t) {
    std::vector<int>& p = places[static_cast<size_t>(t)];
    std::iota(p.begin(), p.end(), 1);
    std::shuffle(p.begin(), p.end(), rng);
    forms[static_cast<size_t>(t)].resize(p.size() * static_cast<size_t>(formLayout(t).length));
  }
  std::string index;
  std::vector<size_t> next(kFormTypes + 1, 0);
  for (int i = 0; i < n; ++i) {
    const int t = 1 + i % kFormTypes;
    const int at = places[static_cast<size_t>(t)][next[static_cast<size_t>(t)]++];
    EntryBuffer e = recipientOf(i, t);
    if (everyOneWrong) e[5] = "000-12-3456";  // never issued: a finding each
    index += e.indexRecord(at).bytes();
    const size_t length = static_cast<size_t>(formLayout(t).length);
    forms[static_cast<size_t>(t)].replace(static_cast<size_t>(at - 1) * length, length, e.newFormRecord().bytes());
  }
  BenchFiles{dir}.recipientIndex(1, index);
  finish(dir, employerNamed(1, n).bytes(), 1, forms);
}

void measure(const char* what, const fs::path& dir, bool csv) {
  Drives drives;
  drives.map('C', dir);
  SharedSettings settings;
  applyDefaults(settings);
  settings.dataDrive = "C";
  CheckRequest request;
  request.ask();
  request.csv = csv;
  std::vector<double> ms;
  size_t bytes = 0;
  int rc = 0;
  for (int r = 0; r < rounds(); ++r) {
    std::ostringstream out, err;
    // The timed span holds checkCommand() alone. Size and exit code are kept from the last round.
    const auto t0 = Steady::now();
    rc = checkCommand(drives, settings, request, true, out, err);
    ms.push_back(std::chrono::duration<double, std::milli>(Steady::now() - t0).count());
    bytes = out.str().size();
    if (!err.str().empty()) std::printf("%s", err.str().c_str());
  }
  std::sort(ms.begin(), ms.end());
  std::printf("check of %s, %s report (median of %zu): %.0f ms, report %.0f KB, exit %d\n", what, csv ? "CSV" : "text",
              ms.size(), ms[ms.size() / 2], static_cast<double>(bytes) / 1024.0, rc);
}

// formgen --check as a process, the report to a file, on a disk where every
// recipient has a finding, against a cat of the record files to a file; the
// peak memory against that of a check of a disk with no employers.
void measureProcess(const fs::path& dir) {
  const std::string formgen = std::string(FORMSMITH_BUILD_DIR) + "/formgen";
  const std::string settings = "--settings=1,0,7,1,0,0,0,0,12,27.18.128,27.15,C,C,";
  const fs::path report = dir.parent_path() / (dir.filename().string() + ".report");
  const fs::path empty = dir.parent_path() / (dir.filename().string() + "-empty");
  fs::create_directories(empty);
  BenchFiles{empty}.employerCount(0);
  const Run none = median([] {}, [&] { return runProcess({formgen, settings, "--check"}, empty, empty); });
  const Run check = median([] {}, [&] { return runProcess({formgen, settings, "--check"}, dir, dir, report); });
  const double reportMb = static_cast<double>(fs::file_size(report)) / (1 << 20);
  double mb = 0;
  std::vector<std::string> cat = withRecordFiles("cat", dir, mb);
  const Run catRun = median([] {}, [&] { return runProcess(cat, dir, dir, report); });
  std::printf(
      "formgen --check, 30000 recipients each with a finding (report %.1f MB to a file): %.0f ms (exit %d), peak "
      "%.1f MB (%.1f MB and %.1f ms for an empty disk); cat of the %.1f MB of record files to a file: %.1f ms: "
      "%.2fx\n",
      reportMb, check.ms, check.status, check.peakMb, none.peakMb, none.ms, mb, catRun.ms, check.ms / catRun.ms);
  fs::remove_all(empty);
  fs::remove(report);
}

}  // namespace

int main(int argc, char** argv) {
  // The disk where every recipient has a finding is written by this program run
  // again, and measured first, so that this process, whose memory a spawned
  // formgen counts as its own until it execs, is still small.
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "--write-findings") return writeManyRecipients(args[1], 30000, true), 0;
  const fs::path wrong = makeDir("check-findings");
  runProcess({"/proc/self/exe", "--write-findings", wrong.string()}, wrong, wrong);
  measureProcess(wrong);
  fs::remove_all(wrong);

  const fs::path many = makeDir("check-employers");
  writeManyEmployers(many);
  measure("32767 employers with one W-2 each", many, false);
  measure("32767 employers with one W-2 each", many, true);
  fs::remove_all(many);

  const fs::path big = makeDir("check-recipients");
  constexpr int kRecipients = 30000;
  writeManyRecipients(big, kRecipients);
  measure("one employer with 30000 recipients of the nine forms, form records scattered", big, false);
  measure("one employer with 30000 recipients of the nine forms, form records scattered", big, true);
  fs::remove_all(big);
  return 0;
}

// Speed figures of the print jobs, each a whole `formgen --script` process (start-up
// included) from the employer screen to the end of the job, printing to a file,
// against a `cp` of the larger of the record files it reads and the bytes it
// prints; the peak memory of each process; and the time from the digit key to the
// first byte at the printer. A Form Run's figure holds the keeping of its forms as
// printed (FORMSMTH.PRT written and synced), which the copy does not: it is taken
// once with no FORMSMTH.PRT before each round and once with the one the run
// before left (every form matched and replaced). Prints figures; asserts nothing.
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench_dir.h"
#include "formgen/app/formgen_app.h"
#include "formgen/state/session.h"
#include "formgen/store/printed_forms.h"
#include "formgen/store/record_store.h"
#include "platform/headless.h"
#include "platform/machine_info.h"

using namespace formsmith;
using Steady = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

constexpr int kRecipients = 30000;
constexpr int kEmployers = 32767;
const FixedClock benchDate{Date{1991, 1, 15}};
// Laser Flag "N": no W-2 question.
const std::string kSettings = "--settings=1,1,7,1,0,0,0,0,12,27.18.128,27.15,C,C,N";

double secondsSince(Steady::time_point t) { return std::chrono::duration<double>(Steady::now() - t).count(); }

std::string amount(double v, int width) {
  char b[32];
  std::snprintf(b, sizeof b, "%*.2f", width, v);
  return b;
}

Record employerNumbered(int i, int recipients) {
  char name[32], id[16];
  std::snprintf(name, sizeof name, "EMPLOYER %05d TOOL COMPANY", i);
  std::snprintf(id, sizeof id, "36-12%05d", i);
  return employerRecord({.name = name,
                         .street = "100 MAIN STREET",
                         .city = "SPRINGFIELD IL 62701",
                         .fedId = id,
                         .control = "C-00042",
                         .number = i,
                         .recipients = recipients});
}

// One employer with n recipients of one Form Type, written record by record;
// `scattered` puts the form records in a shuffled order, as recipients entered in
// any order and listed by name point at them.
void writeRecipients(const fs::path& dir, int formType, int n, bool scattered) {
  const BenchFiles files{dir};
  files.employers(employerNumbered(1, n).bytes(), 1);
  std::ofstream index = files.open(BenchFiles::recipientIndexName(1));
  std::ofstream forms = files.open(formLayout(formType).fileName);
  const RecordLayout& layout = formLayout(formType);
  std::vector<int> place(static_cast<size_t>(n));
  std::iota(place.begin(), place.end(), 1);
  if (scattered) std::shuffle(place.begin(), place.end(), std::mt19937(1990));
  for (int i = 1; i <= n; ++i) {
    char last[24];
    std::snprintf(last, sizeof last, "PERSON%05d", i);
    Record r(kRecipientLayout.length);
    r.setText(recipient::kFirstName, "PAT");
    r.setText(recipient::kLastName, last);
    r.setText(recipient::kStreet, "1 ELM STREET");
    r.setText(recipient::kCityStateZip, "PEORIA IL 61602");
    r.setText(recipient::kIdNumber, "123-45-6789");
    r.setInteger(recipient::kFormType, static_cast<int16_t>(formType));
    const int at = place[static_cast<size_t>(i - 1)];
    r.setInteger(recipient::kFormRecordNumber, static_cast<int16_t>(at));
    index << r.bytes();
    Record f(std::string(static_cast<size_t>(layout.length), ' '));
    for (const Field& fd : layout.fields)
      if (fd.isAmount()) f.setText(fd, amount((i % 997) * 1.25 + fd.entry, fd.width));
    if (formType == 1) f.setText(formField(1, "control_number"), "R" + std::to_string(i));
    forms.seekp(static_cast<std::streamoff>(at - 1) * layout.length);
    forms << f.bytes();
  }
}

// kEmployers employers, each with an empty Recipient Index File of its own.
void writeEmployers(const fs::path& dir) {
  const BenchFiles files{dir};
  std::ofstream eplr = files.open(kEmployerLayout.fileName);
  for (int i = 1; i <= kEmployers; ++i) {
    eplr << employerNumbered(i, 0).bytes();
    files.recipientIndex(i, "");
  }
  files.employerCount(kEmployers);
}

struct Process {
  double seconds = 0;
  long peakKb = 0;
  int status = 0;
};

// A program run to its end, stdout and stderr to /dev/null.
Process runProcess(const fs::path& dir, const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  const auto start = Steady::now();
  const pid_t pid = fork();
  if (pid == 0) {
    fs::current_path(dir);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::FILE* null = std::fopen("/dev/null", "w");
    dup2(fileno(null), 1);
    dup2(fileno(null), 2);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  Process p;
  rusage ru{};
  wait4(pid, &p.status, 0, &ru);
  p.seconds = secondsSince(start);
  p.peakKb = ru.ru_maxrss;
  return p;
}

int rounds() {
  const char* r = std::getenv("BENCH_ROUNDS");
  return r && std::atoi(r) > 0 ? std::atoi(r) : 5;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Job {
  const char* name;
  std::vector<std::string> keys;   // from the employer screen, one a line of the script
  std::vector<std::string> reads;  // the record files it reads, the largest against the copy
  double target;                   // the most times a copy it may take
  bool firstRun = false;           // FORMSMTH.PRT removed before each round
};

struct Measured {
  double run, copy;  // medians, seconds
};

// Each job as a whole process in rounds, taken in turn with the copy; prints a row.
Measured measure(const fs::path& dir, const Job& job) {
  const fs::path script = dir / "keys.txt", out = dir / "LPT1.PRN", copy = dir / "COPY";
  {
    std::ofstream s(script);
    for (const std::string& k : job.keys) s << k << "\n";
  }
  uintmax_t largest = 0;
  fs::path largestFile;
  for (const std::string& r : job.reads)
    if (fs::file_size(dir / r) > largest) largest = fs::file_size(dir / r), largestFile = dir / r;
  std::vector<double> runs, copies;
  long peak = 0;
  uintmax_t printed = 0;
  for (int round = 0; round < rounds(); ++round) {
    fs::remove(out);  // the printer file is appended to
    if (job.firstRun) fs::remove(dir / kPrintedFormsName);
    const Process p = runProcess(dir, {FORMSMITH_BUILD_DIR "/formgen", kSettings, "--script=" + script.string()},
                                 {"FORMSMITH_DRIVE_C=" + dir.string(), "FORMSMITH_PRINTER=" + out.string()});
    runs.push_back(p.seconds);
    peak = std::max(peak, p.peakKb);
    printed = fs::exists(out) ? fs::file_size(out) : 0;
    const fs::path& from = printed > largest ? out : largestFile;
    fs::remove(copy);
    copies.push_back(runProcess(dir, {"cp", from.string(), copy.string()}, {}).seconds);
  }
  const double run = median(runs), cp = median(copies);
  std::printf("  %-44s %7.3f s  cp %.3f s  %5.2fx", job.name, run, cp, run / cp);
  if (job.target > 0) std::printf(" (target %.0fx)", job.target);
  std::printf("  %5.1f MB printed  peak %.1f MB\n", static_cast<double>(printed) / 1e6,
              static_cast<double>(peak) / 1024.0);
  return {run, cp};
}

// What keeping the forms as printed costs of the Form Runs above (whose figures
// hold it): the 30,000 forms kept in FORMSMTH.PRT in this process, with the
// file absent first (a first run) and then there (a run again). In a formgen
// run it may cost more: there every page it touches is new to the process,
// where a round here may take memory the round before gave back, and its 12 MB
// go behind the 23 MB the run printed.
void measureRecording(const fs::path& dir, const Measured& formRun) {
  Drives drives;
  drives.map('C', dir);
  SharedSettings settings;
  applyDefaults(settings);
  settings.dataDrive = "C";
  RecordStore store(drives, settings);
  store.readEmployerCount();
  store.openRecordFiles();
  std::vector<int> printed(kRecipients);
  std::iota(printed.begin(), printed.end(), 1);
  for (const bool first : {true, false}) {
    std::vector<double> runs;
    for (int round = 0; round < rounds(); ++round) {
      if (first) fs::remove(dir / kPrintedFormsName);
      const auto start = Steady::now();
      recordPrintedForms(store, 1, 1, printed, {localTimeText(), "form run"});
      runs.push_back(secondsSince(start));
    }
    const double rec = median(runs);
    std::printf("  of which keeping the forms as printed (%s), alone in this process: %.3f s, %.2fx cp  %.1f MB\n",
                first ? "first run" : "run again", rec, rec / formRun.copy,
                static_cast<double>(fs::file_size(dir / kPrintedFormsName)) / 1e6);
  }
  // What this process took is given back: a child forked later starts its peak
  // from the size of this one.
  malloc_trim(0);
}

// The printer a real run uses, noting when the first byte arrives.
class TimedPrinter : public PrinterPort {
 public:
  explicit TimedPrinter(const std::string& path) : inner_(printerTo(path)) {}
  void open() override { inner_->open(); }
  void write(std::string_view b) override {
    if (!first && !b.empty()) first = Steady::now();
    inner_->write(b);
  }
  void close() override { inner_->close(); }
  bool takesAtOnce() const override { return inner_->takesAtOnce(); }
  std::optional<Steady::time_point> first;

 private:
  std::unique_ptr<PrinterPort> inner_;
};

// Plays a script and notes when the digit that starts the run is read.
class NotingKeyboard : public Keyboard {
 public:
  std::optional<keys::KeyText> poll(int timeoutMs) override {
    auto k = script.poll(timeoutMs);
    if (k && *k == "1" && !digitAt) digitAt = Steady::now();
    return k;
  }
  ScriptedKeyboard script;
  std::optional<Steady::time_point> digitAt;
};

// From the digit that starts a Form Run to the first byte at the printer.
double firstByteSeconds(const fs::path& dir) {
  HeadlessTerminal terminal;
  NotingKeyboard keyboard;
  Speaker speaker{&terminal, false};
  Console console{terminal, keyboard, speaker};
  keyboard.script.push(keys::kF3);
  keyboard.script.push("1");
  keyboard.script.push("1");
  Drives drives;
  drives.map('C', dir);
  SharedSettings settings;
  settings.colorDisplay = 1;
  applyDefaults(settings);
  settings.laserFlag = "N";
  settings.dataDrive = settings.programDrive = "C";
  TimedPrinter printer((dir / "FIRST.PRN").string());
  try {
    runFormgen(Machine{console, drives, printer, benchDate}, settings);
  } catch (const EndOfRun&) {}
  if (!printer.first || !keyboard.digitAt) return -1;
  return std::chrono::duration<double>(*printer.first - *keyboard.digitAt).count();
}

fs::path freshDirectory(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("formsmith-print-bench-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

}  // namespace

int main() {
  std::printf(
      "print jobs as whole formgen processes (median of %d), against cp of the larger of the files read "
      "and the bytes printed\n",
      rounds());
  const std::string index = BenchFiles::recipientIndexName(1);
  const std::vector<std::string> w2Files = {index, std::string(formLayout(1).fileName)}, indexOnly = {index},
                                 eplr = {std::string(kEmployerLayout.fileName)};
  for (bool scattered : {false, true}) {
    const fs::path dir = freshDirectory(scattered ? "scattered" : "w2");
    writeRecipients(dir, 1, kRecipients, scattered);
    std::printf(" 30,000 W-2 recipients, form records %s:\n", scattered ? "scattered" : "in index order");
    measure(dir, {"Form Run (F3, 1, all), no FORMSMTH.PRT", {"F3", "1", "1"}, w2Files, 5, true});
    const Measured formRun = measure(dir, {"Form Run again, FORMSMTH.PRT held", {"F3", "1", "1"}, w2Files, 5});
    if (!scattered) {
      measureRecording(dir, formRun);
      measure(dir, {"W-3 for the W-2 (F3, F1, 1, all)", {"F3", "F1", "1", "1"}, w2Files, 3});
      measure(dir, {"summaries, all employers (F3, F4)", {"F3", "F4", "1", "1", "F1"}, w2Files, 3});
      measure(dir, {"employee lists, all employers (F5, F2)", {"F3", "F5", "F2", "1"}, indexOnly, 3});
      measure(dir, {"labels, all employees (F5, F3, 2)", {"F3", "F5", "F3", "2"}, indexOnly, 3});
      const double first = firstByteSeconds(dir);
      std::printf("  digit key to the first byte at the printer: %.2f ms (target 10 ms)\n", first * 1000);
    }
    fs::remove_all(dir);
  }
  {
    const fs::path dir = freshDirectory("misc");
    writeRecipients(dir, 3, kRecipients, false);
    std::printf(" 30,000 1099-MISC recipients:\n");
    measure(dir, {"1096 for the 1099-MISC (F3, F2)",
                  {"F3", "F2", "1", "3", "F1"},
                  {index, std::string(formLayout(3).fileName)},
                  3});
    fs::remove_all(dir);
  }
  {
    const fs::path dir = freshDirectory("employers");
    writeEmployers(dir);
    std::printf(" 32,767 employers:\n");
    measure(dir, {"employer listing (F3, F3)", {"F3", "F3", "1"}, eplr, 3});
    measure(dir, {"labels, employers (F5, F3, 1)", {"F3", "F5", "F3", "1"}, eplr, 3});
    const auto opens = Steady::now();
    for (int i = 1; i <= kEmployers; ++i) {
      std::FILE* f = std::fopen((dir / BenchFiles::recipientIndexName(i)).c_str(), "r+");
      if (f) std::fclose(f);
    }
    const double openSeconds = secondsSince(opens);
    const double summaries =
        measure(dir, {"summaries, all employers (F3, F4)", {"F3", "F4", "1", "1", "F1"}, eplr, 0}).run;
    std::printf(
        "  of which opening every Recipient Index File: %.3f s; the rest %.3f s (target: no more than the "
        "opening)\n",
        openSeconds, summaries - openSeconds);
    fs::remove_all(dir);
  }
  return 0;
}

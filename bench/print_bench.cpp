// Speed figures of form printing: a Form Run of 30,000 W-2 recipients to a file
// against a copy of a file of the same size on the same disk, the peak memory of
// the run, and the time from the digit key to the first byte at the printer.
// Prints figures; asserts nothing.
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

#include "formgen/formgen.h"
#include "formgen/formgen_app.h"
#include "formgen/menus/print_prompts.h"
#include "formgen/print/form_run.h"
#include "formgen/store/record_reader.h"
#include "formgen/store/record_store.h"
#include "platform/headless.h"

using namespace formsmith;
using Steady = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

constexpr int kRecipients = 30000;
const FixedClock benchDate{Date{1991, 1, 15}};

double secondsSince(Steady::time_point t) { return std::chrono::duration<double>(Steady::now() - t).count(); }

std::string padded(const std::string& s, int width) {
  std::string t = s.substr(0, static_cast<size_t>(width));
  t.resize(static_cast<size_t>(width), ' ');
  return t;
}
std::string amount(double v, int width) {
  char b[32];
  std::snprintf(b, sizeof b, "%*.2f", width, v);
  return b;
}

// One employer with n W-2 recipients, written record by record; `scattered`
// puts the form records in a shuffled order, as recipients entered in any order
// and listed by name point at them.
void writeData(const fs::path& dir, int n, bool scattered) {
  Record e(kEmployerLayout.length);
  for (const Field& f : kEmployerLayout.fields)
    if (f.encoding != Encoding::kInteger) e.setText(f.offset, f.width, "");
  e.setText(0, 30, "ACME TOOL COMPANY");
  e.setText(30, 30, "100 MAIN STREET");
  e.setText(60, 30, "SPRINGFIELD IL 62701");
  e.setText(90, 12, "36-1234567");
  e.setText(150, 7, "C-00042");
  e.setText(employer::kRecipientFileName, employer::kRecipientFileNameWidth, "ER1");
  e.setInteger(employer::kRecipientCount, static_cast<int16_t>(n));
  std::ofstream(dir / "EPLR.90", std::ios::binary) << e.bytes();
  std::ofstream(dir / "EMPDAT.90", std::ios::binary) << " 1 \r\n";
  std::ofstream index(dir / "ER1.90", std::ios::binary), forms(dir / "W2.90", std::ios::binary);
  const RecordLayout& w2 = formLayout(1);
  std::vector<int> place(static_cast<size_t>(n));
  std::iota(place.begin(), place.end(), 1);
  if (scattered) std::shuffle(place.begin(), place.end(), std::mt19937(1990));
  for (int i = 1; i <= n; ++i) {
    char last[24];
    std::snprintf(last, sizeof last, "PERSON%05d", i);
    Record r(kRecipientLayout.length);
    r.setText(recipient::kFirstName, recipient::kFirstNameWidth, "PAT");
    r.setText(recipient::kLastName, recipient::kLastNameWidth, last);
    r.setText(33, 30, "1 ELM STREET");
    r.setText(63, 30, "PEORIA IL 61602");
    r.setText(recipient::kIdNumber, recipient::kIdNumberWidth, "123-45-6789");
    r.setInteger(recipient::kFormType, 1);
    const int at = place[static_cast<size_t>(i - 1)];
    r.setInteger(recipient::kFormRecordNumber, static_cast<int16_t>(at));
    index << r.bytes();
    Record f(std::string(static_cast<size_t>(w2.length), ' '));
    for (const Field& fd : w2.fields)
      if (fd.encoding == Encoding::kAmount) f.setText(fd.offset, fd.width, amount((i % 997) * 1.25 + fd.entry, fd.width));
    f.setText(0, 7, padded("R" + std::to_string(i), 7));
    // Each in its place, nothing held: the run's child inherits this memory.
    forms.seekp(static_cast<std::streamoff>(at - 1) * w2.length);
    forms << f.bytes();
  }
}

// The printer a real run uses, noting when the first byte arrives.
class TimedPrinter : public PrinterPort {
 public:
  explicit TimedPrinter(const std::string& path) : inner_(printerTo(path)) {}
  void open() override { inner_->open(); }
  void write(std::string_view b) override {
    const auto t = Steady::now();
    if (!first && !b.empty()) first = t;
    inner_->write(b);
    writing += Steady::now() - t;
  }
  void close() override { inner_->close(); }
  std::optional<Steady::time_point> first;
  Steady::duration writing{};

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

struct RunFigures {
  double seconds = 0, latency = 0, userSeconds = 0, systemSeconds = 0, writingSeconds = 0;
  long peakKb = 0;
};

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// The whole program from the employer screen: F3, 1, the W-2 question, all
// recipients. Runs in a child so that its peak memory is its own.
RunFigures timedRun(const fs::path& dir, const fs::path& out) {
  int pipeFd[2];
  if (pipe(pipeFd) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFd[0]);
    fs::current_path(dir);
    HeadlessTerminal terminal;
    NotingKeyboard keyboard;
    Speaker speaker{&terminal, false};
    Console console{terminal, keyboard, speaker};
    keyboard.script.push(keys::kF3);
    for (int i = 0; i < 3; ++i) keyboard.script.push("1");  // 1, the W-2 question, all recipients
    Drives drives;
    drives.map('C', dir);
    SharedSettings settings;
    settings.colorDisplay = 1;
    applyDefaults(settings);
    settings.dataDrive = settings.programDrive = "C";
    TimedPrinter printer(out.string());
    Steady::time_point start = Steady::now();
    try {
      runFormgen(Machine{console, drives, printer, benchDate}, settings);
    } catch (const EndOfRun&) {
    }
    RunFigures f;
    f.seconds = secondsSince(keyboard.digitAt.value_or(start));
    f.writingSeconds = std::chrono::duration<double>(printer.writing).count();
    if (printer.first && keyboard.digitAt) f.latency = std::chrono::duration<double>(*printer.first - *keyboard.digitAt).count();
    if (write(pipeFd[1], &f, sizeof f) != sizeof f) _exit(1);
    _exit(0);
  }
  close(pipeFd[1]);
  RunFigures f;
  if (read(pipeFd[0], &f, sizeof f) != sizeof f) std::fprintf(stderr, "the run failed\n");
  close(pipeFd[0]);
  int status = 0;
  rusage ru{};
  wait4(pid, &status, 0, &ru);
  f.peakKb = ru.ru_maxrss;
  f.userSeconds = seconds(ru.ru_utime);
  f.systemSeconds = seconds(ru.ru_stime);
  return f;
}

double copySeconds(const fs::path& from, const fs::path& to) {
  const auto t = Steady::now();
  FILE* in = std::fopen(from.c_str(), "rb");
  FILE* out = std::fopen(to.c_str(), "wb");
  static char buffer[1 << 16];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) std::fwrite(buffer, 1, n, out);
  std::fclose(in);
  std::fclose(out);
  return secondsSince(t);
}

// The floor under a run: reading its records, printing nothing, one read of the
// file a record (as the store reads) or in batches (as a Form Run reads).
struct ReadFigures {
  double perRecord = 0, batches = 0;
};
ReadFigures readSeconds(const fs::path& dir) {
  Drives drives;
  drives.map('C', dir);
  SharedSettings settings;
  settings.dataDrive = "C";
  RecordStore store(drives, settings);
  store.openRecordFiles();
  const Record e = store.readEmployer(1);
  RecordFile& indexFile = store.openRecipientIndex(e);
  ReadFigures f;
  size_t bytes = 0;
  auto t = Steady::now();
  for (int r = 1; r <= kRecipients; ++r) {
    const Record index = store.readRecipient(r);
    bytes += store.formRecordOf(index)->bytes().size();
  }
  f.perRecord = secondsSince(t);
  t = Steady::now();
  RecipientPass pass(store, indexFile);
  for (int r = 1; r <= kRecipients; ++r) bytes += pass.form(pass.recipient(r).ref)->size();
  f.batches = secondsSince(t);
  if (bytes == 0) std::printf("nothing read\n");
  return f;
}

// A busy machine makes single timings wander: each figure is the median of a
// few rounds, the run and the copy taken in turn. BENCH_ROUNDS=1 for a profiler.
int rounds() {
  const char* r = std::getenv("BENCH_ROUNDS");
  return r && std::atoi(r) > 0 ? std::atoi(r) : 7;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void runAndReport(bool scattered) {
  const fs::path dir = fs::temp_directory_path() / ("formsmith-print-bench-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  writeData(dir, kRecipients, scattered);
  const fs::path out = dir / "LPT1.PRN", copyPath = dir / "COPY.PRN";
  std::vector<RunFigures> runs;
  std::vector<double> runSeconds, copies;
  uintmax_t bytes = 0;
  for (int round = 0; round < rounds(); ++round) {
    fs::remove(out);  // the printer file is appended to
    runs.push_back(timedRun(dir, out));
    runSeconds.push_back(runs.back().seconds);
    bytes = fs::file_size(out);
    fs::remove(copyPath);
    copies.push_back(copySeconds(out, copyPath));
  }
  const double run = median(runSeconds), copy = median(copies);
  if (std::getenv("BENCH_ALL")) {
    for (size_t i = 0; i < runSeconds.size(); ++i) std::printf("  round %zu: run %.4f s, copy %.4f s\n", i + 1, runSeconds[i], copies[i]);
  }
  const auto figure = [&runs](auto field) {
    std::vector<double> v;
    for (const RunFigures& f : runs) v.push_back(static_cast<double>(f.*field));
    return median(v);
  };
  std::printf("form run of %d W-2 recipients to a file, form records %s (median of %d): %.3f s, %.0f forms/s, "
              "%.1f MB printed\n",
              kRecipients, scattered ? "in scattered order" : "in index order", rounds(), run, kRecipients / run,
              static_cast<double>(bytes) / 1e6);
  std::printf("  processor time of the run: %.3f s in the program, %.3f s in the system; %.3f s in writes to the "
              "printer\n",
              figure(&RunFigures::userSeconds), figure(&RunFigures::systemSeconds),
              figure(&RunFigures::writingSeconds));
  std::printf("  copy of a file of the same size on the same disk: %.3f s; ratio %.2f (target 2 or less); fastest "
              "run %.3f s, fastest copy %.3f s\n",
              copy, run / copy, *std::min_element(runSeconds.begin(), runSeconds.end()),
              *std::min_element(copies.begin(), copies.end()));
  const ReadFigures reads = readSeconds(dir);
  std::printf("  reading the run's records alone: %.3f s a record at a time, %.3f s in blocks\n",
              reads.perRecord, reads.batches);
  std::printf("  peak memory of the run: %.1f MB (target under 8 MB)\n", figure(&RunFigures::peakKb) / 1024.0);
  std::printf("  digit key to the first byte at the printer: %.3f ms\n", figure(&RunFigures::latency) * 1000);
  fs::remove_all(dir);
}

}  // namespace

int main() {
  runAndReport(false);
  runAndReport(true);
  return 0;
}

// Speed figures of FORMGEN: start-up, a list move, idle CPU, and the record
// maintenance on a large recipient file. Prints figures; asserts nothing.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_dir.h"
#include "formgen/app/formgen_app.h"
#include "formgen/lists/employer_list.h"
#include "formgen/manage/employer_screen.h"
#include "formgen/state/error_handler.h"
#include "formgen/state/session.h"
#include "formgen/store/file_names.h"
#include "formgen/store/sorted_file.h"
#include "formgen/ui/frames.h"
#include "platform/headless.h"

// Takes its figures in two ways: by calling the program's own code on a headless console or a
// record store, and by running child processes whose memory, CPU or terminal output the system
// reports. Each measurement builds a data disk in a directory of its own and removes it at the
// end, so none depends on files left by another. Peak memory comes first, while this process is
// still small, because a spawned child can count its parent's memory until it execs. For that
// figure the program also runs itself with --shift, which does one insert and exits.
extern char** environ;

using namespace formsmith;
using Steady = std::chrono::steady_clock;
RecordingPrinter benchPrinter;
// A fixed date keeps the runs alike whatever day they are made.
const FixedClock benchDate{Date{1991, 1, 15}};
Machine machineOf(Console& c, const Drives& d) { return {c, d, benchPrinter, benchDate}; }

namespace {

// The zero padding makes name order the same as number order, so files written from 1 upward are
// already sorted, as the sorted insert needs. Number 7 gives EMPLOYER 00007 and 12-3400007; number
// 0 sorts ahead of the rest.
Record employerNumbered(int i) {
  char name[32], id[16];
  std::snprintf(name, sizeof name, "EMPLOYER %05d", i);
  std::snprintf(id, sizeof id, "12-34%05d", i);
  return employerRecord({.name = name, .street = "100 MAIN STREET", .fedId = id, .number = i});
}

// Record by record: the peak memory of a process that writes them is measured.
void writeEmployers(const std::filesystem::path& dir, int n) {
  const BenchFiles files{dir};
  std::ofstream f = files.open(kEmployerLayout.fileName);
  for (int i = 1; i <= n; ++i) f << employerNumbered(i).bytes();
  // The count must agree with the records just written, since the store reads it from its own
  // file.
  files.employerCount(n);
}

// A recipient of the W-2 with a last name and its form record's number; blank
// otherwise.
Record recipientNamed(std::string_view last, int formRecord = 0) {
  Record r(kRecipientLayout.length);
  for (const Field& f : kRecipientLayout.fields)
    if (f.encoding == Encoding::kText) r.setText(f, "");
  r.setText(recipient::kFirstName, "A");
  r.setText(recipient::kLastName, last);
  r.setInteger(recipient::kFormType, 1);
  // The field is 16 bits wide, so form record numbers must stay at or below 32,767; the largest
  // used here is 30,000.
  r.setInteger(recipient::kFormRecordNumber, static_cast<int16_t>(formRecord));
  return r;
}

SharedSettings settingsOnC() {
  SharedSettings s;
  s.colorDisplay = 1;
  applyDefaults(s);
  // The drives are set after applyDefaults, so that no default can replace them.
  s.dataDrive = "C";
  s.programDrive = "C";
  return s;
}

void startUpAndMove() {
  auto dir = makeDir("startup");
  writeEmployers(dir, 1000);
  Drives drives;
  drives.map('C', dir);
  const int runs = 50;
  double best = 1e9, total = 0;
  for (int i = 0; i < runs; ++i) {
    // A new console and new settings each time, so that nothing carries over from one run to the
    // next except the files on disk.
    HeadlessConsole hc;  // no keys: the run ends at the first key wait
    SharedSettings s = settingsOnC();
    auto t0 = Steady::now();
    try {
      runFormgen(machineOf(hc.console, drives), s);
    } catch (const EndOfRun&) {}
    double ms = std::chrono::duration<double, std::milli>(Steady::now() - t0).count();
    best = std::min(best, ms);
    total += ms;
  }
  std::printf("start-up to the first full employer screen, 1,000 employers: best %.2f ms, mean %.2f ms (%d runs)\n",
              best, total / runs, runs);

  // Records read by one Down move inside the window (and the key wait after it).
  HeadlessConsole hc;
  SharedSettings s = settingsOnC();
  Session session(machineOf(hc.console, drives), s);
  openRecordFilesWithPrompt(session);
  session.selection.employers.select(5);
  hc.keyboard.push(keys::kDown);
  hc.keyboard.push(keys::kDown);
  // Declared outside the try block because the key loop is left by an exception and the count is
  // still needed afterwards.
  uint64_t before = 0;
  try {
    mainFrame(session.screen.video, session.settings);
    drawEmployerList(session);
    // Taken after the list is drawn, so the reads that fill the window are not charged to the
    // moves.
    before = session.store.employers().readsCount();
    employerKeyLoop(session);
  } catch (const EndOfRun&) {}
  // Two Down keys were queued, so the reads are halved: 6 reads would print 3.0 for a move.
  std::printf("one Down move inside the window: %.1f record reads\n",
              (session.store.employers().readsCount() - before) / 2.0);
  std::filesystem::remove_all(dir);
}

struct IoCounts {
  long long readBytes = 0, writeBytes = 0;
};
// On Linux rchar and wchar count the bytes passed through read and write calls, including those
// served from the page cache, so the figures show the work asked for and not the traffic of the
// disk.
IoCounts io() {
  IoCounts c;
  std::ifstream f("/proc/self/io");
  std::string key;
  long long v;
  while (f >> key >> v) {
    if (key == "rchar:") c.readBytes = v;
    if (key == "wchar:") c.writeBytes = v;
  }
  return c;
}

void largeRecipientFile() {
  auto dir = makeDir("recipients");
  const int n = 30000;
  writeEmployers(dir, 1);
  {
    std::ofstream f = BenchFiles{dir}.open(BenchFiles::recipientIndexName(1));
    for (int i = 1; i <= n; ++i) {
      char last[32];
      // Six digits keep the names in file order, NAME000002 before NAME000010, so the index is
      // sorted before the insert searches it.
      std::snprintf(last, sizeof last, "NAME%06d", i);
      f << recipientNamed(last, i).bytes();
    }
  }
  Drives drives;
  drives.map('C', dir);
  SharedSettings s = settingsOnC();
  RecordStore store(drives, s);
  store.recover();
  store.readEmployerCount();
  store.openRecordFiles();
  Record e = store.readEmployer(1);
  RecordFile& idx = store.openRecipientIndex(e);
  const double fileBytes = static_cast<double>(kRecipientLayout.length) * n;

  // The cost of reading and writing the file once, for comparison.
  auto t0 = Steady::now();
  IoCounts i0 = io();
  {
    std::string all = idx.readAll();
    // The stream is a temporary, closed at the end of this statement, so its writes are complete
    // before the counters are read again.
    std::ofstream(dir / "COPY.TMP", std::ios::binary) << all;
  }
  IoCounts i1 = io();
  double onceMs = std::chrono::duration<double, std::milli>(Steady::now() - t0).count();
  std::filesystem::remove(dir / "COPY.TMP");
  std::printf("reading and writing the %d-record index once: %.1f ms, %.0f KB read, %.0f KB written\n", n, onceMs,
              (i1.readBytes - i0.readBytes) / 1024.0, (i1.writeBytes - i0.writeBytes) / 1024.0);

  // Runs one operation and prints its time also as a multiple of onceMs: 30 ms against a plain
  // copy of 10 ms prints 3.0x.
  auto measure = [&](const char* what, auto op) {
    auto a = Steady::now();
    IoCounts x = io();
    op();
    IoCounts y = io();
    double ms = std::chrono::duration<double, std::milli>(Steady::now() - a).count();
    std::printf("%s: %.1f ms (%.1fx), %.0f KB read, %.0f KB written (file %.0f KB)\n", what, ms, ms / onceMs,
                (y.readBytes - x.readBytes) / 1024.0, (y.writeBytes - x.writeBytes) / 1024.0, fileBytes / 1024.0);
  };
  measure("insert a recipient at the front of 30,000", [&] {
    Transaction tx = store.begin();
    // AARON sorts before every NAME, so the whole index has to move up by one place, the dearest
    // case. The count passed is the one after the insert, 30,001.
    int p = sortedInsert(tx, idx, recipientKeyOf("AARON", "A"), n + 1, recipientKey);
    tx.write(idx, p, recipientNamed("AARON"));
    Record emp = tx.read(store.employers(), 1);
    // Held to 32,767, the highest value the 16-bit field takes; 32,768 would turn negative in the
    // cast.
    emp.setInteger(employer::kRecipientCount, static_cast<int16_t>(n + 1 > 32767 ? 32767 : n + 1));
    // Staged in the same transaction as the index, so the count and the new recipient are
    // committed together.
    tx.write(store.employers(), 1, emp);
    tx.commit();
  });
  measure("delete the first of them", [&] {
    Transaction tx = store.begin();
    // Relies on the insert above having been committed: the index now holds n + 1 records, and
    // those after the first move down.
    removeRecord(tx, idx, 1, n + 1);
    tx.commit();
  });
  std::filesystem::remove_all(dir);
}

// One record added at the front of a full file, in a fresh process of this
// program, so its peak resident memory is the operation's own.
void shiftAtTheFront(const std::string& which) {
  auto dir = makeDir(which.c_str());
  Drives drives;
  drives.map('C', dir);
  SharedSettings s = settingsOnC();
  if (which == "employers") {
    writeEmployers(dir, 32766);
  } else {
    writeEmployers(dir, 1);
    std::ofstream f = BenchFiles{dir}.open(BenchFiles::recipientIndexName(1));
    // Written one at a time so that the test data adds little to the peak being measured. The
    // stream closes at the end of this block, before the store opens the file.
    for (int i = 1; i <= 30000; ++i) f << recipientNamed("NAME").bytes();
  }
  RecordStore store(drives, s);
  store.recover();
  store.readEmployerCount();
  store.openRecordFiles();
  Transaction tx = store.begin();
  if (which == "employers") {
    int p = sortedInsert(tx, store.employers(), employerKeyOf("AAA"), 32767, employerKey);
    tx.write(store.employers(), p, employerNumbered(0));
  } else {
    RecordFile& idx = store.openRecipientIndex(store.readEmployer(1));
    int p = sortedInsert(tx, idx, recipientKeyOf("AARON", "A"), 30001, recipientKey);
    tx.write(idx, p, Record(kRecipientLayout.length));
  }
  tx.commit();
  std::filesystem::remove_all(dir);
}

void peakMemory() {
  for (const char* which : {"employers", "recipients"}) {
    const char* argv[] = {"formgen_bench", "--shift", which, nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) continue;
    int status = 0;
    struct rusage ru {};
    // wait4 gives the usage of this one child, where a total over children would keep the largest
    // peak seen so far. Linux reports it in KB, so 10,240 prints as 10.0 MB.
    wait4(pid, &status, 0, &ru);
    std::printf("%s: peak resident memory %.1f MB (exit %d)\n",
                std::string(which) == "employers" ? "an employer added at the front of 32,766"
                                                  : "a recipient added at the front of 30,000",
                ru.ru_maxrss / 1024.0, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  // The same through the screens: the real formgen typing the Add Chain.
  auto dir = makeDir("peak");
  writeEmployers(dir, 32766);
  std::ofstream(dir / "keys.txt") << "F1\n\"AAA\nF1\nEsc\nQ\n";
  const std::string formgen = std::string(FORMSMITH_BUILD_DIR) + "/formgen";
  std::string drive = "FORMSMITH_DRIVE_C=" + dir.string(), script = "--script=" + (dir / "keys.txt").string();
  const char* argv[] = {formgen.c_str(), "--settings=1,0,7,1,0,0,0,0,12,27.18.128,27.15,C,C,", script.c_str(), nullptr};
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
  // The environment holds a pointer into drive, not a copy, so that string must live until the
  // spawn has returned.
  env.push_back(drive.data());
  env.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
  pid_t pid = -1;
  if (posix_spawn(&pid, formgen.c_str(), &fa, nullptr, const_cast<char**>(argv), env.data()) == 0) {
    int status = 0;
    struct rusage ru {};
    wait4(pid, &status, 0, &ru);
    // Read after the program has exited and before the directory goes. The disk began with 32,766,
    // so 32767 shows that the scripted employer was really saved.
    std::ifstream count(dir / kEmployerCountName);
    std::string n;
    count >> n;
    std::printf("formgen adding an employer at the front of 32,766 through its screens: peak %.1f MB (count now %s)\n",
                ru.ru_maxrss / 1024.0, n.c_str());
  }
  posix_spawn_file_actions_destroy(&fa);
  std::filesystem::remove_all(dir);
}

// The real program in a pseudo-terminal: its idle CPU and the bytes a Down move
// sends to the terminal.
void inTerminal() {
  const std::string formgen = std::string(FORMSMITH_BUILD_DIR) + "/formgen";
  auto dir = makeDir("pty");
  writeEmployers(dir, 10);  // the last is current, on row 12: Up stays in the window
  int master = -1;
  struct winsize ws {
    25, 80, 0, 0
  };
  // The window size is given here so that the program finds 25 rows of 80 columns from its first
  // look at the terminal.
  pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("FORMSMITH_DRIVE_C", dir.c_str(), 1);
    setenv("FORMSMITH_SOUND", "off", 1);
    chdir(dir.c_str());
    execl(formgen.c_str(), "formgen", "--settings=1,0,7,1,0,0,0,0,12,27.18.128,27.15,C,C,", (char*)nullptr);
    // Reached only if the exec fails. _exit leaves out the exit handlers and the flush of stdio
    // buffers copied from the parent, which would print pending figures twice.
    _exit(127);
  }
  // Reads what the program sends until it has been quiet for a while.
  auto drain = [&](int quietMs) {
    long long n = 0;
    char buf[65536];
    for (;;) {
      pollfd p{master, POLLIN, 0};
      // The wait starts afresh after each read, so the loop ends after quietMs without output,
      // however long the output itself lasted.
      if (::poll(&p, 1, quietMs) <= 0) break;
      ssize_t r = ::read(master, buf, sizeof buf);
      // On Linux a read of the master fails once the program has closed its side, which ends the
      // loop as well.
      if (r <= 0) break;
      n += r;
    }
    return n;
  };
  // This also empties the terminal of the first screen, whose bytes would otherwise be counted
  // with the move.
  long long first = drain(1000);
  std::printf("first employer screen in the terminal: %lld bytes\n", first);
  ::write(master, "\x1b[A", 3);  // Up: the marker moves within the window
  long long move = drain(300);
  std::printf("one move inside the window: %lld bytes to the terminal\n", move);

  auto cpu = [&] {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string s;
    std::getline(f, s);
    // The program name stands in parentheses and may hold spaces or parentheses itself, so the
    // fields are split after the last closing one.
    auto rp = s.rfind(')');
    std::vector<std::string> parts;
    std::string cur;
    for (char c : s.substr(rp + 2)) {
      if (c == ' ') {
        parts.push_back(cur);
        cur.clear();
      } else {
        cur += c;
      }
    }
    long ticks = sysconf(_SC_CLK_TCK);
    // The list starts at the third field of the line, so 11 and 12 are fields 14 and 15, user and
    // system time in clock ticks. At 100 ticks a second, 3 and 2 give 0.05 s, and smaller use than
    // a tick does not show.
    return (std::stod(parts[11]) + std::stod(parts[12])) / ticks;
  };
  double c0 = cpu();
  std::this_thread::sleep_for(std::chrono::seconds(10));
  double c1 = cpu();
  std::printf("idle at the employer screen for 10 s: %.3f s of CPU\n", c1 - c0);
  kill(pid, SIGTERM);
  // Takes in what the program writes as it ends, so that it cannot block on a full terminal buffer
  // while waitpid waits for it.
  drain(500);
  int status = 0;
  waitpid(pid, &status, 0);
  close(master);
  std::filesystem::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--shift") {
    shiftAtTheFront(argv[2]);
    return 0;
  }
  peakMemory();
  startUpAndMove();
  largeRecipientFile();
  inTerminal();
  return 0;
}

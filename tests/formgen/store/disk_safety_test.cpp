// A data disk that fills up, is shared, swapped, read-only or planted with links:
// nothing on it is lost or overwritten, and the operator is told why.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <set>

#include "formgen/state/error_handler.h"
#include "formgen/store/file_names.h"
#include "formgen/store/record_store.h"
#include "platform/host_files.h"
#include "support/acting_keyboard.h"
#include "support/cut_everywhere.h"

namespace formsmith::testing {
namespace {

int runActing(Harness& h, ActingRun& run) {
  try {
    return runFormgen(h.machine.of(run.console, h.drives), h.settings);
  } catch (const EndOfRun&) {
    return -1;
  }
}

std::vector<std::string> liveNames(Harness& h) {
  std::vector<std::string> names;
  for (const LiveEmployer& e : liveEmployersOnDisk(h)) names.push_back(e.name);
  return names;
}

void writeNamedEmployers(Harness& h, const std::vector<std::string>& names) {
  std::vector<Record> rs;
  for (size_t i = 0; i < names.size(); ++i) rs.push_back(employerRecord(names[i], "ER" + std::to_string(i + 1)));
  h.writeEmployers(rs);
}

// Adds one employer through the Add Chain and leaves it with Esc.
void addEmployer(ActingRun& run, const std::string& name, std::function<void()> first = {}) {
  run.keyboard.push(keys::kF1, std::move(first));
  run.keyboard.type(name);
  run.keyboard.push(keys::kF1);
  run.keyboard.push(keys::kEsc);
}

const std::string kRetryOrLeave = " Press <ENTER> to Try Again, <ESC> to Leave! ";

// Rows 24 and 25 (and 3 and 4, where the opening speaks) as the screen shows them
// when the action runs.
struct Seen {
  std::string row24, row25, row3, row4;
  std::vector<std::string> listed;  // the names on list rows 3 to 6
  std::function<void()> capture(ActingRun& run, std::function<void()> then = {}) {
    return [this, &run, then] {
      const VideoMemory& v = run.console.video();
      row24 = v.text(24, 2, 49);
      row25 = v.text(25, 2, 49);
      row3 = v.text(3, 2, 78);
      row4 = v.text(4, 2, 78);
      listed.clear();
      for (int r = 3; r <= 6; ++r) listed.push_back(v.text(r, 7, 6));
      if (then) then();
    };
  }
};

std::string withoutTrailingBlanks(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A save cut off by a full disk after its journal is in place cannot be
// finished while the disk stays full. It must stay pending: the operator sees
// why at each Enter, nothing else is written, and once space is freed the
// replay completes and the next save comes after it.
TEST(PendingJournal, IsFinishedBeforeAnythingElseIsWritten) {
  Harness h;
  writeNamedEmployers(h, {"BAKER", "CARTER", "DAVIS"});
  bool full = false, journalIn = false;
  h.drives.setFaultHook([&](FileOp op, const std::string& name) {
    if (name == kJournalName && op == FileOp::kRename && !journalIn) {
      journalIn = full = true;
      return;
    }
    if (full && name != kJournalName) throw DosError(dos::kDiskFull);
  });
  ActingRun run;
  Seen first, again;
  run.keyboard.push(keys::kF1);
  run.keyboard.type("ADAMS");
  run.keyboard.push(keys::kF1);     // committed, then the disk is full
  run.keyboard.push(keys::kEnter);  // " DISK FULL !"; the replay fails too
  run.keyboard.push(keys::kEnter, first.capture(run));
  run.keyboard.push(keys::kEnter, again.capture(run, [&] { full = false; }));  // space freed
  addEmployer(run, "EVANS");
  runActing(h, run);

  EXPECT_EQ(withoutTrailingBlanks(first.row24), " DISK FULL ! LAST CHANGE NOT FINISHED");
  EXPECT_EQ(withoutTrailingBlanks(first.row25), withoutTrailingBlanks(kRetryOrLeave));
  EXPECT_EQ(again.row24, first.row24);
  h.drives.setFaultHook({});
  EXPECT_FALSE(h.dir.exists(kJournalName));
  EXPECT_EQ(h.dir.read("EMPDAT.90"), " 5 \r\n");
  const auto live = liveEmployersOnDisk(h);
  std::vector<std::string> names;
  std::set<std::string> files;
  for (const auto& e : live) {
    names.push_back(e.name);
    files.insert(e.fileName);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"ADAMS", "BAKER", "CARTER", "DAVIS", "EVANS"}));
  EXPECT_EQ(files.size(), live.size()) << "two employers share a Recipient Index File";
}

// Esc leaves; a message too long to share its row with the words has them
// spread over both rows, and nothing of either is cut.
TEST(PendingJournal, EscLeavesItForTheNextStart) {
  struct Case {
    int error;
    const char* row24;
    std::string row25;
  };
  // clang-format off
  const Case cases[] = {
      {dos::kPermissionDenied, "ERROR:  70  LAST CHANGE NOT FINISHED", withoutTrailingBlanks(kRetryOrLeave)},
      {dos::kFileNotFound, " PLACE DATA DISK IN DRIVE C  LAST CHANGE", " NOT FINISHED: <ENTER> Try Again, <ESC> Leave!"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    Harness h;
    writeNamedEmployers(h, {"BAKER", "CARTER"});
    bool full = false;
    h.drives.setFaultHook([&](FileOp op, const std::string& name) {
      if (name == kJournalName && op == FileOp::kRename)
        full = true;
      else if (full && name != kJournalName)
        throw DosError(c.error);
    });
    ActingRun run;
    Seen seen;
    run.keyboard.push(keys::kF1);
    run.keyboard.type("ADAMS");
    run.keyboard.push(keys::kF1);
    run.keyboard.push(keys::kEnter);
    run.keyboard.push(keys::kEsc, seen.capture(run));
    EXPECT_EQ(runActing(h, run), kLeftExitCode);
    EXPECT_EQ(withoutTrailingBlanks(seen.row24), c.row24);
    EXPECT_EQ(withoutTrailingBlanks(seen.row25), c.row25);
    EXPECT_TRUE(h.dir.exists(kJournalName));
    h.drives.setFaultHook({});
    EXPECT_EQ(liveNames(h), (std::vector<std::string>{"ADAMS", "BAKER", "CARTER"}));
  }
}

// At the opening, a journal that cannot be replayed is shown on rows 3 and 4.
TEST(PendingJournal, AtTheOpeningEachEnterTriesAgain) {
  Harness h;
  writeNamedEmployers(h, {"BAKER", "CARTER"});
  bool full = false;
  h.drives.setFaultHook([&](FileOp op, const std::string& name) {
    if (name == kJournalName && op == FileOp::kRename)
      full = true;
    else if (full && name != kJournalName)
      throw DosError(dos::kDiskFull);
  });
  {
    ActingRun run;
    run.keyboard.push(keys::kF1);
    run.keyboard.type("ADAMS");
    run.keyboard.push(keys::kF1);
    runActing(h, run);  // killed at the message: the journal stays
  }
  ASSERT_TRUE(h.dir.exists(kJournalName));
  ActingRun run;
  Seen seen;
  run.keyboard.push(keys::kEnter, seen.capture(run));
  run.keyboard.push(keys::kEnter, [&] { full = false; });
  runActing(h, run);
  EXPECT_EQ(withoutTrailingBlanks(seen.row3), " DISK FULL ! LAST CHANGE NOT FINISHED");
  EXPECT_EQ(withoutTrailingBlanks(seen.row4), withoutTrailingBlanks(kRetryOrLeave));
  EXPECT_EQ(run.console.video().text(3, 7, 5), "ADAMS");
  EXPECT_FALSE(h.dir.exists(kJournalName));
}

// A failed add or delete leaves memory as the disk has it, even when the
// handler cannot read the count back (EMPDAT.90 unreadable for a moment).
TEST(MemoryFollowsTheDisk, AfterAFailedAddOrDelete) {
  struct Case {
    const char* name;
    std::function<void(ActingRun&, std::function<void()>)> failing;
    std::function<void(ActingRun&, std::function<void()>)> next;
    std::vector<std::string> after;
  };
  auto addAdams = [](ActingRun& run, std::function<void()> first) {
    run.keyboard.push(keys::kF1, std::move(first));
    run.keyboard.type("ADAMS");
    run.keyboard.push(keys::kF1);
  };
  auto deleteCurrent = [](ActingRun& run, std::function<void()> first) {
    run.keyboard.push(keys::kF9, std::move(first));
    run.keyboard.push("Y");
  };
  // clang-format off
  const Case cases[] = {
      {"add", addAdams, [](ActingRun& run, std::function<void()> first) { addEmployer(run, "EVANS", first); },
       {"BAKER", "CARTER", "DAVIS", "EVANS"}},
      {"delete", deleteCurrent, deleteCurrent, {"BAKER", "CARTER"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    writeNamedEmployers(h, {"BAKER", "CARTER", "DAVIS"});
    bool failOnce = true;
    h.drives.setFaultHook([&](FileOp, const std::string& name) {
      if (name == kJournalName && std::exchange(failOnce, false)) throw DosError(dos::kDiskFull);
    });
    const auto count = h.dir.path() / "EMPDAT.90", kept = h.dir.path() / "KEPT";
    ActingRun run;
    Seen seen;
    c.failing(run, {});
    run.keyboard.push(keys::kEnter, [&] {
      std::filesystem::rename(count, kept);
      std::filesystem::create_directory(count);
    });
    c.next(run, seen.capture(run, [&] {
      std::filesystem::remove(count);
      std::filesystem::rename(kept, count);
    }));
    runActing(h, run);
    EXPECT_EQ(seen.listed, (std::vector<std::string>{"BAKER ", "CARTER", "DAVIS ", "      "}));
    h.drives.setFaultHook({});
    EXPECT_EQ(liveNames(h), c.after);
    EXPECT_EQ(h.dir.read("EMPDAT.90"), printedNumber(static_cast<long>(c.after.size())) + "\r\n");
  }
}

int lockDirectory(const std::filesystem::path& dir) {
  int fd = ::open((dir / kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  return fd;
}

// Another process holding the directory (here the test's own lock, through a
// second path to it): the message names the directory, Enter tries again, Esc
// leaves without writing anything.
TEST(OneWriterPerDisk, ALockedDiskIsRefusedUntilItIsFree) {
  for (bool leave : {true, false}) {
    SCOPED_TRACE(leave ? "Esc" : "Enter once free");
    Harness h;
    h.writeNumberedEmployers(2);
    const auto link = h.dir.path() / "same-disk";
    std::filesystem::create_directory_symlink(h.dir.path(), link);
    h.drives.map('C', link);
    int fd = lockDirectory(h.dir.path());
    ActingRun run;
    Seen seen;
    run.keyboard.push(keys::kF1);  // ignored
    run.keyboard.push(keys::kEnter, seen.capture(run));
    if (leave)
      run.keyboard.push(keys::kEsc);
    else
      run.keyboard.push(keys::kEnter, [&] { ::close(fd); });
    const int rc = runActing(h, run);
    EXPECT_EQ(withoutTrailingBlanks(seen.row3), withoutTrailingBlanks(diskInUseMessage(link.string())));
    EXPECT_NE(seen.row3.find(link.string()), std::string::npos) << seen.row3;
    EXPECT_EQ(withoutTrailingBlanks(seen.row4), withoutTrailingBlanks(kRetryOrLeave));
    if (leave) {
      EXPECT_EQ(rc, kLeftExitCode);
      EXPECT_FALSE(h.dir.exists("W2.90"));  // nothing opened, nothing written
      EXPECT_FALSE(h.dir.exists("GEN.DAT"));
      ::close(fd);
    } else {
      EXPECT_EQ(run.console.video().text(4, 7, 7), "EMP0002");
    }
  }
}

TEST(OneWriterPerDisk, F8ToALockedDisk) {
  Harness h;
  h.writeNumberedEmployers(2);
  const auto other = h.dir.path() / "other";
  std::filesystem::create_directory(other);
  int fd = lockDirectory(other);
  ActingRun run;
  Seen seen;
  run.keyboard.push(keys::kF8);
  run.keyboard.push("x", [&] { h.drives.map('C', other); });
  run.keyboard.push(keys::kEsc, seen.capture(run));
  EXPECT_EQ(runActing(h, run), kLeftExitCode);
  EXPECT_EQ(withoutTrailingBlanks(seen.row3), withoutTrailingBlanks(diskInUseMessage(other.string())));
  EXPECT_EQ(h.dir.read("EMPDAT.90"), " 2 \r\n");
  EXPECT_FALSE(std::filesystem::exists(other / "EMPDAT.90"));
  ::close(fd);
}

TEST(OneWriterPerDisk, TheLockIsHeldForTheWholeRunAndDroppedAfter) {
  Harness h;
  ActingRun run;
  bool lockedWhileRunning = false;
  run.keyboard.push("x", [&] {
    int fd = ::open((h.dir.path() / kLockName).c_str(), O_RDONLY | O_CLOEXEC);
    lockedWhileRunning = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (fd >= 0) ::close(fd);
  });
  runActing(h, run);
  EXPECT_TRUE(lockedWhileRunning);
  int fd = lockDirectory(h.dir.path());
  ::close(fd);
}

// Links planted under the temporary names, after the start-up cleared them:
// neither the file they point to nor the link is touched by a save.
TEST(TemporaryFiles, NeverFollowAPlantedLink) {
  Harness h;
  h.writeNumberedEmployers(40);  // a delete near the front rebuilds EPLR.90
  TempDir outside;
  outside.write("victim", "precious");
  ActingRun run;
  for (int i = 0; i < 40; ++i) run.keyboard.push(keys::kUp);
  run.keyboard.push(keys::kF9, [&] {
    for (const char* name : {"EPLR.90.NEW", "FORMSMTH.JNL.NEW", "EMPDAT.90.NEW", "GEN.DAT.NEW"})
      std::filesystem::create_symlink(outside / "victim", h.dir.path() / name);
  });
  run.keyboard.push("Y");
  run.keyboard.push("Q");
  EXPECT_EQ(runActing(h, run), 0);
  EXPECT_EQ(outside.read("victim"), "precious");
  EXPECT_EQ(h.dir.read("EMPDAT.90"), " 39 \r\n");
  EXPECT_EQ(liveNames(h).front(), "EMP0002");
  for (const char* name : {"EPLR.90", "EMPDAT.90", "GEN.DAT"})
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(h.dir.path() / name))) << name;
  EXPECT_TRUE(std::filesystem::is_symlink(h.dir.path() / "GEN.DAT.NEW"));  // not ours to remove
}

TEST(TemporaryFiles, UniqueNamesAndOnlyOursAreCleared) {
  TempDir d;
  hostfs::TempFile a(d / "EPLR.90"), b(d / "EPLR.90");
  EXPECT_NE(a.path(), b.path());
  EXPECT_TRUE(hostfs::isTempNameOf(a.path().filename().string(), "EPLR.90"));
  EXPECT_FALSE(hostfs::isTempNameOf("EPLR.90.NEW.abc123", "EPLR.90"));

  Harness h;
  const char* ours[] = {"EPLR.90.NEW", "EPLR.90.NEW.AB12CD", "ER17.90.NEW.ZZZZZZ", "FORMSMTH.JNL.NEW.000000",
                        "FORMSMTH.PRT.NEW.Q1W2E3"};
  const char* theirs[] = {"EPLR.90.NEWS", "NOTES.TXT.NEW.AB12CD", "EPLR.90.NEW.AB12C", "FORMSMTH.LCK",
                          "FORMSMTH.BAD", "GEN.DAT.NEW.AB12CD",   "EPLR.91.NEW"};
  for (const char* n : ours) h.dir.write(n, "x");
  for (const char* n : theirs) h.dir.write(n, "x");
  h.run();
  for (const char* n : ours) EXPECT_FALSE(h.dir.exists(n)) << n;
  for (const char* n : theirs) EXPECT_TRUE(h.dir.exists(n)) << n;
}

// The directory is swept for temporary files only when a run may have been cut
// off: the lock file still holds the mark of a holder that never released it, or
// there was none. A run that ends leaves the file empty.
TEST(TemporaryFiles, SweptOnlyAfterARunThatDidNotEnd) {
  const std::pair<const char*, bool> cases[] = {{"", false}, {"R", true}};
  for (auto [lockFile, swept] : cases) {
    SCOPED_TRACE(std::string("lock file \"") + lockFile + "\"");
    Harness h;
    h.dir.write(kLockName, lockFile);
    h.dir.write("EPLR.90.NEW.AB12CD", "x");
    h.run();
    EXPECT_EQ(h.dir.exists("EPLR.90.NEW.AB12CD"), !swept);
    EXPECT_EQ(h.dir.read(kLockName), "");
  }
}

// A record file that is a link is read through (the disk can be looked at) but
// never written, whether in place, by a rebuild or by replacing EMPDAT.90:
// every save that would touch it shows ERROR 70.
TEST(LinkedRecordFiles, AreReadButNeverWritten) {
  struct Case {
    const char* name;
    const char* linked;
    int employers;
    bool add;  // else delete the first
  } cases[] = {{"employer file, add in place", "EPLR.90", 3, true},
               {"employer file, delete by rebuild", "EPLR.90", 40, false},
               {"count file", "EMPDAT.90", 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.writeNumberedEmployers(c.employers);
    TempDir outside;
    std::filesystem::rename(h.dir / c.linked, outside / c.linked);
    std::filesystem::create_symlink(outside / c.linked, h.dir / c.linked);
    const std::string before = outside.read(c.linked);
    ActingRun run;
    Seen seen;
    if (c.add) {
      run.keyboard.push(keys::kF1);
      run.keyboard.type("AAA");
      run.keyboard.push(keys::kF1);
    } else {
      for (int i = 0; i < c.employers; ++i) run.keyboard.push(keys::kUp);
      run.keyboard.push(keys::kF9);
      run.keyboard.push("Y");
    }
    run.keyboard.push(keys::kEnter, seen.capture(run));
    run.keyboard.push(keys::kEsc);
    runActing(h, run);
    EXPECT_EQ(seen.row24.substr(0, 11), "ERROR:  70 ");
    EXPECT_EQ(run.console.video().text(3, 7, 7), "EMP0001");  // listed through the link
    EXPECT_TRUE(std::filesystem::is_symlink(h.dir / c.linked));
    EXPECT_EQ(outside.read(c.linked), before);
    EXPECT_EQ(liveNames(h).size(), static_cast<size_t>(c.employers));
  }
}

TEST(LinkedRecordFiles, ADanglingLinkIsNotCreatedThrough) {
  Harness h;
  TempDir outside;
  std::filesystem::create_symlink(outside / "made", h.dir / "W2.90");
  h.run();
  EXPECT_FALSE(std::filesystem::exists(outside / "made"));
  EXPECT_TRUE(std::filesystem::is_symlink(h.dir / "W2.90"));
  EXPECT_EQ(h.row(3).substr(1, 10), std::string(10, ' '));  // opened all the same, with no employers
}

// A disk that takes no writes at all (full, or read-only as root cannot make
// one here: the fault hook refuses every change): it opens and lists, a save
// and F8 show the handler's message and change nothing, and Q shows the error
// once and ends.
TEST(UnwritableDisk, OpensForLookingAndQEnds) {
  struct Case {
    int number;
    const char* message;
  } cases[] = {{dos::kDiskFull, " DISK FULL !"}, {dos::kPermissionDenied, "ERROR:  70 "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Harness h;
    h.writeNumberedEmployers(3);
    h.run();  // every file there, as on a disk used before
    const std::string employers = h.dir.read("EPLR.90");
    h.drives.setFaultHook([&](FileOp, const std::string&) { throw DosError(c.number); });
    ActingRun run;
    Seen saving, changing, back, quitting;
    run.keyboard.push(keys::kF1);
    run.keyboard.type("AAA");
    run.keyboard.push(keys::kF1);
    run.keyboard.push(keys::kEnter, saving.capture(run));
    run.keyboard.push(keys::kF8);
    run.keyboard.push(keys::kEnter, changing.capture(run));
    run.keyboard.push("Q", back.capture(run));
    run.keyboard.push(keys::kEnter, quitting.capture(run));
    EXPECT_EQ(runActing(h, run), 0);
    EXPECT_EQ(withoutTrailingBlanks(saving.row24), withoutTrailingBlanks(c.message));
    EXPECT_EQ(withoutTrailingBlanks(changing.row24), withoutTrailingBlanks(c.message));
    EXPECT_EQ(back.listed[0], "EMP000");  // the employer screen again, the same disk
    EXPECT_EQ(withoutTrailingBlanks(quitting.row24), withoutTrailingBlanks(c.message));
    EXPECT_EQ(withoutTrailingBlanks(quitting.row25), " EMPLOYER COUNT IS ON THE DISK. Press <ENTER>!");
    EXPECT_EQ(h.dir.read("EPLR.90"), employers);
    EXPECT_EQ(h.dir.read("EMPDAT.90"), " 3 \r\n");
  }
}

// Q where GEN.DAT cannot be written (read-only here, as a full disk cannot be
// made for it) says that the settings were not saved, and leaves it as it was.
TEST(UnwritableSettings, QSaysTheSettingsWereNotSaved) {
  Harness h;
  h.writeNumberedEmployers(1);
  const std::string stored = " 7  1  0  3  0  0  12 ,27.18.128,27.15,C,C,\r\n";
  h.dir.write(kGenDatName, stored);
  std::filesystem::permissions(h.dir / kGenDatName, std::filesystem::perms::owner_read);
  h.settings.horizontalOffset = 5;  // changed in this run, and lost
  ActingRun run;
  Seen quitting;
  run.keyboard.push("Q");
  run.keyboard.push(keys::kEnter, quitting.capture(run));
  EXPECT_EQ(runActing(h, run), 0);
  EXPECT_EQ(withoutTrailingBlanks(quitting.row24), "ERROR:  70 SETTINGS NOT SAVED");
  EXPECT_EQ(withoutTrailingBlanks(quitting.row25), " EMPLOYER COUNT IS ON THE DISK. Press <ENTER>!");
  EXPECT_EQ(h.dir.read(kGenDatName), stored);
  EXPECT_EQ(h.dir.read("EMPDAT.90"), " 1 \r\n");
}

// The data directory moved away and another put in its place, with no F8: the
// next operation notices, asks for the disk and opens the new one; neither disk
// gets the records in hand.
TEST(SwappedDirectory, IsTreatedAsAChangedDisk) {
  for (bool byDelete : {true, false}) {
    SCOPED_TRACE(byDelete ? "delete" : "add");
    Harness h;
    const auto disk = h.dir / "disk", old = h.dir / "disk.old";
    std::filesystem::create_directory(disk);
    h.drives.map('C', disk);
    std::string three;
    for (int i = 1; i <= 3; ++i) three += employerRecord("OLD" + std::to_string(i), "ER" + std::to_string(i)).bytes();
    h.dir.write("disk/EPLR.90", three);
    h.dir.write("disk/EMPDAT.90", " 3 \r\n");
    const std::string zulu = employerRecord("ZULU", "ER1").bytes();
    auto swap = [&] {
      std::filesystem::rename(disk, old);
      std::filesystem::create_directory(disk);
      h.dir.write("disk/EPLR.90", zulu);
      h.dir.write("disk/EMPDAT.90", " 1 \r\n");
    };
    ActingRun run;
    Seen seen;
    if (byDelete) {
      run.keyboard.push(keys::kF9, swap);
      run.keyboard.push("Y");
    } else {
      run.keyboard.push(keys::kF1, swap);
    }
    run.keyboard.push("x", seen.capture(run));
    runActing(h, run);
    EXPECT_EQ(seen.row3.substr(0, 28), " PLACE DATA DISK IN DRIVE C ");
    EXPECT_EQ(run.console.video().text(3, 7, 4), "ZULU");
    EXPECT_EQ(run.console.video().text(4, 7, 4), "    ");
    EXPECT_EQ(h.dir.read("disk/EPLR.90"), zulu);
    EXPECT_EQ(h.dir.read("disk/EMPDAT.90"), " 1 \r\n");
    EXPECT_EQ(h.dir.read("disk.old/EPLR.90"), three);
    EXPECT_EQ(h.dir.read("disk.old/EMPDAT.90"), " 3 \r\n");
  }
}

// A kill after the commit point, then the journal damaged before the next
// start: the disk is as before or after the operation, or the opening says the
// journal was set aside (and it is kept). Even then no live employer is a blank
// one: a record is in place before the count that makes it live.
TEST(DamagedJournal, TheDiskIsConsistentOrTheOperatorIsTold) {
  struct Case {
    int employers;
    std::string added;  // at the front (the file rebuilt) or at the end (one record written)
  } cases[] = {{40, "AAA"}, {3, "ZZZ"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.added);
    std::vector<std::string> before, after;
    for (int i = 1; i <= c.employers; ++i) {
      char b[16];
      std::snprintf(b, sizeof b, "EMP%04d", i);
      before.push_back(b);
    }
    after = before;
    after.insert(c.added == "AAA" ? after.begin() : after.end(), c.added);
    int told = 0;
    auto setup = [&](Harness& h, bool operate) {
      h.writeNumberedEmployers(c.employers);
      if (operate) {
        h.keys({keys::kF1});
        h.type(c.added);
        h.keys({keys::kF1});
      }
    };
    cutEverywhere(
        setup,
        [&](Harness& h, bool) {
          if (h.dir.exists(kJournalName)) {
            std::string j = h.dir.read(kJournalName);
            j[j.size() / 2] = static_cast<char>(j[j.size() / 2] ^ 0x5A);
            h.dir.write(kJournalName, j);
          }
          ActingRun run;
          Seen seen;
          run.keyboard.push(keys::kEnter, seen.capture(run));
          runActing(h, run);
          const std::vector<std::string> live = liveNames(h);
          if (h.dir.exists(kBadJournalName)) {
            ++told;
            EXPECT_EQ(withoutTrailingBlanks(seen.row3), " DAMAGED JOURNAL SET ASIDE AS FORMSMTH.BAD");
            EXPECT_FALSE(h.dir.exists(kJournalName));
            EXPECT_EQ(std::count(live.begin(), live.end(), ""), 0);
            EXPECT_GE(live.size(), before.size() - 1);
          } else {
            EXPECT_TRUE(live == before || live == after) << live.size();
          }
        },
        true);
    EXPECT_GT(told, 0);
  }
}

// An employer typed while the data directory is gone cannot be saved: the disk
// is asked for, and once it is back the operator is told the employer is not on
// it (the save is not resumed).
TEST(DiskGoneWhileTyping, TheSavedEmployerIsSaidNotSaved) {
  Harness h;
  const auto disk = h.dir / "disk", away = h.dir / "away";
  std::filesystem::create_directory(disk);
  h.drives.map('C', disk);
  writeNamedEmployers(h, {});
  std::filesystem::rename(h.dir / "EPLR.90", disk / "EPLR.90");
  std::filesystem::rename(h.dir / "EMPDAT.90", disk / "EMPDAT.90");
  ActingRun run;
  Seen seen;
  run.keyboard.push(keys::kF1);
  run.keyboard.type("NEWCO");
  run.keyboard.push(keys::kF1, [&] { std::filesystem::rename(disk, away); });
  run.keyboard.push("x", [&] { std::filesystem::rename(away, disk); });  // the Data Disk Prompt answered
  run.keyboard.push(keys::kEnter, seen.capture(run));
  runActing(h, run);
  EXPECT_EQ(withoutTrailingBlanks(seen.row24), " EMPLOYER NOT SAVED !");
  EXPECT_EQ(withoutTrailingBlanks(seen.row25), " Press <ENTER> to Continue!");
  EXPECT_EQ(h.dir.read("disk/EMPDAT.90"), " 0 \r\n");
  EXPECT_EQ(run.console.video().text(1, 1, 20), " REC  EMPLOYER/PAYEE");  // and the employer screen after
}

}  // namespace
}  // namespace formsmith::testing

// The print history file: entries read back as written, torn appends passed
// over without losing a whole entry, the bound, and a history that cannot be
// written reported rather than thrown.
#include "formgen/history/print_history.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/dos_error.h"
#include "support/temp_dir.h"

namespace formsmith::testing {
namespace {

HistoryEntry job(int n, JobEnding ending = JobEnding::kComplete) {
  HistoryEntry e;
  e.when = "1991-01-15 10:00:" + std::to_string(10 + n % 50);
  e.job = "Form Run";
  e.employer = 2;
  e.employerName = "ACME \"WIDGETS\" \\ CO";  // a quote and a backslash kept whole
  e.federalId = "12-3456789";
  e.range = "records 1-" + std::to_string(n);
  e.form = "W-2";
  e.forms = n;
  e.lastForm = n;
  e.pages = (n + 1) / 2;
  e.bytes = 1000LL * n;
  e.destination = "|lp -s -o raw -d Q";
  e.requestId = "Q-" + std::to_string(n);
  e.ending = ending;
  e.note = "tab\there, line\nend";  // control bytes never break the line
  return e;
}

struct HistoryDisk {
  TempDir dir;
  Drives drives;
  HistoryDisk() { drives.map('C', dir.path()); }
  HistoryWrite append(const HistoryEntry& e, size_t most = kHistoryMost) { return appendHistory(drives, 'C', e, most); }
  HistoryRead read() const { return readHistory(drives, 'C'); }
  std::string file() const { return dir.read(kHistoryName); }
  void cut(size_t size) const { std::filesystem::resize_file(dir / kHistoryName, size); }
};

TEST(PrintHistory, EveryFieldReadBackAsWritten) {
  HistoryDisk disk;
  HistoryEntry preview = job(1, JobEnding::kStopped);
  preview.preview = true;
  HistoryEntry bare;  // a job of no employer: only the words it has
  bare.when = "1991-01-16 09:00:00";
  bare.job = "test pattern";
  bare.ending = JobEnding::kNothingToPrint;
  const std::vector<HistoryEntry> written = {job(3), preview, bare, job(4, JobEnding::kPrinterFailure)};
  for (const HistoryEntry& e : written) ASSERT_TRUE(disk.append(e).written);
  const HistoryRead read = disk.read();
  EXPECT_EQ(read.entries, written);
  EXPECT_EQ(read.passedOver, 0);
  // One line per entry, readable as it stands.
  const std::string text = disk.file();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
  EXPECT_NE(text.find("job=\"Form Run\" employer=2 name=\"ACME \\\"WIDGETS\\\" \\\\ CO\""), std::string::npos);
  EXPECT_NE(text.find("note=\"tab\\x09here, line\\x0Aend\""), std::string::npos);
  EXPECT_EQ(endingText(preview), "preview, stopped by Esc after form 1");
}

// The example of the file's description reads as the entry it describes.
TEST(PrintHistory, TheDescribedExampleReads) {
  std::ifstream doc(std::string(FORMSMITH_SOURCE_DIR) + "/FORMATS.md");
  std::string line;
  while (std::getline(doc, line) && line.rfind("    when=", 0) != 0) {}
  const HistoryRead read = parseHistory(line.substr(4) + "\n");
  ASSERT_EQ(read.entries.size(), 1u) << line;
  HistoryEntry want = job(3);
  want.when = "1991-01-15 14:03:22";
  want.employer = 1;
  want.employerName = "ACME WIDGETS";
  want.pages = 2;
  want.bytes = 4512;
  want.destination = "command lp -s -o raw -d Q";
  want.requestId = "Q-12";
  want.note.clear();
  EXPECT_EQ(read.entries[0], want);
  EXPECT_EQ(historyLine(want), line.substr(4) + "\n");
}

TEST(PrintHistory, TimeFilledInWhenNotGiven) {
  HistoryDisk disk;
  HistoryEntry e = job(1);
  e.when.clear();
  ASSERT_TRUE(disk.append(e).written);
  const HistoryRead read = disk.read();
  ASSERT_EQ(read.entries.size(), 1u);
  EXPECT_EQ(read.entries[0].when.size(), std::string("1991-01-15 10:00:00").size());
}

// A kill in the middle of an append leaves any prefix of the bytes it writes:
// each is read with every earlier entry whole and the cut one passed over, and
// an append after it is read too.
TEST(PrintHistory, AKillAtEveryByteOfAnAppend) {
  HistoryDisk disk;
  ASSERT_TRUE(disk.append(job(1)).written);
  ASSERT_TRUE(disk.append(job(2)).written);
  const std::string before = disk.file();
  ASSERT_TRUE(disk.append(job(3)).written);
  const std::string whole = disk.file();
  for (size_t size = before.size(); size <= whole.size(); ++size) {
    SCOPED_TRACE(size);
    disk.dir.write(kHistoryName, whole.substr(0, size));
    HistoryRead read = disk.read();
    // Cut before its line end only, the entry is whole.
    const bool whole3 = size + 1 >= whole.size(), cutOff = size != before.size() && !whole3;
    ASSERT_EQ(read.entries.size(), whole3 ? 3u : 2u);
    EXPECT_EQ(read.entries[0], job(1));
    EXPECT_EQ(read.entries[1], job(2));
    EXPECT_EQ(read.passedOver, cutOff ? 1 : 0);
    // The next job's entry starts on a line of its own, after the torn one.
    ASSERT_TRUE(disk.append(job(4)).written);
    read = disk.read();
    ASSERT_FALSE(read.entries.empty());
    EXPECT_EQ(read.entries.back(), job(4));
    EXPECT_EQ(read.entries.size(), whole3 ? 4u : 3u);
    EXPECT_EQ(read.passedOver, cutOff ? 1 : 0);
  }
}

TEST(PrintHistory, DamagedLinesPassedOver) {
  const std::string good = historyLine(job(1)), next = historyLine(job(2));
  std::string flipped = good;
  flipped[flipped.find("forms=1") + 6] = '7';  // the checksum no longer fits
  const struct {
    const char* name;
    std::string text;
    size_t entries;
    int passedOver;
  } cases[] = {
      {"a changed digit", flipped + next, 1, 1},
      {"no checksum", good.substr(0, good.find(" sum=")) + "\n" + next, 1, 1},
      {"a stray line", "hello\n" + good + next, 2, 1},
      {"empty lines", "\n\n" + good + "\n" + next, 2, 0},
      {"a NUL block where a kill left one", std::string(40, '\0') + "\n" + good, 1, 1},
      {"nothing", "", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HistoryRead read = parseHistory(c.text);
    EXPECT_EQ(read.entries.size(), c.entries);
    EXPECT_EQ(read.passedOver, c.passedOver);
  }
}

// Past the bound the oldest entries go, the newest stay, and the file is
// rewritten whole.
TEST(PrintHistory, BoundedOldestFirst) {
  HistoryDisk disk;
  const size_t line = historyLine(job(10)).size(), most = line * 10;
  for (int n = 10; n < 40; ++n) {
    ASSERT_TRUE(disk.append(job(n), most).written);
    EXPECT_LE(disk.file().size(), most);
  }
  const HistoryRead read = disk.read();
  EXPECT_EQ(read.passedOver, 0);
  ASSERT_GE(read.entries.size(), 5u);
  EXPECT_EQ(read.entries.back(), job(39));
  for (size_t k = 1; k < read.entries.size(); ++k) EXPECT_EQ(read.entries[k].forms, read.entries[k - 1].forms + 1);
  // Nothing left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disk.dir.path()), {}), 1);
}

TEST(PrintHistory, NotWrittenIsReportedNeverThrown) {
  {
    SCOPED_TRACE("the name is a directory");
    HistoryDisk disk;
    std::filesystem::create_directory(disk.dir / kHistoryName);
    const HistoryWrite w = disk.append(job(1));
    EXPECT_FALSE(w.written);
    EXPECT_NE(w.reason.find(kHistoryName), std::string::npos);
  }
  {
    SCOPED_TRACE("the name is a link");
    HistoryDisk disk;
    TempDir elsewhere;
    std::filesystem::create_symlink(elsewhere / "target", disk.dir / kHistoryName);
    EXPECT_FALSE(disk.append(job(1)).written);
    EXPECT_FALSE(elsewhere.exists("target"));
  }
  {
    SCOPED_TRACE("no disk in the drive");
    Drives drives;
    drives.map('C', "/nonexistent/formsmith");
    EXPECT_FALSE(appendHistory(drives, 'C', job(1)).written);
  }
  {
    SCOPED_TRACE("a failing write");
    HistoryDisk disk;
    disk.drives.setFaultHook([](FileOp, const std::string&) { throw DosError(dos::kDiskFull, "disk full"); });
    const HistoryWrite w = disk.append(job(1));
    EXPECT_FALSE(w.written);
    EXPECT_EQ(w.reason, "disk full");
  }
}

}  // namespace
}  // namespace formsmith::testing

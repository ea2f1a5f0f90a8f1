// Files an import or export should not trust: control characters in cells,
// headers and names never reach the terminal raw; anything but a regular file
// of a sensible size is refused before the data disk is touched; an export cut
// short leaves the earlier set; and every failure is said in plain words.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "formgen/store/file_names.h"
#include "formgen/store/record_store.h"
#include "support/cut_everywhere.h"
#include "support/exchange_fixture.h"
#include "support/form_entry_fixture.h"

namespace formsmith::testing {
namespace {

// What a terminal may be shown: UTF-8 without C0 controls (but the line end),
// DEL or C1 controls.
bool terminalSafe(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    // Plain char may be signed; without the cast a byte from 0x80 up would be negative and be
    // taken for a control below 0x20.
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b < 0x20 && b != '\n') || b == 0x7F) return false;
    // U+0080 to U+009F are written in UTF-8 as C2 80 to C2 9F, so a C2 followed by less than A0 is
    // a C1 control: U+009B is C2 9B. From C2 A0 on the characters are printable or blank.
    if (b == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) return false;
    if (b >= 0x80) {
      // The top bits of the first byte give the length of the sequence: 110 is two bytes, 1110
      // three, 11110 four. For é, C3 A9, C3 >> 5 is 6, so two. A lone 0x9B fits none of them and
      // gets 0.
      const int len = (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
      // A sequence that runs past the end is refused here, before the loop below reads its other
      // bytes.
      if (len == 0 || i + static_cast<size_t>(len) > text.size()) return false;
      for (int k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) >> 6) != 2) return false;
      // Stops on the last byte of the sequence, as the for loop adds one more.
      i += static_cast<size_t>(len - 1);
    }
  }
  return true;
}

// The disk has one recipient with one form of type 1, so its export is employers.csv and the W-2
// file and no other recipients file.
void writeAcmeDisk(Harness& h) { writeAcme(h, {recipientRecord("BAKER", "BO", 1, 1)}, {{1, formRecord(1, {})}}); }

struct Hostile {
  // Used as the end of the test's name, so it must be unique and made of letters and digits, as
  // GoogleTest requires.
  const char* name;
  std::string fileName;
  std::vector<std::vector<std::string>> rows;
  std::string shown;  // how the message must show the hostile text
};
// GoogleTest finds this by its name and uses it to print a parameter; otherwise it would dump the
// bytes of the struct.
void PrintTo(const Hostile& c, std::ostream* os) { *os << c.name; }

class HostileText : public ::testing::TestWithParam<Hostile> {};

// A W-2 header with one column renamed, which the import must then refuse; column has to lie
// within the header.
std::vector<std::string> headerWith(size_t column, const std::string& name) {
  std::vector<std::string> h = header(1);
  h[column] = name;
  return h;
}

TEST_P(HostileText, IsShownAsEscapesInTheMessage) {
  const Hostile& c = GetParam();
  Harness h;
  writeAcmeDisk(h);
  // Taken after the disk is written and before the import, so the last check shows that a refused
  // file changes nothing on the disk.
  const Files before = filesIn(h.dir.path());
  CsvFile f(c.fileName, c.rows);
  const Outcome o = importInto(h, f.path);
  EXPECT_EQ(o.rc, 1);
  // Both checks are needed: this one shows that the hostile text is reported in its escaped form
  // and not just dropped, the next that no raw control slips through anywhere else in the message.
  EXPECT_NE(o.err.find(c.shown), std::string::npos) << o.err;
  EXPECT_TRUE(terminalSafe(o.err)) << o.err;
  EXPECT_TRUE(terminalSafe(o.out)) << o.out;
  EXPECT_EQ(filesIn(h.dir.path()), before);
}

// Two terminal sequences: the first sets the window title and ends at the BEL, the second clears
// the screen. Shown raw, they would act on the user's terminal.
const std::string kTitleAndClear = "\x1B]2;PWNED\x07\x1B[2J";

INSTANTIATE_TEST_SUITE_P(
    Texts, HostileText,
    ::testing::Values(Hostile{"EscapesInAnAmount",
                              "recipients-W-2.csv",
                              {header(1), w2Row("FOX", {{"wages_tips_other", kTitleAndClear}})},
                              "wages_tips_other: \"\\x1B]2;PWNED\\x07\\x1B[2J\" is not an amount"},
                      Hostile{"ByteThatIsNoUtf8",
                              "recipients-W-2.csv",
                              {header(1), w2Row("FOX", {{"allocated_tips",
                                                         "\x9B"
                                                         "2J"}})},
                              "allocated_tips: \"\\x9B2J\" is not an amount"},
                      Hostile{"C1Csi",
                              "recipients-W-2.csv",
                              {header(1), w2Row("FOX", {{"allocated_tips",
                                                         "\xC2\x9B"
                                                         "2J"}})},
                              "allocated_tips: \"\\u009B2J\" is not an amount"},
                      Hostile{"C1InAText",
                              "recipients-W-2.csv",
                              {header(1), w2Row("FOX", {{"first_name", "\xC2\x85"}})},
                              "first_name: \"\\u0085\" (U+0085) is not a character of the PC character set"},
                      Hostile{"DelInAnEmployerName",
                              "recipients-W-2.csv",
                              {header(1), w2Row("FOX", {{"employer_name", "AC\x7FME"}})},
                              "employer_name: a control character (U+007F) in a text"},
                      Hostile{"EscapesInAHeader",
                              "recipients-W-2.csv",
                              {headerWith(4, kTitleAndClear)},
                              "unknown column \"\\x1B]2;PWNED\\x07\\x1B[2J\""},
                      Hostile{"C1InAHeader",
                              "recipients-W-2.csv",
                              {headerWith(4,
                                          "\xC2\x9B"
                                          "31m")},
                              "unknown column \"\\u009B31m\""},
                      Hostile{"EscapesInTheFileName",
                              "w2" + kTitleAndClear + ".csv",
                              {headerWith(4, "street")},
                              "/w2\\x1B]2;PWNED\\x07\\x1B[2J.csv:1: the header is neither"},
                      Hostile{"EscapesInTheFormTypeOfTheName",
                              "recipients-W" + kTitleAndClear + ".csv",
                              {header(1)},
                              "no such Form Type \"W\\x1B]2;PWNED\\x07\\x1B[2J\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostileNames, ADataDirectoryAndAMissingFileAreShownAsEscapes) {
  Harness h;
  const auto disk = h.dir / ("disk" + kTitleAndClear);
  // The directory is made under its raw name, so the import really opens it; escaping belongs to
  // the messages and not to the path used.
  std::filesystem::create_directory(disk);
  h.drives.map('C', disk);
  const Outcome o = importInto(h, h.dir / ("missing" + kTitleAndClear + ".csv"));
  EXPECT_EQ(o.rc, 1);
  // The doubled backslashes stand for the four visible characters \x1B, not for the control byte.
  // The line naming the disk appears even though the import then fails.
  EXPECT_EQ(o.out, "data disk " + h.dir.path().string() + "/disk\\x1B]2;PWNED\\x07\\x1B[2J (drive C)\n");
  EXPECT_EQ(o.err, "formgen: " + h.dir.path().string() +
                       "/missing\\x1B]2;PWNED\\x07\\x1B[2J.csv: cannot be read: No such file or directory\n"
                       "formgen: nothing was imported\n");
}

// Anything but a regular file is refused at once, before the data disk's lock
// is taken: a pipe without a writer would otherwise hold it for ever, a device
// or a huge file fill the memory.
TEST(ImportFile, OnlyARegularFileOfAtMost64MbIsRead) {
  Harness h;
  writeAcmeDisk(h);
  const Files before = filesIn(h.dir.path());
  TempDir files;
  // The pipe and the big file have proper exchange file names, so it is their kind or size that
  // gets them refused, not the name.
  const auto fifo = files / "recipients-W-2.csv";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto big = files / "employers.csv";
  { std::ofstream(big) << "name\r\n"; }
  // Sets the length without writing 65 MB of data; the file must exist first, hence the short
  // write above. The cast makes the shift run in a wide type: 65 << 20 is 68157440 bytes.
  std::filesystem::resize_file(big, std::uintmax_t{65} << 20);
  struct Case {
    std::filesystem::path file;
    std::string reason;
  } cases[] = {{fifo, "is a pipe, not a file to import"},
               {files.path(), "is a directory, not a file to import"},
               {"/dev/zero", "is a device, not a file to import"},
               {big, "is 65 MB, larger than any exchange file (at most 64 MB)"}};
  for (const Case& c : cases) {
    ::alarm(20);  // a wait on the pipe would end the test here
    const Outcome o = importInto(h, c.file);
    ::alarm(0);
    EXPECT_EQ(o.rc, 1);
    EXPECT_EQ(o.err, "formgen: " + c.file.string() + ": " + c.reason + "\nformgen: nothing was imported\n");
    // The lock file is looked for after every refusal, since a refusal that came too late would
    // have made it.
    EXPECT_FALSE(h.dir.exists(kLockName)) << c.file;  // the lock was never taken
    EXPECT_EQ(filesIn(h.dir.path()), before);
  }
}

// An export stopped at any of its file operations, by a full disk or by a
// signal, leaves the earlier set exactly, and no file of its own; one that
// gets through leaves the new set whole.
TEST(ExportSet, CutAnywhereItLeavesTheEarlierSetOrTheNewOne) {
  // The disk has no 1098 form, so the earlier 1098 file must survive a cut export but vanish in a
  // finished one. The notes must be left alone in both cases.
  const Files earlier = {{"employers.csv", "earlier employers"},
                         {"recipients-W-2.csv", "earlier W-2"},
                         {"recipients-1098.csv", "earlier 1098"},
                         {"notes.txt", "not the export's"}};
  auto writeEarlier = [&](const TempDir& out) {
    for (const auto& [name, text] : earlier) out.write(name, text);
  };
  Harness h;
  writeAcmeDisk(h);
  TempDir fresh;
  writeEarlier(fresh);
  // An export that runs without a cut gives the set that later rounds are compared with.
  ASSERT_EQ(exportTo(h, fresh.path()).rc, 0);
  const Files next = filesIn(fresh.path());
  ASSERT_EQ(next.size(), 3u);  // employers, W-2 and the notes: the 1098 file is gone
  EXPECT_EQ(next.at("notes.txt"), "not the export's");

  for (const bool bySignal : {false, true}) {
    bool sawEarlier = false, sawNext = false;
    // Each round cuts one operation later than the last, until the export ends before the cut is
    // reached. With five operations on .csv names, rounds 0 to 4 would be cut and round 5 would
    // run through and end the loop.
    for (int at = 0;; ++at) {
      SCOPED_TRACE((bySignal ? "signal at " : "disk full at ") + std::to_string(at));
      TempDir out;
      writeEarlier(out);
      bool cut = false;
      int seen = 0;
      h.drives.setFaultHook([&](FileOp, const std::string& name) {
        // Operations on other names are not counted, as && stops before seen++. The count goes on
        // after the cut, so the hook strikes once a round and leaves the clean-up to work.
        if (!name.ends_with(".csv") || seen++ != at) return;
        cut = true;
        if (bySignal)
          ::raise(SIGTERM);
        else
          throw DosError(dos::kDiskFull);
      });
      const Outcome o = exportTo(h, out.path());
      // The hook refers to cut and seen, which end with this round, so it must be removed before
      // they do.
      h.drives.setFaultHook({});
      const Files now = filesIn(out.path());
      // Only two outcomes are allowed. Whatever is not exactly the earlier set must be the whole
      // new one with exit code 0, even if the cut was made, so a mixture or a leftover file fails.
      if (now == earlier) {
        sawEarlier = true;
        // An export ended by a signal returns 128 plus its number, as shells report it: 143 for
        // SIGTERM.
        EXPECT_EQ(o.rc, bySignal ? 128 + SIGTERM : 1) << o.err;
        EXPECT_NE(o.err.find("nothing was exported; the files there are as they were"), std::string::npos)
            << o.rc << o.err;
      } else {
        sawNext = true;
        EXPECT_EQ(now, next);
        EXPECT_EQ(o.rc, 0) << o.err;
      }
      if (!cut) break;
      // Stops the test if the number of operations never runs out.
      ASSERT_LT(at, 100);
    }
    // The last round, which is not cut, gives the new set; this also demands that some cut came
    // early enough to leave the earlier one.
    EXPECT_TRUE(sawEarlier && sawNext);
  }
  struct sigaction now {};
  // With no new action given, the call just reads the present one. A handler left behind would
  // change how the program answers a later SIGTERM.
  sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);  // the export's handler is gone with it
}

TEST(PlainWords, FailuresGiveTheSystemsReasonAndNoDosNumberOrTemporaryName) {
  Harness h;
  writeAcmeDisk(h);
  const Outcome nowhere = exportTo(h, "/proc/nope");
  EXPECT_EQ(nowhere.rc, 1);
  // The message names the file the user would have got, not one used on the way to it.
  EXPECT_EQ(nowhere.err,
            "formgen: cannot write /proc/nope/employers.csv: No such file or directory\n"
            "formgen: nothing was exported; the files there are as they were\n");

  // A full disk at the import's first write of the data disk.
  CsvFile f("recipients-W-2.csv", {header(1), w2Row("FOX")});
  const Files before = filesIn(h.dir.path());
  h.drives.setFaultHook([](FileOp op, const std::string&) {
    // The error carries a temporary name on purpose: the message expected below has the system's
    // reason but no trace of that name.
    if (op == FileOp::kWrite) throw systemError(ENOSPC, "EPLR.90.NEW.ABC123");
  });
  const Outcome full = importInto(h, f.path);
  h.drives.setFaultHook({});
  EXPECT_EQ(full.rc, 1);
  EXPECT_EQ(full.err, "formgen: the data disk " + h.dir.path().string() +
                          " (drive C) cannot be read or written: No space left on device\n");
  const Files after = filesIn(h.dir.path());
  // Goes over the files that were there before, so each must still exist with its old bytes; at()
  // throws if one is missing. Additional files would not fail this check.
  for (const auto& [name, bytes] : before) EXPECT_EQ(after.at(name), bytes) << name;
}

TEST(PlainWords, ADirectoryWithoutRecordFilesIsNoDataDiskUnlessOneIsMade) {
  Harness h;
  // header(0) is the header of the employers file; from 1 on the number is the form type.
  CsvFile f("employers.csv", {header(0), employerRow("ACME")});
  const std::string disk = "the data disk " + h.dir.path().string() + " (drive C)";
  const Outcome refused = importInto(h, f.path);
  EXPECT_EQ(refused.rc, 1);
  EXPECT_EQ(refused.err, "formgen: " + disk +
                             " holds no record files (EMPDAT.90, EPLR.90): nothing is imported; "
                             "--data DIR names the directory of a data disk, and --new-disk makes a new one here\n");
  TempDir out;
  const Outcome exported = exportTo(h, out.path());
  EXPECT_EQ(exported.rc, 1);
  EXPECT_NE(exported.err.find(disk + " holds no record files"), std::string::npos) << exported.err;
  EXPECT_TRUE(std::filesystem::is_empty(h.dir.path()));  // not even a lock file
  EXPECT_TRUE(std::filesystem::is_empty(out.path()));

  ImportOptions newDisk;
  newDisk.newDisk = true;
  // The dry run has to come before the real one, while the directory is still empty, or its check
  // for an empty directory would prove nothing.
  newDisk.dryRun = true;
  EXPECT_EQ(importInto(h, f.path, newDisk).rc, 0);
  EXPECT_TRUE(std::filesystem::is_empty(h.dir.path()));  // a dry run makes nothing
  newDisk.dryRun = false;
  const Outcome made = importInto(h, f.path, newDisk);
  EXPECT_EQ(made.rc, 0) << made.err;
  EXPECT_EQ(h.dir.read("EMPDAT.90"), " 1 \r\n");

  // The drive now points to a directory that was never made. A new disk means new record files in
  // an existing directory, so the import fails even with newDisk set.
  h.drives.map('C', h.dir / "gone");
  const Outcome gone = importInto(h, f.path, newDisk);
  EXPECT_EQ(gone.rc, 1);
  EXPECT_EQ(gone.err, "formgen: the data disk " + h.dir.path().string() +
                          "/gone (drive C) cannot be used: No such file or directory (--data DIR, or "
                          "FORMSMITH_DRIVE_C, names its directory)\n");
}

}  // namespace
}  // namespace formsmith::testing

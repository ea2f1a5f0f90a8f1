// formgen --history: the listing as text and CSV, the entries of one employer
// found by its federal ID after its record number moved, a disk left exactly as
// it was, and the program's options.
#include "formgen/history/history_command.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <sstream>

#include "formgen/exchange/csv.h"
#include "formgen/store/file_names.h"
#include "support/transmittal_fixture.h"

namespace formsmith::testing {
namespace {

struct Ran {
  int rc;
  std::string out, err;
};
// Runs the command in this process, with its two streams kept apart so that a test can require the
// error stream to be empty. The default employer 0 lists every entry; any other number is a record
// number on the disk as it stands now.
Ran list(TransmittalFixture& f, int employer = 0, bool csv = false) {
  std::ostringstream out, err;
  const int rc = historyCommand(f.drives, f.settings, {true, employer, csv}, out, err);
  return {rc, out.str(), err.str()};
}

// Leaves the ending, the preview mark and the note at their defaults, which the listing shows as
// "complete", "no" and an empty last CSV field.
HistoryEntry entry(const std::string& job, int employer, const std::string& name, const std::string& fedId) {
  HistoryEntry e;
  e.when = "1991-01-15 10:00:00";
  e.job = job;
  e.employer = employer;
  e.employerName = name;
  e.federalId = fedId;
  e.form = "W-2";
  e.range = "records 1-3";
  e.forms = 3;
  e.lastForm = 3;
  e.pages = 2;
  e.bytes = 4512;
  e.destination = "|lp -s -o raw -d Q";
  e.requestId = "Q-12";
  return e;
}

// Two employers; the history written while BETA was employer 1, before ACME
// was added in front of it.
struct HistoryFixture : TransmittalFixture {
  HistoryFixture() {
    // ACME becomes record 1 and BETA record 2, yet all three entries below carry employer 1. Only
    // the federal ID tells whose they are.
    write({{fullEmployer("ACME WIDGETS", "12-3456789"), {}}, {fullEmployer("BETA, \"B\" CO", "98-7654321"), {}}});
    // The order matters: the listing tests expect the BETA run first, and the stopped one as the
    // last CSV row. The check in the loop is EXPECT because a fatal assertion cannot be used in a
    // constructor.
    for (const HistoryEntry& e : {entry("Form Run", 1, "BETA, \"B\" CO", "98-7654321"),
                                  entry("W-3", 1, "ACME WIDGETS", "12-3456789"), stopped()})
      EXPECT_TRUE(appendHistory(drives, 'C', e).written);
  }
  static HistoryEntry stopped() {
    HistoryEntry e = entry("Form Run", 1, "BETA, \"B\" CO", "98-7654321");
    e.ending = JobEnding::kStopped;
    e.preview = true;
    return e;
  }
};

TEST(HistoryCommand, ListsEveryEntryAsText) {
  HistoryFixture f;
  const Ran r = list(f);
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The match starts at the drive, since the disk's path is a temporary directory that differs
  // from run to run.
  EXPECT_NE(r.out.find("(drive C): 3 entries\n"
                       "1991-01-15 10:00:00  Form Run, employer 1: BETA, \"B\" CO, federal ID 98-7654321\n"
                       "  asked    W-2, records 1-3\n"
                       "  printed  3 forms, 2 pages, 4512 bytes, last form 3\n"
                       "  to       |lp -s -o raw -d Q, request id Q-12\n"
                       "  ended    complete\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("  ended    preview, stopped by Esc after form 3\n"), std::string::npos) << r.out;
}

TEST(HistoryCommand, OneEmployerByItsFederalIdAsCsv) {
  HistoryFixture f;
  // Matching by record number would find nothing, as no entry carries 2. Employer 2 is looked up
  // as 98-7654321, which two entries have: with the heading, three rows.
  const Ran r = list(f, 2, true);  // BETA is employer 2 now
  EXPECT_EQ(r.rc, 0) << r.err;
  const std::vector<csv::Row> rows = csv::parse(r.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].fields[0], "when");
  // The third field stays "1", the number the employer had when the entry was written, and the
  // comma and quotes in the name survive the CSV quoting.
  EXPECT_EQ(rows[1].fields, (std::vector<std::string>{"1991-01-15 10:00:00", "Form Run", "1", "BETA, \"B\" CO",
                                                      "98-7654321", "W-2", "records 1-3", "", "3", "3", "2", "4512",
                                                      "|lp -s -o raw -d Q", "Q-12", "complete", "no", ""}));
  EXPECT_EQ(rows[2].fields[14], "stopped");
  EXPECT_EQ(rows[2].fields[15], "yes");
  // The disk has two employers, so 3 names none: exit code 2, where a disk that cannot be read now
  // gives 1.
  EXPECT_EQ(list(f, 3).rc, 2);
}

// What a directory holds: each file's bytes and time of last change.
std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> snapshot(const TempDir& dir) {
  // Keyed by name, so comparing two snapshots also catches a file created or removed, whatever
  // order the directory is walked in.
  std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> files;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    files[e.path().filename().string()] = {dir.read(e.path().filename().string()),
                                           std::filesystem::last_write_time(e.path())};
  return files;
}

TEST(HistoryCommand, ReadsOnly) {
  HistoryFixture f;
  // The fixture's own session must let go of the disk before the lock below can be taken by
  // another holder.
  f.session->store.releaseDisk();
  // A torn last entry left as it is.
  { std::ofstream(f.dir / kHistoryName, std::ios::app) << "when=\"1991-01-16 09:00:00\" job=\"W-3\" for"; }
  auto before = snapshot(f.dir);
  // Employer 1 is ACME now, so its W-3 is the one entry listed. The torn line is reported on the
  // error stream and does not change the exit code.
  const Ran r = list(f, 1);
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_NE(r.out.find("1 entry\n"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("1 line of FORMSMTH.HIS cut off or damaged, passed over"), std::string::npos) << r.err;
  EXPECT_EQ(snapshot(f.dir), before);
  // A journal not yet replayed: refused as every reading job refuses it, and
  // left as it is.
  f.dir.write(kJournalName, "journal");
  // Taken again because the journal itself is a new file in the directory.
  before = snapshot(f.dir);
  const Ran unfinished = list(f);
  EXPECT_EQ(unfinished.rc, 1);
  EXPECT_NE(unfinished.err.find("is not finished; start formgen on it once"), std::string::npos) << unfinished.err;
  EXPECT_EQ(snapshot(f.dir), before);
  // Gone before the next step, so that the refusal there can only come from the lock.
  std::filesystem::remove(f.dir / kJournalName);
  // Not while another FORMGEN holds the disk.
  DriveLock other;
  ASSERT_TRUE(other.acquire(f.drives, 'C'));
  const Ran held = list(f);
  EXPECT_EQ(held.rc, 1);
  EXPECT_NE(held.err.find("in use by another FORMGEN"), std::string::npos) << held.err;
}

TEST(HistoryCommand, TheProgramTakesItsOptions) {
  HistoryFixture f;
  f.session->store.releaseDisk();
  const std::string formgen = std::string(FORMSMITH_BUILD_DIR) + "/formgen";
  const std::string log = (f.dir / "log").string();
  // Works inside the temporary directory, so a relative name such as "out" would land there. Both
  // streams go to one log, which each run overwrites.
  auto run = [&](const std::string& args) {
    const std::string command = "cd '" + f.dir.path().string() + "' && FORMSMITH_DRIVE_C='" + f.dir.path().string() +
                                "' " + formgen + " --settings='" + formatHandOver(f.settings) + "' " + args + " >'" +
                                log + "' 2>&1";
    const int status = std::system(command.c_str());
    // A program ended by a signal gives -1, which matches no expected exit code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(run("--history"), 0) << f.dir.read("log");
  EXPECT_NE(f.dir.read("log").find("3 entries"), std::string::npos) << f.dir.read("log");
  EXPECT_EQ(run("--history --employer=1 --format=csv"), 0) << f.dir.read("log");
  // The heading and ACME's one entry. The log holds the error stream too, so a stray message would
  // add to the count.
  EXPECT_EQ(csv::parse(f.dir.read("log")).size(), 2u) << f.dir.read("log");
  // History combined with another job, an employer number below 1 and an unknown format are each
  // refused as a usage error. The 0 that means every employer inside list() is not accepted as an
  // option.
  for (const char* bad : {"--history --check", "--history --export out", "--history --employer 0",
                          "--history --format=xml", "--history --statements x.pdf"})
    EXPECT_EQ(run(bad), 2) << bad << ": " << f.dir.read("log");
  ASSERT_EQ(run("--help"), 0);
  EXPECT_NE(f.dir.read("log").find("--history"), std::string::npos);
}

}  // namespace
}  // namespace formsmith::testing

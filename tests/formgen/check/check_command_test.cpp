// formgen --check as a command: its exit statuses, its CSV read back by the
// import's reader, a data disk left exactly as it was, and the program's options.
#include "formgen/check/check_command.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <sstream>

#include "formgen/exchange/csv.h"
#include "formgen/store/file_names.h"
#include "formgen/store/transaction.h"
#include "support/check_fixture.h"

namespace formsmith::testing {
namespace {

// Runs the check command on small disks that the fixture writes, and looks at what a caller gets:
// the status, standard output and standard error. All tests but the last call checkCommand in this
// process through runCheck, with a request that asked builds, after f.write has made the disk and
// the test has damaged it as it needs. The status is 0 when no error is found, warnings or not, 1
// for an error or for a disk that cannot be checked now, and 2 for a refused request. The last
// test starts the built program, so that the parsing of the options is covered too.
struct Ran {
  int rc;
  std::string out, err;
};
// Keeps the two streams apart, because a refusal is expected on standard error and a report on
// standard output. `alone` is passed straight on; false stands for a command line that holds
// another command as well.
Ran runCheck(TransmittalFixture& f, const CheckRequest& request, bool alone = true) {
  std::ostringstream out, err;
  const int rc = checkCommand(f.drives, f.settings, request, alone, out, err);
  return {rc, out.str(), err.str()};
}
// Employer 0 means the whole disk and leaves `limited` false. A number above 0 sets both fields,
// so asked(2) checks the second employer alone.
CheckRequest asked(int employer = 0, bool csv = false) {
  CheckRequest r;
  r.ask();
  r.employer = employer;
  r.limited = employer > 0;
  r.csv = csv;
  return r;
}

// Each row has a disk of its own. The pair with employers 1 and 2 shows that the status follows
// only the employers asked for: BETA CO's missing last name gives 1 when it is included and 0 when
// the request is limited to employer 1.
TEST(CheckCommand, ExitStatuses) {
  EmployerData clean{fullEmployer("ACME WIDGETS"), {cleanW2("ADAMS")}};
  // The control number 9999999 is the one thing to report here. It has no room for the 1 that a
  // W-3 adds, which is a warning and so leaves the status at 0.
  EmployerData warned{fullEmployer("ACME WIDGETS", "12-3456789", "5", "9999999"), {cleanW2("ADAMS")}};
  EmployerData wrong{fullEmployer("BETA CO"), {cleanW2("")}};
  CheckRequest formatOnly;
  formatOnly.formatted = true;
  const struct {
    const char* name;
    std::vector<EmployerData> disk;
    CheckRequest request;
    bool alone;
    int rc;
    const char* says;  // on standard output or, for a refusal, standard error
  } cases[] = {
      {"nothing found", {clean}, asked(), true, 0, "Checked 1 employer and 1 recipient: 0 errors, 0 warnings."},
      {"a warning", {warned}, asked(), true, 0, "0 errors, 1 warning."},
      {"an error", {clean, wrong}, asked(), true, 1, "1 error, 0 warnings."},
      {"the error's employer left out", {clean, wrong}, asked(1), true, 0, "Checked 1 employer"},
      {"the error's employer alone", {clean, wrong}, asked(2), true, 1, "Employer 2: BETA CO"},
      {"an employer the disk does not hold", {clean}, asked(2), true, 2, "there is no employer 2"},
      {"--format without --check", {clean}, formatOnly, true, 2, "--format goes with --check"},
      {"with another command", {clean}, asked(), false, 2, "runs on its own"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TransmittalFixture f;
    f.write(c.disk);
    const Ran r = runCheck(f, c.request, c.alone);
    EXPECT_EQ(r.rc, c.rc);
    // Status 2 is the refusal, whose text is looked for on standard error; the other rows look in
    // the report. Both streams are printed on a failure, so a message on the wrong one shows up.
    EXPECT_NE((c.rc == 2 ? r.err : r.out).find(c.says), std::string::npos) << r.out << r.err;
  }
}

TEST(CheckCommand, ADiskItCannotCheckNowIsAnError) {
  {
    TransmittalFixture f;
    f.write({{fullEmployer("ACME WIDGETS"), {cleanW2("ADAMS")}}});
    DriveLock other;
    // The lock is held by `other` until the end of the block, so the check meets a drive that is
    // already taken. Status 1, not 2: the request itself was good.
    ASSERT_TRUE(other.acquire(f.drives, 'C'));
    const Ran r = runCheck(f, asked());
    EXPECT_EQ(r.rc, 1);
    EXPECT_NE(r.err.find("in use by another FORMGEN"), std::string::npos) << r.err;
  }
  {
    // A committed change not yet replayed: finishing it would write, and the
    // records without it are not what the disk holds.
    TransmittalFixture f;
    f.write({{fullEmployer("ACME WIDGETS"), {cleanW2("ADAMS")}}});
    f.dir.write(kJournalName, "journal");
    const Ran r = runCheck(f, asked());
    EXPECT_EQ(r.rc, 1);
    // No part of a report may come out before the journal is noticed, or a reader could take it
    // for the state of the disk.
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("is not finished"), std::string::npos) << r.err;
    // The journal must still be there with the same bytes: the check neither replays nor removes
    // it.
    EXPECT_EQ(f.dir.read(kJournalName), "journal");
  }
  {
    TransmittalFixture f;
    // Drive C now points at a directory that does not exist. The message has to give the system's
    // own reason, and the last expectation keeps the DOS error wording out of it.
    f.drives.map('C', f.dir / "not-there");
    const Ran r = runCheck(f, asked());
    EXPECT_EQ(r.rc, 1);
    EXPECT_NE(r.err.find("cannot be used: No such file or directory"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("DOS error"), std::string::npos) << r.err;
  }
}

// Every finding and total as a row, read back by the import's CSV reader with
// the names' commas and quotes intact.
TEST(CheckCommand, CsvIsReadBackByTheImportsReader) {
  TransmittalFixture f;
  EmployerData e{fullEmployer("SMITH, JONES & \"SONS\"", "00-3456789"),
                 {cleanW2("O'NEIL, JR", {{13, "51300.01"}}), addressed("QUOTE \"Q\"", 5, {{6, "1,5"}})}};
  f.write({e});
  // The same disk is checked directly first, so the rows can be compared with the findings
  // themselves and not with a second copy of their texts.
  const CollectedReport want = checkOf(f);
  const Ran r = runCheck(f, asked(0, true));
  EXPECT_EQ(r.rc, 1);
  const std::vector<csv::Row> rows = csv::parse(r.out);
  // With three findings this is 1 + 3 + 11 + 3 = 18 rows. The W-3 has a row for its statements and
  // ten for its boxes, the 1096 one for its statements and two for its boxes. ASSERT, because the
  // rows are indexed below.
  ASSERT_EQ(rows.size(), 1 + want.findings.size() + 11 + 3);  // the header, the findings, the W-3's, the 1096's
  EXPECT_EQ(rows[0].fields,
            (std::vector<std::string>{"severity", "employer", "recipient", "form", "field", "value", "finding"}));
  const std::string employer = "1 SMITH, JONES & \"SONS\" (00-3456789)";
  for (size_t i = 0; i < want.findings.size(); ++i) {
    const Finding& w = want.findings[i].finding;
    const std::vector<std::string>& got = rows[i + 1].fields;
    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(got[0], w.severity == Severity::kError ? "error" : "warning");
    EXPECT_EQ(got[1], employer);
    // Recipient 0 marks a finding on the employer record, whose recipient and form columns stay
    // empty.
    EXPECT_EQ(got[2], w.recipient > 0 ? std::to_string(w.recipient) + " " + w.recipientName : "");
    EXPECT_EQ(got[3], w.recipient > 0 ? formLabel(w.formType) : "");
    EXPECT_EQ(got[4], w.field);
    EXPECT_EQ(got[5], w.value);
    EXPECT_EQ(got[6], w.what);
  }
  // The totals start after the header and the findings, and the wages are the fifth of them, after
  // the statements, allocated tips, advance EIC payment and federal tax. With three findings that
  // is rows[8].
  const std::vector<std::string> wages = rows[want.findings.size() + 1 + 4].fields;
  EXPECT_EQ(wages, (std::vector<std::string>{"total", employer, "", "W-2", "wages_tips_other", "10000.00",
                                             "wages, tips, other compensation on the W-3 for the W-2"}));
  EXPECT_EQ(rows.back().fields[5], "1.00");  // the 1096's total reported: the leading number of "1,5"
  EXPECT_EQ(want.brief(), (std::vector<std::string>{"error 1/0 federal_id", "error 1/1 social_security_wages",
                                                    "warning 1/1 social_security_tax_withheld"}));
  // Row 2 is the second finding, the wages of recipient 1. Its name holds a comma and its value is
  // the text as entered, one cent above the wage base.
  EXPECT_EQ(rows[2].fields[2], "1 ANN O'NEIL, JR");
  EXPECT_EQ(rows[2].fields[5], "51300.01");
}

// What a directory holds: each file's bytes and time of last change.
std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> snapshot(const TempDir& dir) {
  // The time is kept beside the bytes so that a file rewritten with the same content still counts
  // as changed. Comparing whole maps also finds a file that was added or removed.
  std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    files[name] = {dir.read(name), std::filesystem::last_write_time(entry.path())};
  }
  return files;
}

TEST(CheckCommand, TheDiskIsLeftAsItWas) {
  TransmittalFixture f;
  f.write({{fullEmployer("ACME WIDGETS"), {cleanW2("ADAMS"), addressed("BAKER", 5, {{6, "-1.00"}})}},
           {fullEmployer("BETA CO"), {cleanW2("COLE", {{12, "900.00"}})}}});
  // One employer whose index file is gone, a Form File that was never made, and
  // the lock file as the first FORMGEN on the disk left it: none is created.
  editRecord(f, "EPLR.90", kEmployerLayout.length, 2,
             [](Record& r) { r.setText(employer::kRecipientFileName, "ER9"); });
  std::filesystem::remove(f.dir / "1098.90");
  f.dir.write(kLockName, "");
  // Taken after the damage above, so that only what the check does can make a difference. One
  // comparison after the loop covers both the text and the CSV run.
  const auto before = snapshot(f.dir);
  for (bool csv : {false, true}) {
    const Ran r = runCheck(f, asked(0, csv));
    EXPECT_EQ(r.rc, 1) << r.err;
    EXPECT_EQ(r.err, "");
  }
  EXPECT_EQ(snapshot(f.dir), before);
}

// The program itself: the options as typed, and the exit status.
TEST(CheckCommand, TheProgramTakesItsOptions) {
  TransmittalFixture f;
  f.write({{fullEmployer("ACME WIDGETS"), {cleanW2("ADAMS")}}, {fullEmployer("BETA CO"), {cleanW2("")}}});
  const std::string formgen = std::string(FORMSMITH_BUILD_DIR) + "/formgen";
  const std::string log = (f.dir / "log").string();
  // Runs one command line through the shell, from inside the disk's directory and with drive C
  // mapped to it. Both streams go to the log, which each run overwrites, so it has to be read
  // before the next run.
  auto run = [&](const std::string& args) {
    const std::string command = "cd '" + f.dir.path().string() + "' && FORMSMITH_DRIVE_C='" + f.dir.path().string() +
                                "' " + formgen + " --settings=" + "'" + formatHandOver(f.settings) + "'" + " " + args +
                                " >'" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    // Anything but a normal exit becomes -1, which no expectation below accepts.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(run("--check"), 1) << f.dir.read("log");
  EXPECT_NE(f.dir.read("log").find("recipient 1, ANN, W-2: no last name"), std::string::npos) << f.dir.read("log");
  EXPECT_EQ(run("--check --employer 1"), 0) << f.dir.read("log");
  EXPECT_EQ(run("--check --employer=2 --format=csv"), 1) << f.dir.read("log");
  // The first 50 characters end inside the last column's name, so the test does not depend on how
  // the line ends.
  EXPECT_EQ(f.dir.read("log").substr(0, 50), "severity,employer,recipient,form,field,value,findi");
  for (const char* bad : {"--check --employer 0", "--check --employer x", "--check --format=xml", "--check=yes",
                          "--check --export out", "--check --statements x.pdf", "--employer 1"})
    EXPECT_EQ(run(bad), 2) << bad << ": " << f.dir.read("log");
  ASSERT_EQ(run("--help"), 0);
  EXPECT_NE(f.dir.read("log").find("--check"), std::string::npos);
}

}  // namespace
}  // namespace formsmith::testing

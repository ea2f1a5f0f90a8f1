// Every print job the menus start leaves one entry in the print history, made
// from how it ended, and the window title says how it ended until the next
// key: whole FORMGEN runs on a temporary data disk.
#include "formgen/menus/job_record.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "formgen/menus/print_prompts.h"
#include "support/formgen_harness.h"
#include "support/print_data.h"
#include "support/print_fixture.h"
#include "support/print_job_fixture.h"
#include "support/transmittal_fixture.h"

namespace formsmith::testing {
namespace {

using namespace keys;

// The entries a run left and the window titles it set.
struct Recorded {
  // Read back from the history on drive C after the run, so the tests see what was stored.
  std::vector<HistoryEntry> entries;
  // In the order they were set, which lets a test ask what followed a title or which one was last.
  std::vector<std::string> titles;
};
Recorded recorded(Harness& h) { return {readHistory(h.drives, 'C').entries, h.hc.terminal.titles}; }

// Whether `title` was set, and the usual title again after it.
bool titledThenUsual(const Recorded& r, const std::string& title) {
  // Only the first occurrence counts, and the title right after it must be the usual one. A job
  // title that is the last one set gives false, so a script needs another key after the job. The
  // test against end() must stay ahead of at + 1, which may not be formed from end().
  const auto at = std::find(r.titles.begin(), r.titles.end(), title);
  return at != r.titles.end() && at + 1 != r.titles.end() && (at + 1)->starts_with("FORMGEN - Data Drive C:");
}

TEST(JobRecord, EachJobOfTheMenusIsRecorded) {
  // Each script ends with x, the key after the job that brings the usual title back.
  const struct {
    const char* name;
    bool acmeAndBaker;  // else three W-2 of ACME TOOL COMPANY
    std::vector<KeyText> keys;
    const char* job;
    const char* form;
    // The range is what was asked for, not what was printed: the 1099-MISC run keeps records 1-3
    // though it printed no form. A range typed as 2/2 shrinks to record 2.
    const char* range;
    // What is counted depends on the job: forms for a Form Run, lines for the employer listing,
    // labels for the labels. The test pattern counts 1, though its title gives no number.
    int forms;
    JobEnding ending;
    // Without the FORMGEN prefix, which is put in front when the titles are searched.
    const char* title;
  } cases[] = {
      {"a Form Run",
       false,
       {kF3, "1", "1", "1", "x"},
       "Form Run",
       "W-2",
       "records 1-3",
       3,
       JobEnding::kComplete,
       "W-2: 3 forms printed"},
      {"a range of one",
       false,
       {kF3, "1", "1", "2", "2", "/", "2", kEnter, "x"},
       "Form Run",
       "W-2",
       "record 2",
       1,
       JobEnding::kComplete,
       "W-2: 1 form printed"},
      {"a Form Type the employer has none of",
       false,
       {kF3, "3", "1", "x"},
       "Form Run",
       "1099-MISC",
       "records 1-3",
       0,
       JobEnding::kNothingToPrint,
       "1099-MISC: nothing to print"},
      {"the W-3",
       false,
       {kF3, kF1, "1", "1", "x"},
       "W-3",
       "W-2",
       "records 1-3",
       1,
       JobEnding::kComplete,
       "W-3: 1 form printed"},
      {"the employer listing",
       false,
       {kF3, kF3, "1", "x"},
       "employer listing",
       "",
       "",
       1,
       JobEnding::kComplete,
       "employer listing: 1 line printed"},
      {"the test pattern",
       true,
       {kUp, kF5, kF3, kF4, "1", "x"},
       "test pattern",
       "",
       "",
       1,
       JobEnding::kComplete,
       "test pattern: printed"},
      {"the labels",
       true,
       {kUp, kF5, kF3, kF3, "2", "x"},
       "labels",
       "",
       "all employees",
       3,
       JobEnding::kComplete,
       "labels: 3 labels printed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    // The scripts depend on this data. With two employers the run opens on the last, BAKER, so
    // those scripts begin with Up to reach ACME.
    if (c.acmeAndBaker)
      writeAcmeAndBaker(h.dir);
    else
      writePrintFiles(h.dir, numberedW2s(3));
    for (const KeyText& k : c.keys) h.hc.keyboard.push(k);
    h.run();
    const Recorded r = recorded(h);
    // Must stop the case on failure, because entries[0] is used straight after.
    ASSERT_EQ(r.entries.size(), 1u);
    const HistoryEntry& e = r.entries[0];
    EXPECT_EQ(e.job, c.job);
    EXPECT_EQ(e.form, c.form);
    EXPECT_EQ(e.range, c.range);
    EXPECT_EQ(e.forms, c.forms);
    EXPECT_EQ(e.ending, c.ending);
    // The entry's byte count must agree with what the printer really received.
    EXPECT_EQ(e.bytes, static_cast<int64_t>(h.machine.printer.output.size()));
    EXPECT_EQ(e.destination, "");  // the recording printer names no destination
    EXPECT_FALSE(e.preview);
    // Leaves the full run, the range of one and the W-3, the cases that print for ACME as the one
    // employer on the disk.
    if (!c.acmeAndBaker && c.ending != JobEnding::kNothingToPrint && e.job != std::string("employer listing")) {
      EXPECT_EQ(e.employer, 1);
      EXPECT_EQ(e.employerName, "ACME TOOL COMPANY");
      EXPECT_EQ(e.federalId, "36-1234567");
    }
    EXPECT_TRUE(titledThenUsual(r, std::string("FORMGEN - ") + c.title)) << ::testing::PrintToString(r.titles);
  }
}

// A failed job is recorded with its reason, the failure shown as before; a
// preview as a preview; a history that cannot be written stops no job and is
// said on the message rows.
TEST(JobRecord, FailuresPreviewsAndAHistoryNotWritten) {
  {
    SCOPED_TRACE("printer failure");
    Harness h;
    writePrintFiles(h.dir, numberedW2s(3));
    FailingPrinter printer;
    // No key follows the last choice, so the failure message stays on the screen and the job's
    // title stays the last one set.
    h.keys({kF3, "1", "1", "1"});
    try {
      // Called directly because the Machine must carry the failing printer in place of the
      // harness's own. EndOfRun is caught so that the screen, history and titles can still be
      // examined.
      runFormgen(Machine{h.hc.console, h.drives, printer, h.machine.clock}, h.settings);
    } catch (const EndOfRun&) {}
    EXPECT_EQ(h.text(24, 2, 17), " PRINTER NOT ON! ");
    const Recorded r = recorded(h);
    ASSERT_EQ(r.entries.size(), 1u);
    EXPECT_EQ(r.entries[0].ending, JobEnding::kPrinterFailure);
    EXPECT_EQ(r.entries[0].note, "the printer command failed");
    // All three forms are counted although the job failed, so the title gives both the failure and
    // the count.
    EXPECT_EQ(r.titles.back(), "FORMGEN - W-2: printer failure, 3 forms printed");
  }
  {
    SCOPED_TRACE("Esc during the run");
    PrintFixture f;
    writePrintData(f, numberedW2s(3));
    f.keys({"1", "1", "x"});
    // Esc is met once the second of the three forms is done. The entry then tells where the run
    // stopped, after form 2, and the title how many forms came out, 2.
    f.keyboard.ahead[2] = kEsc;
    try {
      printForms(*f.session, 1);
    } catch (const EndOfRun&) {}
    const std::vector<HistoryEntry> entries = readHistory(f.drives, 'C').entries;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(endingText(entries[0]), "stopped by Esc after form 2");
    EXPECT_EQ(f.terminal.titles.back(), "FORMGEN - W-2: stopped by Esc, 2 forms printed");
  }
  {
    SCOPED_TRACE("preview");
    Harness h;
    writePrintFiles(h.dir, numberedW2s(3));
    // Set on the printer, not asked for by a key: the script is that of an ordinary Form Run, and
    // both entry and title must still say preview.
    h.machine.printer.preview = true;
    h.keys({kF3, "1", "1", "1", "x"});
    h.run();
    const Recorded r = recorded(h);
    ASSERT_EQ(r.entries.size(), 1u);
    EXPECT_TRUE(r.entries[0].preview);
    EXPECT_EQ(endingText(r.entries[0]), "preview, complete");
    EXPECT_TRUE(titledThenUsual(r, "FORMGEN - W-2: 3 forms printed (preview)"));
  }
  {
    SCOPED_TRACE("not written");
    Harness h;
    writePrintFiles(h.dir, numberedW2s(3));
    // A directory already holding the history's name keeps the file from being written, while the
    // rest of the data disk stays usable.
    std::filesystem::create_directory(h.dir / kHistoryName);
    h.keys({kF3, "1", "1", "1"});
    h.run();
    EXPECT_EQ(h.text(24, 2, 21), " HISTORY NOT WRITTEN ");
    // The job still reached the printer; only its entry was lost.
    EXPECT_EQ(h.machine.printer.jobs, 1);
    // The title keeps the job's own result and adds the history message after it.
    EXPECT_EQ(h.hc.terminal.titles.back(), "FORMGEN - W-2: 3 forms printed, HISTORY NOT WRITTEN");
    h.keys({kEnter, kF3});
    h.run();
    EXPECT_EQ(h.text(23, 2, 7), " PRINT ");  // the menu goes on after Enter
  }
}

// The 1096 names the Form Selection it printed for.
TEST(JobRecord, The1096KeepsItsFormSelection) {
  TransmittalFixture f;
  f.write({{fullEmployer("ACME WIDGETS"),
            {payee("ALLEN", "AL", 3, {{6, "5.00"}}), payee("BROWN", "BO", 5, {{6, "1.00"}})}}});
  // 5 is typed before 3, yet the entry below names 1099-MISC first, so the selection is not kept
  // in typing order.
  f.keys({"1", "5", "3", kF1});
  ASSERT_TRUE(f.run(print1096));
  const std::vector<HistoryEntry> entries = readHistory(f.drives, 'C').entries;
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].job, "1096");
  EXPECT_EQ(entries[0].selection, "1099-MISC 1099-INT");
  EXPECT_EQ(entries[0].range, "records 1-2");
  EXPECT_EQ(entries[0].forms, 2);
  EXPECT_EQ(entries[0].employerName, "ACME WIDGETS");
  EXPECT_EQ(f.terminal.titles.back(), "FORMGEN - 1096: 2 forms printed");
}

// The spooler's answer to a job keeps its request id in the entry.
TEST(JobRecord, ASpoolersRequestIdIsKept) {
  Harness h;
  writePrintFiles(h.dir, numberedW2s(2));
  // A real shell command: cat takes in the print data and discards it, and echo then plays the
  // spooler's answer. The entry must keep only LASER-12 from that answer, without the file count
  // behind it.
  auto spooler = printerTo("|cat >/dev/null; echo 'request id is LASER-12 (1 file(s))'", 5000);
  h.keys({kF3, "1", "1", "1", "x"});
  try {
    runFormgen(Machine{h.hc.console, h.drives, *spooler, h.machine.clock}, h.settings);
  } catch (const EndOfRun&) {}
  const Recorded r = recorded(h);
  ASSERT_EQ(r.entries.size(), 1u);
  EXPECT_EQ(r.entries[0].requestId, "LASER-12");
  // The destination is the command with its leading bar replaced by the word command.
  EXPECT_EQ(r.entries[0].destination, "command cat >/dev/null; echo 'request id is LASER-12 (1 file(s))'");
}

}  // namespace
}  // namespace formsmith::testing

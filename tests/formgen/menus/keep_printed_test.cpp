// The forms a Form Run or OTHER PRINTING F1 prints are kept as printed when
// the job ends, and a FORMSMTH.PRT that cannot be written never fails the job.
#include "formgen/menus/keep_printed.h"

#include <gtest/gtest.h>

#include "formgen/store/printed_forms.h"
#include "support/list_screen.h"
#include "support/print_data.h"

namespace formsmith::testing {
namespace keep_printed_test {

using namespace keys;

std::vector<std::string> keptNames(Harness& h) {
  std::vector<std::string> names;
  const PrintedForms p = PrintedForms::read(h.drives, 'C');
  for (const PrintedForm& f : p.forms())
    names.push_back(std::to_string(f.formType) + " " + trimField(fieldBytes(f.index(), recipient::kLastName)) + " " +
                    p.jobOf(f).job);
  return names;
}

TEST(KeepPrinted, AFormRunAndASingleFormAreKeptAsPrinted) {
  Harness h;
  writePrintFiles(h.dir, numberedW2s(3));
  h.keys({kF3, "1", "1", "2"});  // W-2, regular, a range
  h.type("2/3");
  h.keys({kEnter});
  h.run();
  ASSERT_EQ(h.machine.printer.jobs, 1);
  EXPECT_EQ(keptNames(h), (std::vector<std::string>{"1 PERSON0002 form run", "1 PERSON0003 form run"}));

  Harness single;
  writePrintFiles(single.dir, numberedW2s(3));
  single.keys({kF5, kDown, kF3, kF1, "1", "1"});  // the second recipient's form, regular
  single.run();
  ASSERT_EQ(single.machine.printer.jobs, 1);
  EXPECT_EQ(keptNames(single), (std::vector<std::string>{"1 PERSON0002 single form"}));
}

TEST(KeepPrinted, APreviewKeepsNothingAFailedJobWhatWentOut) {
  Harness preview;
  writePrintFiles(preview.dir, numberedW2s(2));
  preview.machine.printer.preview = true;
  preview.keys({kF3, "1", "1", "1"});
  preview.run();
  EXPECT_EQ(preview.machine.printer.jobs, 1);
  EXPECT_FALSE(preview.dir.exists(kPrintedFormsName));

  Harness failed;
  writePrintFiles(failed.dir, numberedW2s(2));
  FailingPrinter printer;  // fails as the job ends, its forms handed over
  failed.keys({kF3, "1", "1", "1", kEnter});
  try {
    runFormgen(Machine{failed.hc.console, failed.drives, printer, failed.machine.clock}, failed.settings);
  } catch (const EndOfRun&) {}
  EXPECT_EQ(keptNames(failed), (std::vector<std::string>{"1 PERSON0001 form run", "1 PERSON0002 form run"}));
}

TEST(KeepPrinted, AFileThatCannotBeWrittenIsToldAndTheJobStands) {
  Harness h;
  writePrintFiles(h.dir, numberedW2s(2));
  std::filesystem::create_directory(h.dir / kPrintedFormsName);  // nothing can be renamed over it
  h.keys({kF3, "1", "1", "1"});
  h.run();
  EXPECT_EQ(h.machine.printer.jobs, 1);
  EXPECT_GE(h.countSounds(kBeep), 1);
  ASSERT_FALSE(h.hc.terminal.titles.empty());
  EXPECT_NE(h.hc.terminal.titles.back().find("not kept for corrections"), std::string::npos);
  EXPECT_EQ(h.row(23).substr(0, 10), "  PRINT   ") << "the menu is back";
}

}  // namespace keep_printed_test
}  // namespace formsmith::testing

/*
 * Runs the whole program on scripted keys and checks the screen, sounds, settings and printer
 * output left by the two print menus and the Form Run prompts. A test writes its data files,
 * adjusts the settings, queues keys and runs; it then sees the screen as it stood when the keys
 * were used up. Where two moments of one path matter, a second Harness gets its own data and a
 * different script. Rows and columns count from 1, and entry n of a short list stands on row n +
 * 2, which is how marker rows translate to employers and recipients.
 */
#include <gtest/gtest.h>

#include "support/list_screen.h"
#include "support/print_data.h"

namespace formsmith::testing {
namespace {

using namespace keys;

// Rows 23 to 25 at their full width of 80, so a leftover from the legend beneath would show as a
// difference.
const char* kPrintRows[] = {
    "  PRINT   <F1> FORM W3        <F4> SUMMARIES       <2> W-2P  <6> 1099-R         ",
    "  MODE    <F2> FORM 1096      <F5> OTHER PRINTING  <3> MISC  <7> 1099-B         ",
    "          <F3> EMPLOYER LISTS <ESC> EXIT           <4> DIV   <8> 1099-S         ",
};
const char* kEmployerLegend23 = " <F1> ADD EMPLOYER   <F5> EMPLOYEE SCREEN          <2> W-2P  <6> 1099-R         ";

// Reverse means the two configured colours swapped, so the check follows the settings and not
// fixed colour numbers.
void expectReverse(Harness& h, int row, int col) {
  EXPECT_EQ(h.video().at(row, col).fg, h.settings.backgroundColor) << row << "," << col;
  EXPECT_EQ(h.video().at(row, col).bg, h.settings.foregroundColor) << row << "," << col;
}
void expectNormal(Harness& h, int row, int col) {
  EXPECT_EQ(h.video().at(row, col).fg, h.settings.foregroundColor) << row << "," << col;
  EXPECT_EQ(h.video().at(row, col).bg, h.settings.backgroundColor) << row << "," << col;
}

// Names are padded to three digits so that a search for NAME001 cannot also match a longer number
// such as NAME010. The amount follows the number: person 2 has 2.00 in field 8.
std::vector<Recipient> people(int n, int formType = 3) {
  std::vector<Recipient> v;
  for (int i = 1; i <= n; ++i) {
    char last[24];
    std::snprintf(last, sizeof last, "NAME%03d", i);
    v.push_back({"A", last, "S", "C", "9", formType, formRecord(formType, {{8, std::to_string(i) + ".00"}})});
  }
  return v;
}

TEST(PrintMenu, RowsColoursAndEscBackToTheLegend) {
  Harness h;
  h.writeNumberedEmployers(3);
  h.keys({kF3});
  h.run();
  for (int r = 0; r < 3; ++r) EXPECT_EQ(h.row(23 + r), kPrintRows[r]);
  // These are edge cells: PRINT with its blanks fills columns 2 to 8 of row 23, and the F5 item
  // fills columns 31 to 49 of row 24.
  for (int c : {2, 8, 31, 49}) expectNormal(h, c <= 8 ? 23 : 24, c);
  expectNormal(h, 24, 2);
  // The cells just outside those stretches, 1 and 9, 30 and 50, must already be reversed.
  for (int c : {1, 9, 30, 50, 80}) expectReverse(h, 24, c);
  expectReverse(h, 25, 1);
  EXPECT_EQ(h.countSounds(kBeep), 0);

  Harness back;
  back.writeNumberedEmployers(3);
  // F1, F2 and F4 start their jobs, whose first Esc ends them on the menu.
  back.keys({kF3, kUp, kF1, kEsc, kF2, kEsc, kF4, kEsc, "x", kEsc});
  back.run();
  EXPECT_EQ(back.row(23), kEmployerLegend23);
  expectReverse(back, 23, 2);
  EXPECT_EQ(markerRow(back), 4);          // employer 2 after the move in the menu
  EXPECT_EQ(back.countSounds(kBeep), 0);  // keys without a job are ignored silently
  EXPECT_EQ(back.machine.printer.jobs, 0);
}

TEST(PrintMenu, F5MarksRecipient1AndEscReturnsToThePrintMenu) {
  Harness h;
  writePrintFiles(h.dir, people(25));
  h.keys({kF3, kF5});
  h.run();
  EXPECT_EQ(markerRow(h), 3);
  EXPECT_EQ(shownNumber(h, 3), "1");
  EXPECT_EQ(h.text(23, 2, 16), " OTHER PRINTING ");
  EXPECT_EQ(h.text(1, 1, 24), " REC  EMPLOYEE/RECIPIENT");
  EXPECT_EQ(h.text(22, 1, 44), " Scroll: \x18\x19 <Pg Up/Dn>      Active Emp/Recp:");
  EXPECT_EQ(h.text(23, 29, 16), "Active Company: ");
  EXPECT_EQ(h.text(23, 46, 17), "ACME TOOL COMPANY");
  EXPECT_EQ(h.row(24), " <F1> ACTIVE EMPLOYEE FORM  <F3> LABELS     <H> HORZ:  0      <V> VERT:  0      ");
  EXPECT_EQ(h.row(25), " <F2> EMPLOYEE LISTS        <F4> W-2 TEST   <L> LASER VERT:  0       <ESC> EXIT ");
  EXPECT_EQ(h.text(24, 45, 10), "<H> HORZ: ");
  EXPECT_EQ(h.text(24, 63, 10), "<V> VERT: ");
  EXPECT_EQ(h.text(25, 61, 2), " 0");
  EXPECT_EQ(h.text(25, 68, 13), "  <ESC> EXIT ");
  expectNormal(h, 23, 2);
  expectReverse(h, 23, 18);

  Harness back;
  writePrintFiles(back.dir, people(25));
  // Down moves among the recipients only; back on the PRINT menu the marker is on employer 1 at
  // row 3.
  back.keys({kF3, kF5, kDown, kEsc});
  back.run();
  EXPECT_EQ(back.row(23), kPrintRows[0]);
  EXPECT_EQ(back.text(1, 1, 20), " REC  EMPLOYER/PAYEE");
  EXPECT_EQ(markerRow(back), 3);
}

TEST(OtherPrinting, FromTheRecipientScreenEscKeepsTheCurrentRecipient) {
  Harness h;
  writePrintFiles(h.dir, people(9));
  // Six Downs lead from recipient 1 to 7. In the menu, Up and Down cancel out, so Esc must come
  // back to 7.
  h.keys({kF5, kDown, kDown, kDown, kDown, kDown, kDown, kF3, kUp, kDown, kEsc});
  h.run();
  EXPECT_EQ(markerRow(h), 9);  // recipient 7
  EXPECT_EQ(h.text(23, 1, 23), " <F2> EDIT EMPLOYEE REC");
  EXPECT_EQ(h.text(24, 1, 20), " <F3> OTHER PRINTING");
  EXPECT_EQ(h.text(23, 46, 17), "ACME TOOL COMPANY");  // the status value the legend wrote over
}

TEST(OtherPrinting, F1WithNoRecipientBeepsAndPrintsNothing) {
  Harness h;
  writePrintFiles(h.dir, {});
  h.keys({kF3, kF5, kF1});
  h.run();
  EXPECT_EQ(h.countSounds(kBeep), 1);
  EXPECT_EQ(h.machine.printer.jobs, 0);
}

TEST(OtherPrinting, F1PrintsTheCurrentRecipientsFormAlone) {
  Harness h;
  auto v = people(3, 5);
  writePrintFiles(h.dir, v);
  h.keys({kF5, kDown, kF3, kF1, "1"});
  h.run();
  EXPECT_EQ(h.machine.printer.jobs, 1);
  const std::string& out = h.machine.printer.output;
  EXPECT_NE(out.find("A NAME002"), std::string::npos);
  // Neighbours on both sides are ruled out, so a job that began too early or ran on too far would
  // be caught.
  EXPECT_EQ(out.find("NAME001"), std::string::npos);
  EXPECT_EQ(out.find("NAME003"), std::string::npos);
  EXPECT_EQ(h.text(23, 2, 16), " OTHER PRINTING ");  // the menu drawn again
  EXPECT_EQ(h.text(24, 2, 26), "<F1> ACTIVE EMPLOYEE FORM ");
}

struct OffsetCase {
  const char* name;
  KeyText key;
  int16_t start;
  // Keys typed over the offered text. A 3 on +0 replaces only the sign and leaves 30, while 0 and
  // 3 make 03, which is 3. The scripts without Enter must store their value too.
  std::vector<KeyText> typed;
  // Text that is no number stores 0, not the old value: x typed over +7 ends as 0.
  int16_t stored;
  std::string offered;  // the field's text when the edit starts
};

TEST(OtherPrinting, OffsetEdits) {
  // clang-format off
  const OffsetCase cases[] = {
      {"H overtype 3", "h", 0, {"3", kEnter}, 30, "+0"},
      {"H 0 then 3 fills the field", "H", 0, {"0", "3"}, 3, "+0"},
      {"H minus 2", "h", 0, {"-", "2"}, -2, "+0"},
      {"L -50 kept", "L", -50, {kEnter}, -50, "-50"},
      {"V 5 to 12", "v", 5, {"+", "1", "2"}, 12, "+5"},
      {"V not a number", "V", 7, {"x", kEnter}, 0, "+7"},
  };
  // clang-format on
  for (const OffsetCase& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    writePrintFiles(h.dir, people(2));
    // Only the offset under test gets the start value; the other two stay 0. Either case of the
    // letter selects the field.
    h.settings.horizontalOffset = c.key == "h" || c.key == "H" ? c.start : 0;
    h.settings.verticalOffset = c.key == "v" || c.key == "V" ? c.start : 0;
    h.settings.laserVerticalOffset = c.key == "l" || c.key == "L" ? c.start : 0;
    // This run stops as the edit opens, to read the offered text before a key changes it; the
    // other run types the whole edit. Both start from the same settings.
    Harness offered;
    writePrintFiles(offered.dir, people(2));
    offered.settings = h.settings;
    offered.keys({kF5, kF3, c.key});
    offered.run();
    const bool horizontal = c.key == "h" || c.key == "H", vertical = c.key == "v" || c.key == "V";
    // Each field begins right behind its label: the horizontal label fills columns 45 to 54 of row
    // 24, so its field starts at 55.
    const int row = horizontal || vertical ? 24 : 25, col = horizontal ? 55 : vertical ? 73 : 61;
    // The first cell shows the edit cursor.
    EXPECT_EQ(offered.text(row, col + 1, static_cast<int>(c.offered.size()) - 1), c.offered.substr(1));

    h.keys({kF5, kF3, c.key});
    for (const KeyText& k : c.typed) h.keys({k});
    h.run();
    const int16_t stored = horizontal ? h.settings.horizontalOffset
                           : vertical ? h.settings.verticalOffset
                                      : h.settings.laserVerticalOffset;
    EXPECT_EQ(stored, c.stored);
  }
}

struct RangeCase {
  const char* name;
  std::string typed;
  int beeps;
  bool headingAgain;       // the W-2 question shown again
  std::string printed;     // control numbers printed, in order
  bool menuAgain = false;  // the run ended (printing or not) and the PRINT menu is back
};

// With four W-2 on the disk, 2/999 is cut to records 2 to 4 and prints, while 7/9 starts beyond
// the last record, beeps and ends the run. 5/3 and a lone 3 ask for the range again, the latter
// silently, and 0/3 goes back to the W-2 question.
TEST(PrintForms, RangeEntry) {
  const RangeCase cases[] = {
      {"first above last", "5/3", 1, false, ""},
      {"first below 1", "0/3", 1, true, ""},
      {"no slash", "3", 0, false, ""},
      {"last beyond the count", "2/999", 0, false, "R0002 R0003 R0004", true},
      {"first beyond the count", "7/9", 1, false, "", true},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    writePrintFiles(h.dir, numberedW2s(4));
    h.keys({kF3, "1", "1", "2"});
    h.type(c.typed);
    h.keys({kEnter});
    h.run();
    EXPECT_EQ(h.countSounds(kBeep), c.beeps);
    std::string printed;
    const std::string& out = h.machine.printer.output;
    // Finds each control number by the five blanks before it, which at + 5 skips to take the five
    // characters of, say, R0002.
    for (size_t at = out.find("     R0"); at != std::string::npos; at = out.find("     R0", at + 1))
      printed += (printed.empty() ? "" : " ") + out.substr(at + 5, 5);
    EXPECT_EQ(printed, c.printed);
    if (!c.menuAgain) {
      EXPECT_EQ(h.text(25, 2, c.headingAgain ? 33 : 40),
                c.headingAgain ? "<1> REGULAR W2  <2> CONDENSED W2 " : "ENTER RANGE:(First Record/Last Record): ");
    } else {
      EXPECT_EQ(h.row(23), kPrintRows[0]);  // the PRINT menu drawn again
    }
  }
}

TEST(PrintForms, HeadingQuestionAndDigit7) {
  Harness h;
  writePrintFiles(h.dir, people(2, 7));
  h.settings.laserFlag = "N";
  h.keys({kF3, "7"});
  h.run();
  EXPECT_EQ(h.text(24, 2, 23), " PRINT: FORM 1099-B    ");
  expectNormal(h, 24, 2);
  EXPECT_EQ(h.text(25, 2, 48), "<1> ALL EMPLOYEES  <2> RECORD RANGE  <ESC> EXIT ");

  Harness run;
  writePrintFiles(run.dir, people(2, 7));
  // One 1 after the form's digit is enough to print, so the 1099-B has no heading question even
  // with the Laser Flag left as it was.
  run.keys({kF3, "7", "1"});
  run.run();
  EXPECT_EQ(run.machine.printer.jobs, 1);
  EXPECT_NE(run.machine.printer.output.find("A NAME002"), std::string::npos);
  EXPECT_EQ(run.row(23), kPrintRows[0]);

  Harness noLaser;  // nor for the W-2 with the Laser Flag "N"
  writePrintFiles(noLaser.dir, numberedW2s(1));
  noLaser.settings.laserFlag = "N";
  noLaser.keys({kF3, "1"});
  noLaser.run();
  EXPECT_EQ(noLaser.text(25, 2, 17), "<1> ALL EMPLOYEES");

  Harness w2p;  // no W-2 question for the W-2P
  writePrintFiles(w2p.dir, people(1, 2));
  w2p.keys({kF3, "2"});
  w2p.run();
  EXPECT_EQ(w2p.text(25, 2, 17), "<1> ALL EMPLOYEES");
}

// A printer whose command fails when the job closes.
TEST(PrintForms, APrinterFaultShowsTheMessageAndTheEmployerScreenComesBack) {
  // The same fault twice: without Enter the message must outlast the x, and with Enter the
  // employer screen must return.
  for (bool enter : {false, true}) {
    Harness h;
    writePrintFiles(h.dir, numberedW2s(3));
    FailingPrinter printer;
    h.keys({kF3, "1", "1", "1", "x"});
    if (enter) h.keys({kEnter});
    try {
      runFormgen(Machine{h.hc.console, h.drives, printer, h.machine.clock}, h.settings);
    } catch (const EndOfRun&) {}
    if (!enter) {
      EXPECT_EQ(h.text(24, 2, 17), " PRINTER NOT ON! ");  // "x" does not end the message
      continue;
    }
    EXPECT_EQ(h.row(23), kEmployerLegend23);
    EXPECT_EQ(h.text(3, 7, 17), "ACME TOOL COMPANY");
    // Three recipients of 108 bytes make 324, so the failed job neither added nor dropped a
    // record.
    EXPECT_EQ(h.dir.read("ER1.90").size(), 3u * 108);
  }
}

}  // namespace
}  // namespace formsmith::testing

// The W-3 and 1096 transmittals: range choice, Form Selection, the accumulation,
// the printed forms against golden bytes, and the control number written back.
#include <gtest/gtest.h>

#include "formgen/store/employer_record.h"

#include "formgen/menus/form_selection.h"
#include "formgen/menus/print_menus.h"
#include "formgen/menus/print_prompts.h"
#include "formgen/print/number_pictures.h"
#include "formgen/print/transmittals.h"
#include "support/cut_everywhere.h"
#include "support/transmittal_fixture.h"

namespace formsmith::testing {
namespace {

// Two W-2 recipients with a 1099-INT between them, which the W-3 passes over.
EmployerData acmeWithW2s(const std::string& kind = "5", const std::string& control = "0041") {
  return {fullEmployer("ACME WIDGETS", "12-3456789", kind, control),
          {payee("ADAMS", "JOHN", 1,
                 {{6, "A-1"},
                  {8, "100.00"},
                  {10, "1200.50"},
                  {11, "25000.00"},
                  {12, "1912.50"},
                  {13, "25000.00"},
                  {16, "500.00"},
                  {17, ".25"},
                  {19, "40.00"},
                  {22, "12.50"}}),
           payee("BAKER", "ANN", 5, {{6, "99.00"}}, "987-65-4321"),
           payee("COLE", "MARY", 1,
                 {{8, "50.50"},
                  {10, "800.00"},
                  {11, "15000.00"},
                  {12, "1147.50"},
                  {13, "15000.00"},
                  {14, "20.00"},
                  {15, "300.00"},
                  {17, ".25"}})}};
}

TEST(NumberPictures, TotalTextsAndPictures) {
  // clang-format off
  const std::pair<int64_t, const char*> totals[] = {
      {123450, "      1234.50"}, {123400, "      1234.00"}, {50, "          .50"}, {0, ""},
      // Negative sums keep their sign; a text too long is printed whole after "%".
      {-1250, "       -12.50"}, {-50, "         -.50"}, {999999999999, "9999999999.99"},
      {1234567890123, "%12345678901.23"}};
  // clang-format on
  for (auto [cents, text] : totals) EXPECT_EQ(transmittalTotalText(cents), text) << cents;

  EXPECT_EQ(amountPicture(50, 13), "         0.50");
  EXPECT_EQ(amountPicture(0, 13), "         0.00");
  EXPECT_EQ(amountPicture(-123456, 13), "     -1234.56");
  EXPECT_EQ(amountPicture(1975, 11), "      19.75");
  EXPECT_EQ(amountPicture(1099999999989, 13), "%10999999999.89");
  EXPECT_EQ(amountPicture(-99999999999, 13), "-999999999.99");
  EXPECT_EQ(amountPicture(-999999999999, 13), "%-9999999999.99");
  EXPECT_EQ(countPicture(2, 4), "   2");
  EXPECT_EQ(countPicture(12345, 4), "%12345");
}

TEST(ControlNumber, AdvancedAfterAW3) {
  const std::pair<const char*, const char*> cases[] = {
      {"0041   ", "42"}, {"7      ", "8"}, {"12.5   ", "13.5"}, {"-5     ", "-4"}, {"41A    ", "42"}};
  for (auto [stored, next] : cases) EXPECT_EQ(controlNumberAfterW3(stored), std::optional<std::string>(next)) << stored;
  // Left alone: a value of 0, and a number the 7 characters could only hold cut.
  for (const char* stored : {"0000   ", "       ", "ABC    ", "9999999"})
    EXPECT_EQ(controlNumberAfterW3(stored), std::nullopt) << stored;
}

TEST(W3, ForW2PrintsTheTotalsAndAdvancesTheControlNumber) {
  TransmittalFixture f;
  f.write({acmeWithW2s()});
  f.keys({"1", "1"});
  ASSERT_TRUE(f.run(printW3));
  expectGolden(f.printed(), "w3_w2.txt");
  EXPECT_EQ(f.machine.printer.jobs, 1);
  EXPECT_EQ(f.employerOnDisk(1, 150, 7), "42     ");
  EXPECT_EQ(f.session->employer.record.bytes().substr(150, 7), "42     ");
  // The job ends on the PRINT menu.
  EXPECT_EQ(f.session->screen.video.text(23, 2, 7), " PRINT ");
}

// A preview prints the same bytes and spends nothing: twice, and the number
// stays for the W-3 on paper.
TEST(W3, APreviewKeepsTheControlNumber) {
  TransmittalFixture f;
  f.write({acmeWithW2s()});
  f.machine.printer.preview = true;
  for (int job = 1; job <= 2; ++job) {
    f.keys({"1", "1"});
    ASSERT_TRUE(f.run(printW3));
  }
  EXPECT_EQ(f.machine.printer.jobs, 2);
  EXPECT_EQ(f.employerOnDisk(1, 150, 7), "0041   ");
  EXPECT_EQ(f.session->employer.record.bytes().substr(150, 7), "0041   ");
  expectGolden(f.printed().substr(0, f.printed().size() / 2), "w3_w2.txt");
}

TEST(W3, ForW2PWithAHorizontalOffsetAndKindOfPayer2) {
  TransmittalFixture f;
  f.settings.horizontalOffset = 3;
  EmployerData e{fullEmployer("PENSIONS INC", "12-3456789", "2", "7"),
                 {payee("DOE", "JANE", 2, {{8, "30.00"}, {10, "12000.00"}, {11, "11000.00"}, {12, "1500.00"}}),
                  payee("ROE", "RICHARD", 2, {{10, "500.25"}, {11, "500.25"}, {12, "49.75"}})}};
  f.write({e});
  f.keys({"x", "2", "1"});
  ASSERT_TRUE(f.run(printW3));
  expectGolden(f.printed(), "w3_w2p_offset3.txt");
  EXPECT_EQ(f.employerOnDisk(1, 150, 7), "8      ");
}

TEST(W3, KindOfPayerMarks) {
  // Kinds 1-3 on line 3 at H+18+5 x kind, 4-6 on line 5 at H+3+5 x kind; 0 and 7 none.
  const struct {
    const char* kind;
    int line, col;
  } cases[] = {{"1", 3, 23}, {"3", 3, 33}, {"4", 5, 23}, {"5", 5, 28}, {"6", 5, 33}, {"0", 0, 0}, {"7", 0, 0}};
  for (const auto& c : cases) {
    TransmittalFixture f;
    f.write({acmeWithW2s(c.kind)});
    f.keys({"1", "1"});
    ASSERT_TRUE(f.run(printW3));
    const std::string out = readablePrint(f.printed());
    std::vector<std::string> lines;
    for (size_t p = 0, q; (q = out.find('\n', p)) != std::string::npos; p = q + 1)
      lines.push_back(out.substr(p, q - p));
    ASSERT_GE(lines.size(), 5u);
    for (int l : {3, 5}) {
      const std::string& line = lines[l - 1];
      const size_t x = line.find('X');
      if (l == c.line)
        EXPECT_EQ(x, static_cast<size_t>(c.col - 1)) << c.kind;
      else
        EXPECT_EQ(x, std::string::npos) << c.kind << " line " << l;
      // The State identification number follows at H+46 either way.
      EXPECT_EQ(line.substr(45, 10), "IL-5550123") << c.kind;
    }
  }
}

TEST(W3, ARangeWithoutAW2PrintsNothingAndKeepsTheControlNumber) {
  TransmittalFixture f;
  f.write({acmeWithW2s()});
  f.keys({"1", "2"});
  f.keyboard.script.pushText("2/2");
  f.keys({keys::kEnter});
  ASSERT_TRUE(f.run(printW3));
  EXPECT_EQ(f.printed(), "");
  EXPECT_EQ(f.machine.printer.jobs, 0);
  EXPECT_EQ(f.employerOnDisk(1, 150, 7), "0041   ");
}

TEST(W3, AControlNumberOfZeroStaysAsItIs) {
  TransmittalFixture f;
  f.write({acmeWithW2s("5", "0")});
  f.keys({"1", "1"});
  ASSERT_TRUE(f.run(printW3));
  EXPECT_NE(f.printed(), "");
  EXPECT_EQ(f.employerOnDisk(1, 150, 7), "0      ");
}

// A control number with no room to grow is kept, and the operator is told so
// before the PRINT menu comes back.
TEST(W3, AControlNumberAtItsLastSaysSo) {
  TransmittalFixture f;
  f.write({acmeWithW2s("5", "9999999")});
  f.keys({"1", "1", keys::kEnter});
  ASSERT_TRUE(f.run(printW3));
  EXPECT_NE(f.printed(), "");
  EXPECT_EQ(f.employerOnDisk(1, 150, 7), "9999999");
  EXPECT_EQ(f.countSounds(kBeep), 1);
  EXPECT_EQ(f.session->screen.video.text(23, 2, 7), " PRINT ");

  TransmittalFixture shown;  // the message, with Enter not yet typed
  shown.write({acmeWithW2s("5", "9999999")});
  shown.keys({"1", "1"});
  EXPECT_FALSE(shown.run(printW3));
  EXPECT_EQ(shown.session->screen.video.text(24, 2, 40), " CONTROL NUMBER 9999999 CANNOT ADVANCE  ");
  EXPECT_EQ(shown.session->screen.video.text(25, 2, 28), " Press <ENTER> to Continue! ");
}

TEST(W3, EscAtThePromptsPrintsNothing) {
  for (auto script : {std::vector<keys::KeyText>{keys::kEsc}, std::vector<keys::KeyText>{"1", keys::kEsc}}) {
    TransmittalFixture f;
    f.write({acmeWithW2s()});
    for (const auto& k : script) f.keys({k});
    ASSERT_TRUE(f.run(printW3));
    EXPECT_EQ(f.printed(), "");
    EXPECT_EQ(f.session->screen.video.text(23, 2, 7), " PRINT ");
    EXPECT_EQ(f.employerOnDisk(1, 150, 7), "0041   ");
  }
}

// A printer that takes its time: it is handed each form at the next Pause Check
// (not at once, as a file is), and the operator's Esc arrives while it takes one.
class SlowPrinter : public PrinterPort {
 public:
  explicit SlowPrinter(TypeAheadKeyboard& k) : keyboard(k) {}
  void open() override { ++opens; }
  void write(std::string_view b) override {
    out.append(b);
    if (escWhileTaking) keyboard.ahead[keyboard.looks + 1] = keys::kEsc;
  }
  void close() override {}
  TypeAheadKeyboard& keyboard;
  bool escWhileTaking = false;
  int opens = 0;
  std::string out;
};

struct SlowPrinterFixture : TransmittalFixture {
  SlowPrinter port{keyboard};
  SlowPrinterFixture() { session = std::make_unique<Session>(Machine{console, drives, port, machine.clock}, settings); }
};

// A W-3 whose totals would not be those of its statements is not printed: Esc
// during the pass prints nothing, and the control number stays for the W-3 that
// is printed whole.
TEST(W3, EscDuringThePassPrintsNothingAndKeepsTheControlNumber) {
  SlowPrinterFixture f;
  EmployerData e = acmeWithW2s();
  e.recipients.push_back(payee("DAVIS", "LEE", 1, {{11, "1000.00"}}));
  f.write({e});
  f.keyboard.ahead[2] = keys::kEsc;  // at the second W-2's Pause Check
  f.keys({"1", "1"});
  ASSERT_TRUE(f.run(printW3));
  EXPECT_EQ(f.port.opens, 0);
  EXPECT_EQ(f.port.out, "");
  EXPECT_EQ(f.employerOnDisk(1, 150, 7), "0041   ");
  EXPECT_EQ(f.session->employer.record.bytes().substr(150, 7), "0041   ");
  // Back on the PRINT menu.
  EXPECT_EQ(f.session->screen.video.text(23, 9, 15), "  <F1> FORM W3 ");
  EXPECT_EQ(f.session->screen.video.text(25, 2, 20), std::string(9, ' ') + "<F3> EMPLOY");
}

TEST(W3, TheStatusRowsDuringThePass) {
  TransmittalFixture f;
  f.write({acmeWithW2s()});
  showPrintMenu(f.session->screen);
  // A key other than Esc at the first Pause Check pauses the pass; the script
  // ends while the pause waits for Enter.
  f.keyboard.ahead[1] = "x";
  f.keys({"1", "1"});
  EXPECT_FALSE(f.run(printW3));
  EXPECT_EQ(f.session->screen.video.text(25, 2, 17), " PROCESSING FORM ");
  EXPECT_EQ(f.session->screen.video.text(23, 2, 9), " PAUSING ");
  EXPECT_EQ(f.session->screen.video.text(24, 2, 31), " PRINT: W-3 for FORM W-2       ");
  const Cell& heading = f.session->screen.video.at(24, 2);
  EXPECT_EQ(ColourPair(heading.fg, heading.bg), normalColours(f.settings));
  EXPECT_EQ(f.countSounds(kBeep), 1);
  EXPECT_EQ(f.machine.printer.jobs, 0);
}

// The 1096 employer: a 1099-MISC and a 1098 that are not chosen, two 1099-INT and
// a 1099-R.
EmployerData payerWith1099s(const std::string& fedId) {
  return {fullEmployer("FIRST BANK", fedId),
          {payee("ALLEN", "AL", 3, {{6, "5.00"}, {8, "700.00"}}),
           payee("BROWN", "BO", 5, {{6, "120.40"}, {7, "3.00"}, {8, "10.10"}, {9, "12.00"}}),
           payee("CLARK", "CY", 6, {{6, "150.00"}, {8, "1500.00"}, {9, "1000.00"}}),
           payee("DUNN", "DI", 5, {{6, "79.60"}, {8, ".90"}, {9, "8.00"}}), payee("EVANS", "EV", 9, {{6, "900.00"}})}};
}

TEST(Form1096, OnePerChosenTypeWithItsOwnTotalsCountAndBox) {
  TransmittalFixture f;
  f.write({payerWith1099s("123-45-6789")});
  f.session->lastCommandKey = keys::kF2;
  f.keys({"1", "5", "6", keys::kF1});
  ASSERT_TRUE(f.run(print1096));
  expectGolden(f.printed(), "1096_int_r.txt");
  EXPECT_EQ(f.machine.printer.jobs, 1);
  // The key labels are reset and the employer record is untouched.
  EXPECT_EQ(f.session->screen.video.text(22, 62, 3), "<5>");
  EXPECT_EQ(f.session->screen.video.at(22, 62).bg, reverseColours(f.settings).background);
  EXPECT_EQ(f.employerOnDisk(1, 150, 7), "0041   ");
}

TEST(Form1096, IdentificationNumberPlaces) {
  const std::pair<const char*, int> cases[] = {{"123-45-6789", 22}, {"12-3456789", 7}, {" ", 7}};
  for (auto [id, col] : cases) {
    TransmittalFixture f;
    f.write({payerWith1099s(id)});
    f.keys({"1", "9", keys::kF1});
    ASSERT_TRUE(f.run(print1096));
    const std::string out = readablePrint(f.printed());
    size_t p = 0;
    for (int l = 1; l < 18; ++l) p = out.find('\n', p) + 1;
    const std::string line18 = out.substr(p, out.find('\n', p) - p);
    const std::string stored = (std::string(id) + std::string(12, ' ')).substr(0, 12);
    EXPECT_EQ(line18.substr(0, col - 1), std::string(col - 1, ' ')) << id;
    EXPECT_EQ(line18.substr(col - 1, 12), stored) << id;
    // The 1098 has no federal tax: only the count and the total reported follow.
    EXPECT_EQ(line18.substr(37), "   1" + std::string(19, ' ') + "       900.00") << id;
  }
}

// Esc during the pass of one 1096 prints nothing of it and adds up no further
// one; a 1096 printed whole before it stays printed. The Esc arrives while the
// slow printer takes the 1099-INT's 1096, handed over at the 1099-R pass's
// first Pause Check.
TEST(Form1096, EscDuringThePassPrintsNothingOfThatForm) {
  for (bool first : {true, false}) {
    SCOPED_TRACE(first ? "Esc in the first pass" : "Esc in the second pass");
    SlowPrinterFixture f;
    f.write({payerWith1099s("12-3456789")});
    if (first)
      f.keyboard.ahead[1] = keys::kEsc;  // at the first 1099-INT
    else
      f.port.escWhileTaking = true;
    f.keys({"1", "5", "6", keys::kF1});
    ASSERT_TRUE(f.run(print1096));
    const std::string out = readablePrint(f.port.out);
    EXPECT_EQ(out.find("1500.00"), std::string::npos) << out;  // no 1099-R 1096
    if (first) {
      EXPECT_EQ(f.port.out, "");
      EXPECT_EQ(f.port.opens, 0);
    } else {
      // The 1099-INT's whole, as it prints when chosen alone.
      TransmittalFixture alone;
      alone.write({payerWith1099s("12-3456789")});
      alone.keys({"1", "5", keys::kF1});
      ASSERT_TRUE(alone.run(print1096));
      EXPECT_EQ(f.port.out, alone.printed());
    }
    EXPECT_EQ(f.employerOnDisk(1, 150, 7), "0041   ");
  }
}

TEST(Form1096, NoTypeChosenOrNoRecipientsPrintsNothing) {
  {
    TransmittalFixture f;
    f.write({payerWith1099s("12-3456789")});
    f.keys({"1", "3", "3", keys::kF1});
    ASSERT_TRUE(f.run(print1096));
    EXPECT_EQ(f.machine.printer.jobs, 0);
  }
  {
    TransmittalFixture f;
    f.write({{fullEmployer("EMPTY CO"), {}}});
    f.keys({"1", "5", keys::kF1});
    ASSERT_TRUE(f.run(print1096));
    EXPECT_EQ(f.machine.printer.jobs, 0);
    EXPECT_EQ(f.session->screen.video.text(22, 62, 3), "<5>");
  }
}

TEST(RangeChoice, TypedRanges) {
  const struct {
    std::vector<keys::KeyText> keys;
    std::optional<PrintRange> range;
    int beeps, headings;
  } cases[] = {
      {{"1"}, PrintRange{1, 12}, 0, 1},
      {{"2", "3", "/", "2", "0", "0", keys::kEnter}, PrintRange{3, 12}, 0, 1},
      {{"2", "2", ".", "6", "/", "4", ".", "4", keys::kEnter}, PrintRange{3, 4}, 0, 1},
      // No slash asks again silently; first above last beeps and asks again.
      {{"2", "7", keys::kEnter, "1", "/", "2", keys::kEnter}, PrintRange{1, 2}, 0, 1},
      {{"2", "5", "/", "3", keys::kEnter, "5", "/", "5", keys::kEnter}, PrintRange{5, 5}, 1, 1},
      // Below 1 beeps and starts again from the job's heading.
      {{"2", "0", "/", "5", keys::kEnter, "1"}, PrintRange{1, 12}, 1, 2},
      {{"2", keys::kEnter, "1"}, PrintRange{1, 12}, 1, 2},
      {{"x", keys::kEsc}, std::nullopt, 0, 1},
  };
  for (const auto& c : cases) {
    TransmittalFixture f;
    EmployerData e{fullEmployer("ACME"), {}};
    for (int i = 0; i < 12; ++i) e.recipients.push_back(payee("R" + std::to_string(10 + i), "X", 5, {}));
    f.write({e});
    for (const auto& k : c.keys) f.keys({k});
    int headings = 0;
    std::optional<PrintRange> got;
    ASSERT_TRUE(f.run([&](Session& session) { got = chooseRange(session, [&] { ++headings; }); }));
    const std::string name = ::testing::PrintToString(c.keys);
    ASSERT_EQ(got.has_value(), c.range.has_value()) << name;
    if (got) {
      EXPECT_EQ(std::make_pair(got->first, got->last), std::make_pair(c.range->first, c.range->last)) << name;
    }
    EXPECT_EQ(f.countSounds(kBeep), c.beeps) << name;
    EXPECT_EQ(headings, c.headings) << name;
  }
}

TEST(FormSelection, KeyLabelsShowTheChoice) {
  // Pressing 3 shows its label in the normal colours; pressing it again puts it
  // back in the reverse colours and leaves Form Type 3 unchosen.
  const struct {
    std::vector<keys::KeyText> keys;
    bool chosen;
  } cases[] = {{{}, false}, {{"3"}, true}, {{"3", "3"}, false}, {{"3", "x", "3", "3"}, true}};
  for (const auto& c : cases) {
    TransmittalFixture f;
    f.write({acmeWithW2s()});
    showPrintMenu(f.session->screen);
    for (const auto& k : c.keys) f.keys({k});
    // Still waiting for F1.
    FormMarks marks;
    EXPECT_FALSE(f.run([&](Session& session) { formSelection(session.screen, marks, true); }));
    const ColourPair want = c.chosen ? normalColours(f.settings) : reverseColours(f.settings);
    const std::string name = ::testing::PrintToString(c.keys);
    EXPECT_EQ(f.session->screen.video.text(24, 52, 8), "<3> MISC") << name;
    for (int col = 52; col <= 54; ++col) {
      const Cell& cell = f.session->screen.video.at(24, col);
      EXPECT_EQ(ColourPair(cell.fg, cell.bg), want) << name << " col " << col;
    }
    // The rest of the label and the other labels keep the menu's colours.
    const Cell& misc = f.session->screen.video.at(24, 56);
    EXPECT_EQ(ColourPair(misc.fg, misc.bg), reverseColours(f.settings)) << name;
    EXPECT_EQ(f.session->screen.video.text(25, 2, 32), " PRESS <3-9> FORM    <F1> PRINT ") << name;
    const Cell& prompt = f.session->screen.video.at(25, 2);
    EXPECT_EQ(ColourPair(prompt.fg, prompt.bg), normalColours(f.settings)) << name;
    EXPECT_EQ(marks.isSelected(3), c.chosen) << name;
  }
}

TEST(FormSelection, ChoosesAndResets) {
  TransmittalFixture f;
  f.write({acmeWithW2s()});
  showPrintMenu(f.session->screen);
  // In the limited selection 1 and 2 do nothing; Esc has no meaning.
  f.keys({"1", "2", keys::kEsc, "9", "5", "6", "6", keys::kF1});
  int chosen = -1;
  FormMarks marks;
  ASSERT_TRUE(f.run([&](Session& session) { chosen = formSelection(session.screen, marks, true); }));
  EXPECT_EQ(chosen, 2);
  for (int t = 1; t <= 9; ++t) EXPECT_EQ(marks.isSelected(t), t == 5 || t == 9) << t;
  EXPECT_EQ(f.session->screen.video.text(25, 2, 49), std::string(49, ' '));
  const ColourPair normal = normalColours(f.settings), reverse = reverseColours(f.settings);
  auto colours = [&](int row, int col) {
    const Cell& c = f.session->screen.video.at(row, col);
    return ColourPair(c.fg, c.bg);
  };
  EXPECT_EQ(colours(22, 62), normal);
  EXPECT_EQ(colours(22, 72), normal);
  resetFormSelection(f.session->screen);
  EXPECT_EQ(f.session->screen.video.text(22, 72, 3), "<9>");
  EXPECT_EQ(colours(22, 62), reverse);
  EXPECT_EQ(colours(22, 72), reverse);
  EXPECT_EQ(colours(23, 62), reverse);

  // The full selection takes 1 and 2.
  f.keys({"1", "2", keys::kF1});
  FormMarks full;
  ASSERT_TRUE(f.run([&](Session& session) { chosen = formSelection(session.screen, full, false); }));
  EXPECT_EQ(chosen, 2);
  EXPECT_TRUE(full.isSelected(1) && full.isSelected(2));
}

// A cut-off at any file operation of the W-3's write-back leaves the employer
// record on the disk whole: the old control number or the new.
TEST(W3Cut, TheControlNumberIsWrittenBackAllOrNothing) {
  for (bool kill : {false, true}) {
    std::string before;
    int oldSeen = 0, newSeen = 0;
    for (int at = 0;; ++at) {
      TransmittalFixture f;
      f.write({acmeWithW2s()});
      if (before.empty()) before = f.dir.read("EPLR.90");
      bool cutOff = false;
      f.drives.setFaultHook(cutAt(at, kill, cutOff));
      // Enter for " HISTORY NOT WRITTEN " when the cut is the history's.
      f.keys({"1", "1", keys::kEnter});
      try {
        printW3(*f.session);
      } catch (const Killed&) {
      } catch (const DosError&) {}
      f.drives.setFaultHook({});
      SCOPED_TRACE(cutTrace(at, kill));
      SharedSettings s = f.settings;
      RecordStore store(f.drives, s);
      store.recover();
      store.readEmployerCount();
      store.openRecordFiles();
      ASSERT_EQ(s.employerCount, 1);
      const std::string now = store.readEmployer(1).bytes();
      if (!cutOff) {
        EXPECT_EQ(Record(now).bytes().substr(150, 7), "42     ");
        EXPECT_EQ(now.substr(0, 150) + now.substr(157), before.substr(0, 150) + before.substr(157));
        break;
      }
      EXPECT_TRUE(now == before || Record(now).bytes().substr(150, 7) == "42     ")
          << Record(now).bytes().substr(150, 7);
      ++(now == before ? oldSeen : newSeen);
      EXPECT_EQ(now.substr(0, 150) + now.substr(157), before.substr(0, 150) + before.substr(157));
      ASSERT_LT(at, 200);
    }
    // The cuts reached both sides of the commit point.
    EXPECT_GT(oldSeen, 0) << kill;
    EXPECT_GT(newSeen, 0) << kill;
  }
}

}  // namespace
}  // namespace formsmith::testing

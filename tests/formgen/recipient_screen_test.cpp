// The recipient screen: its rows and status values, the window and the moves,
// the search by name, deletion, and what it refuses of records it did not write.
#include <gtest/gtest.h>

#include <filesystem>

#include "formgen/formgen.h"
#include "formgen/manage/recipient_screen.h"
#include "formgen/store/catalogue.h"
#include "support/formgen_harness.h"
#include "support/list_screen.h"

namespace formsmith::testing {
namespace {

using namespace keys;

// Records are joined back to back with nothing between them, so a record's place follows from its
// number and length. The recipient count in the employer's record is not touched here; each caller
// sets it to match.
void writeIndex(Harness& h, const std::string& file, const std::vector<Record>& rs) {
  std::string bytes;
  for (const Record& r : rs) bytes += r.bytes();
  h.dir.write(file, bytes);
}

// n recipients with the last names R001.. in order.
std::vector<Record> numberedRecipients(int n) {
  // Recipient i gets form record i and the number "ID" plus i, so a status value such as "ID25"
  // tells which recipient is current.
  std::vector<Record> rs;
  for (int i = 1; i <= n; ++i) {
    char last[16];
    // Padding to three digits keeps the names up to R999 four characters long, which the deletion
    // test relies on when it compares four columns.
    std::snprintf(last, sizeof last, "R%03d", i);
    rs.push_back(recipientRecord(last, "A", 1, i, "ID" + std::to_string(i)));
  }
  return rs;
}

// Columns count from 1 as on the screen, so {68, "FORM"} fills string positions 67 to 70. A text
// must end by column 80, or the row grows past 80 characters and can no longer equal a screen row.
std::string bar(std::initializer_list<std::pair<int, std::string>> items) {
  std::string row(80, ' ');
  for (const auto& [col, text] : items) row.replace(static_cast<size_t>(col - 1), text.size(), text);
  return row;
}

// The result is compared with nine screen columns, so it has to come back at its full width of
// nine characters.
std::string formName(int t) { return std::string(formInfo(t).name); }

void expectColours(Harness& h, int row, int col, int fg, int bg) {
  EXPECT_EQ(h.video().at(row, col).fg, fg) << row << "," << col;
  EXPECT_EQ(h.video().at(row, col).bg, bg) << row << "," << col;
}

// Form Types 1, 5 and 9 give each of the three rows a different form name, so a status value left
// over from another row would show.
class RecipientScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The count of 3 here decides how many rows are listed, not the length of ER1.90. Tests below
    // rewrite this record alone to get an empty list.
    h.writeEmployers({employerRecord("ACME TOOLS", "ER1", 3)});
    writeIndex(h, "ER1.90", {recipientRecord("ADAMS", "JOHN", 1, 1, "111-11-1111"),
                             recipientRecord("BAKER", "SUE", 5, 1, "222-22-2222"),
                             recipientRecord("O'NEIL", "MARY ANN", 9, 1, "333-33-3333")});
  }
  Harness h;
};

TEST_F(RecipientScreenTest, RowsListAndStatusValues) {
  // F5 leads from the employer screen to the recipient screen. The script ends there without
  // leaving, so the checks read the screen as it stood when the keys ran out.
  h.keys({kF5});
  h.run();
  const int fg = h.settings.foregroundColor, bgc = h.settings.backgroundColor;
  EXPECT_EQ(h.row(1), bar({{1, " REC  EMPLOYEE/RECIPIENT"}, {42, "S.S. No."}, {68, "FORM"}}));
  // The bars swap the two settings, background colour on foreground colour. Column 80 is checked
  // because the bar has to reach the right edge.
  expectColours(h, 1, 80, bgc, fg);
  EXPECT_EQ(h.text(22, 1, 44), " Scroll \x18\x19 <Pg Up/Dn>       Active Emp/Recp:");
  EXPECT_EQ(h.text(22, 59, 12), "Active Form:");
  // The expected row is cut at 44 because the company name follows from column 45 and is checked
  // on its own below.
  EXPECT_EQ(h.text(23, 1, 44), bar({{1, " <F2> EDIT EMPLOYEE REC"}, {29, "Active Company : "}}).substr(0, 44));
  EXPECT_EQ(h.row(24), bar({{1, " <F3> OTHER PRINTING"}}));
  EXPECT_EQ(h.row(25), bar({{1, " <F9> DELETE EMPLOYEE"}, {28, "<ESC> EXIT"}, {44, "<S> SEARCH"}}));
  expectColours(h, 25, 80, bgc, fg);

  // The text is read from column 2, past the marker and frame in column 1, so places 1 and 6 of
  // the bar are screen columns 2 and 7.
  EXPECT_EQ(h.text(3, 2, 40), bar({{1, "1"}, {6, "ADAMS, JOHN"}}).substr(0, 40));
  EXPECT_EQ(h.text(3, 42, 11), "111-11-1111");
  EXPECT_EQ(h.text(3, 68, 9), formName(1));
  // The name has 16 characters and 19 blanks fill it up to 35, which are columns 7 to 41, right up
  // to the number at column 42.
  EXPECT_EQ(h.text(5, 7, 35), "O'NEIL, MARY ANN" + std::string(19, ' '));
  EXPECT_EQ(h.text(5, 68, 9), formName(9));
  EXPECT_EQ(h.text(6, 2, 78), std::string(78, ' '));
  EXPECT_EQ(markerRow(h), 3);

  // Each value stands in a coloured field with one blank before it. First and last columns are
  // checked to pin the width: the number takes 45 to 56, and the company name takes 45 to 75, with
  // the bar's colours back at 76.
  EXPECT_EQ(h.text(22, 45, 12), " 111-11-1111");
  expectColours(h, 22, 45, 0, 2);
  expectColours(h, 22, 56, 0, 2);
  EXPECT_EQ(h.text(22, 71, 10), " " + formName(1));
  expectColours(h, 22, 71, 0, 3);
  EXPECT_EQ(h.text(23, 45, 31), " ACME TOOLS" + std::string(20, ' '));
  expectColours(h, 23, 45, 0, 4);
  expectColours(h, 23, 75, 0, 4);
  expectColours(h, 23, 76, bgc, fg);
}

TEST_F(RecipientScreenTest, AMoveInsideTheWindowUpdatesTheStatusValues) {
  h.keys({kF5, kDown});
  h.run();
  EXPECT_EQ(markerRow(h), 4);
  // Character 186 is the double vertical line of the frame: the row left behind must get it back
  // in place of the marker.
  EXPECT_EQ(h.video().at(3, 1).ch, 186);
  EXPECT_EQ(h.text(22, 46, 11), "222-22-2222");
  EXPECT_EQ(h.text(22, 72, 9), formName(5));
  EXPECT_EQ(h.text(23, 46, 10), "ACME TOOLS");
  EXPECT_EQ(h.countSounds(kClick), 1);
}

TEST_F(RecipientScreenTest, WithNoRecipientsEveryKeyButEscBeeps) {
  // ER1.90 still holds the three records of SetUp, so the empty list can only come from the count
  // of 0.
  h.writeEmployers({employerRecord("ACME TOOLS", "ER1", 0)});
  h.keys({kF5, kF2, kF3, kF9, "S", kUp, kDown, kPgUp, kPgDn, kEsc});
  h.run();
  // Eight keys stand between F5 and Esc, one beep each. The limit tone is kept for moves past an
  // end of a list that has records, so it must not sound here.
  EXPECT_EQ(h.countSounds(kBeep), 8);
  EXPECT_EQ(h.countSounds(kLimit), 0);
  EXPECT_EQ(h.text(1, 1, 20), " REC  EMPLOYER/PAYEE");
}

TEST_F(RecipientScreenTest, ANegativeRecipientCountOnTheDiskCountsAsNone) {
  // The count is stored as a signed number, so -3 can be read back. Down and F2 are then refused
  // with a beep each, as with a count of 0, and no row is marked.
  h.writeEmployers({employerRecord("ACME TOOLS", "ER1", -3)});
  h.keys({kF5, kDown, kF2});
  h.run();
  EXPECT_EQ(markerRow(h), 0);
  EXPECT_EQ(h.text(3, 2, 78), std::string(78, ' '));
  EXPECT_EQ(h.countSounds(kBeep), 2);
  EXPECT_EQ(h.countSounds(kLimit), 0);
}

TEST_F(RecipientScreenTest, F3OpensOtherPrintingOverTheLegend) {
  h.keys({kF5, kF3});
  h.run();
  EXPECT_EQ(h.countSounds(kBeep), 0);
  EXPECT_EQ(h.text(23, 2, 16), " OTHER PRINTING ");
  EXPECT_EQ(markerRow(h), 3);
}

// The numbers shown are compared as text, as they stand on the screen. The window has 18 rows, 3
// to 20, so a full first window runs from "1" to "18".
struct WindowCase {
  const char* name;
  std::vector<KeyText> script;  // from the employer screen, BETA current
  int markerRow;
  std::string firstShown, lastShown;
  int limitTones;
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class RecipientWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(RecipientWindow, MarkerWindowAndTones) {
  const WindowCase& c = GetParam();
  Harness h;
  // The last employer is current at the start, so F5 alone opens BETA with 5 recipients, and ALPHA
  // with 40 needs an Up first.
  h.writeEmployers({employerRecord("ALPHA", "ER1", 40), employerRecord("BETA", "ER2", 5)});
  writeIndex(h, "ER1.90", numberedRecipients(40));
  writeIndex(h, "ER2.90", numberedRecipients(5));
  // Each call adds to the script, so the keys are played in the order of the case.
  for (const auto& k : c.script) h.keys({k});
  h.run();
  EXPECT_EQ(markerRow(h), c.markerRow);
  EXPECT_EQ(shownNumber(h, 3), c.firstShown);
  EXPECT_EQ(lastShownNumber(h), c.lastShown);
  EXPECT_EQ(h.countSounds(kLimit), c.limitTones);
}

// Joins the parts in order, so that a case can put named scripts such as kOpenAlpha before keys of
// its own.
std::vector<KeyText> keysOf(std::initializer_list<std::vector<KeyText>> parts) {
  std::vector<KeyText> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}
const std::vector<KeyText> kOpenAlpha = {kUp, kF5};
// Page Down puts 19 on row 3, and six times Down then reaches 25 on row 9 without moving the
// window.
const std::vector<KeyText> kTo25 = {kPgDn, kDown, kDown, kDown, kDown, kDown, kDown};

// Reopening starts the window at a current recipient beyond the first 18: 25 goes to row 3 and 40
// is the last shown. Up from there starts it at 24. BETA has only 5, so 25 becomes 5, on row 7 of
// the first window. Of three Page Downs the first two reach 19 and 37; the third would need 55, so
// it sounds the limit tone and changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecipientWindow,
    ::testing::Values(
        WindowCase{"first_opening_marks_1", kOpenAlpha, 3, "1", "18", 0},
        WindowCase{"page_down_to_19", keysOf({kOpenAlpha, {kPgDn}}), 3, "19", "36", 0},
        WindowCase{"within_the_window", keysOf({kOpenAlpha, kTo25}), 9, "19", "36", 0},
        WindowCase{"reopened_at_25", keysOf({kOpenAlpha, kTo25, {kEsc, kF5}}), 3, "25", "40", 0},
        WindowCase{"25_brought_to_5", keysOf({kOpenAlpha, kTo25, {kEsc, kDown, kF5}}), 7, "1", "5", 0},
        WindowCase{"page_up_to_18", keysOf({kOpenAlpha, {kPgDn, kPgUp}}), 20, "1", "18", 0},
        WindowCase{"down_on_row_20", keysOf({kOpenAlpha, {kPgDn, kPgUp, kDown}}), 3, "19", "36", 0},
        WindowCase{"up_on_row_3", keysOf({kOpenAlpha, kTo25, {kEsc, kF5, kUp}}), 3, "24", "40", 0},
        WindowCase{"page_down_past_the_end", keysOf({kOpenAlpha, {kPgDn, kPgDn, kPgDn}}), 3, "37", "40", 1},
        WindowCase{"up_at_the_first", keysOf({kOpenAlpha, {kUp}}), 3, "1", "18", 1},
        WindowCase{"down_at_the_last", {kF5, kDown, kDown, kDown, kDown, kDown}, 7, "1", "5", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The search starts with recipient 7 current, so a current of 7 afterwards means that nothing was
// found or nothing was asked.
struct SearchCase {
  const char* name;
  std::string typed;
  int current;  // the Current Recipient afterwards
  int beeps;
};
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class RecipientSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(RecipientSearch, FindsTheFirstExactLastNameAndFirstNamePrefix) {
  const SearchCase& c = GetParam();
  Harness h;
  // Four SMITHs in a row show which of several matches is taken, and SMITHSON shows that a last
  // name has to match as a whole.
  const std::vector<Record> rs = {
      recipientRecord("ADAMS", "JOHN", 1, 1), recipientRecord("SMITH", "ALICE", 1, 2),
      recipientRecord("SMITH", "JANE", 1, 3), recipientRecord("SMITH", "JOHN", 1, 4),
      recipientRecord("SMITH", "OLIVER", 1, 5), recipientRecord("SMITHSON", "AL", 1, 6),
      recipientRecord("WHITE", "BOB", 1, 7)};
  h.writeEmployers({employerRecord("ACME", "ER1", static_cast<int>(rs.size()))});
  writeIndex(h, "ER1.90", rs);
  // All names that are found stand before recipient 7, so a search running only onward from the
  // current one would miss them.
  h.keys({kF5, kDown, kDown, kDown, kDown, kDown, kDown, "S"});  // from the last one
  h.type(c.typed);
  h.keys({kEnter});
  h.run();
  // All seven fit in the first window, where recipient n stands on row n + 2.
  EXPECT_EQ(markerRow(h), c.current + 2);
  EXPECT_EQ(h.countSounds(kBeep), c.beeps);
  // The question is typed over this row, so the legend must be drawn again after a hit and after a
  // miss.
  EXPECT_EQ(h.row(25), bar({{1, " <F9> DELETE EMPLOYEE"}, {28, "<ESC> EXIT"}, {44, "<S> SEARCH"}}));
}

// "SMITH, J" stops at JANE, while "SMITH, JO" passes her and finds JOHN. The character after the
// comma is skipped whatever it is, so "SMITH,JO" searches for "O" and finds OLIVER. An empty
// prefix fits the first SMITH. BOBBY is longer than BOB and so cannot be its prefix.
INSTANTIATE_TEST_SUITE_P(
    Names, RecipientSearch,
    ::testing::Values(SearchCase{"last_name", "SMITH", 2, 0},
                      SearchCase{"first_name_prefix", "SMITH, J", 3, 0},
                      SearchCase{"longer_prefix", "SMITH, JO", 4, 0},
                      SearchCase{"no_blank_after_the_comma", "SMITH,JO", 5, 0},
                      SearchCase{"nothing_after_the_comma", "SMITH, ", 2, 0},
                      SearchCase{"longer_last_name", "SMITHSON", 6, 0},
                      SearchCase{"incomplete_last_name", "SMIT", 7, 1},
                      SearchCase{"case_matters", "smith", 7, 1},
                      SearchCase{"prefix_longer_than_the_name", "WHITE, BOBBY", 7, 1},
                      SearchCase{"empty_does_nothing", "", 7, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecipientSearch, TheQuestionIsAskedOnRow25) {
  Harness h;
  h.writeEmployers({employerRecord("ACME", "ER1", 2)});
  writeIndex(h, "ER1.90", numberedRecipients(2));
  // No Enter follows the typed text, so the run ends with the question still open on the screen.
  // The small "s" has to work like the capital one.
  h.keys({kF5, "s"});
  h.type("R0");
  h.run();
  EXPECT_EQ(h.text(25, 55, 4), ": R0");
  expectColours(h, 25, 55, h.settings.foregroundColor, h.settings.backgroundColor);
  expectColours(h, 25, 77, h.settings.foregroundColor, h.settings.backgroundColor);
  EXPECT_EQ(h.text(25, 44, 10), "<S> SEARCH");
}

// Recipient 25 lies beyond the first 18, so it goes to row 3. The 16 recipients from 25 to 40 then
// fill rows 3 to 18, and row 19 is blank.
TEST(RecipientSearch, AHitBeyondTheFirstWindowStartsTheWindowAtIt) {
  Harness h;
  h.writeEmployers({employerRecord("ACME", "ER1", 40)});
  writeIndex(h, "ER1.90", numberedRecipients(40));
  h.keys({kF5, "S"});
  h.type("R025");
  h.keys({kEnter});
  h.run();
  EXPECT_EQ(markerRow(h), 3);
  EXPECT_EQ(shownNumber(h, 3), "25");
  EXPECT_EQ(h.text(3, 7, 7), "R025, A");
  EXPECT_EQ(shownNumber(h, 18), "40");
  EXPECT_EQ(h.text(19, 2, 78), std::string(78, ' '));
  EXPECT_EQ(h.text(22, 46, 4), "ID25");
}

struct DeleteCase {
  const char* name;
  int recipients;
  int downs;          // moves from recipient 1 before F9
  const char* answer;
  int markerRow;      // 0: the list is empty
  std::vector<std::string> remaining;
};
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class RecipientDelete : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(RecipientDelete, RedrawsTheListWithTheCurrentRecipientInRange) {
  const DeleteCase& c = GetParam();
  Harness h;
  h.writeEmployers({employerRecord("ACME", "ER1", c.recipients)});
  writeIndex(h, "ER1.90", numberedRecipients(c.recipients));
  h.keys({kF5});
  for (int i = 0; i < c.downs; ++i) h.keys({kDown});
  // The answer is a single key with no Enter after it.
  h.keys({kF9, c.answer});
  h.run();
  EXPECT_EQ(markerRow(h), c.markerRow);
  EXPECT_EQ(h.row(25), bar({{1, " <F9> DELETE EMPLOYEE"}, {28, "<ESC> EXIT"}, {44, "<S> SEARCH"}}));
  for (size_t i = 0; i < c.remaining.size(); ++i) EXPECT_EQ(h.text(3 + static_cast<int>(i), 7, 4), c.remaining[i]);
  // The row below the last name must be blank, or the list would still show a line from before the
  // deletion.
  EXPECT_EQ(h.text(3 + static_cast<int>(c.remaining.size()), 2, 78), std::string(78, ' '));
  // The first 169 bytes of EPLR.90 are the employer's record, read back from the disk to see that
  // the lower count was saved and not just shown.
  const Record e(h.dir.read("EPLR.90").substr(0, 169));
  EXPECT_EQ(e.integer(employer::kRecipientCount), static_cast<int>(c.remaining.size()));
  if (c.markerRow == 0) {
    // No recipient left: the status values are empty, nothing of the deleted one stays.
    EXPECT_EQ(h.text(22, 45, 12), std::string(12, ' '));
    // The field's own colours must go with its value, which leaves the colours of the bar.
    expectColours(h, 22, 46, h.settings.backgroundColor, h.settings.foregroundColor);
    EXPECT_EQ(h.text(23, 46, 30), std::string(30, ' '));
  }
}

// Deleting 3 of 3 leaves a count of 2, so the marker moves up to recipient 2 on row 4. Deleting 2
// of 3 brings R003 into its place, and the marker stays on row 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecipientDelete,
    ::testing::Values(DeleteCase{"the_only_one", 1, 0, "Y", 0, {}},
                      DeleteCase{"the_last_moves_up", 3, 2, "y", 4, {"R001", "R002"}},
                      DeleteCase{"a_middle_one_shows_the_next", 3, 1, "Y", 4, {"R001", "R003"}},
                      DeleteCase{"answered_no", 3, 1, "N", 4, {"R001", "R002", "R003"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecipientDelete, AfterTheLastOneTheNextKeyBeeps) {
  Harness h;
  h.writeEmployers({employerRecord("ACME", "ER1", 1)});
  writeIndex(h, "ER1.90", numberedRecipients(1));
  h.keys({kF5, kF9, "Y", kDown});
  h.run();
  EXPECT_EQ(h.countSounds(kBeep), 2);  // the prompt's, then Down refused
  EXPECT_EQ(h.countSounds(kLimit), 0);
  EXPECT_EQ(h.video().at(3, 1).ch, 186);
}

// F2 opens Edit Mode only on a recipient whose form exists; records a disk may
// hold without this program having written them are refused.
struct EditCase {
  const char* name;
  int formType;
  int formRecord;
  bool opens;
};
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class RecipientEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(RecipientEdit, OpensOnlyAFormThatExists) {
  const EditCase& c = GetParam();
  Harness h;
  h.writeEmployers({employerRecord("ACME", "ER1", 1)});
  writeIndex(h, "ER1.90", {recipientRecord("ADAMS", "JOHN", c.formType, c.formRecord, "111-11-1111")});
  // Two records make 1 and 2 the only form records that exist for Form Type 1. No file is written
  // here for Form Type 9.
  h.dir.write("W2.90", std::string(2 * 252, ' '));  // two W-2 records
  h.run();
  // The screen is called directly to see what it returns and what it leaves in g. No employer
  // screen comes before it, so the store is opened and employer 1 made current here.
  Formgen g(h.machine.of(h.hc.console, h.drives), h.settings);
  g.store.recover();
  g.store.readEmployerCount();
  g.store.openRecordFiles();
  g.currentEmployer = 1;
  g.refreshEmployer();
  h.keys({kF2});
  // After a refused F2 the screen waits for another key, and with none left EndOfRun is thrown. An
  // empty value therefore means that the screen was not left.
  std::optional<Next> next;
  try {
    next = showRecipientScreen(g);
  } catch (const EndOfRun&) {
  }
  // formName is asked only for a real Form Type; for any other number the row and the status value
  // must show nine blanks.
  const std::string name = isFormType(c.formType) ? formName(c.formType) : std::string(9, ' ');
  EXPECT_EQ(h.text(3, 68, 9), name);
  EXPECT_EQ(h.text(22, 72, 9), name);
  if (c.opens) {
    EXPECT_EQ(next, Next::kFormEntryEdit);
    EXPECT_EQ(g.currentRecipient, 1);
    EXPECT_EQ(g.lastCommandKey, kF2);
    EXPECT_EQ(h.countSounds(kBeep), 0);
  } else {
    EXPECT_FALSE(next.has_value());
    EXPECT_EQ(h.countSounds(kBeep), 1);
  }
}

// Records 0, -4 and 3 lie outside the two that exist. Form Type 9 is a real type without a form
// record, so its name shows but F2 is refused; 0, 10, -1 and 30000 are no types at all.
INSTANTIATE_TEST_SUITE_P(
    Records, RecipientEdit,
    ::testing::Values(EditCase{"first_form_record", 1, 1, true},
                      EditCase{"last_form_record", 1, 2, true},
                      EditCase{"past_the_end", 1, 3, false},
                      EditCase{"record_zero", 1, 0, false},
                      EditCase{"negative_record", 1, -4, false},
                      EditCase{"empty_form_file", 9, 1, false},
                      EditCase{"form_type_zero", 0, 1, false},
                      EditCase{"form_type_ten", 10, 1, false},
                      EditCase{"negative_form_type", -1, 1, false},
                      EditCase{"huge_form_type", 30000, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A Recipient File Name comes from EPLR.90, which anyone may have written: only
// "ER" and digits may name a file, and nothing outside the data directory is
// opened or created.
class CraftedRecipientFileName : public ::testing::TestWithParam<const char*> {};

TEST_P(CraftedRecipientFileName, IsRefusedWithError64) {
  // The first run stops at the error message to read it; the second presses Enter to see where the
  // program goes on.
  for (bool answer : {false, true}) {
    Harness h;
    // The data directory lies three levels down so that "../../x" would still land inside the
    // temporary directory, where the walk below finds it.
    const std::filesystem::path data = h.dir.path() / "a" / "b" / "data";
    std::filesystem::create_directories(data);
    h.drives.map('C', data);
    h.dir.write("a/b/data/EPLR.90", employerRecord("ACME", GetParam(), 2).bytes());
    h.dir.write("a/b/data/EMPDAT.90", " 1 \r\n");
    std::vector<std::string> named;
    // The names are collected from the file operations themselves, so an attempt that left no file
    // behind is noticed too, as with "/tmp/x", which the walk would not reach.
    h.drives.setFaultHook([&](FileOp, const std::string& name) { named.push_back(name); });
    h.keys({kF5});
    if (answer) h.keys({kEnter});
    h.run();
    if (!answer) {
      EXPECT_EQ(h.text(24, 2, 11), "ERROR:  64 ");
      EXPECT_EQ(h.text(25, 2, 28), " Press <ENTER> to Continue! ");
    } else {
      EXPECT_EQ(h.text(1, 1, 20), " REC  EMPLOYER/PAYEE");  // the employer screen afresh
      EXPECT_EQ(h.text(3, 7, 4), "ACME");
    }
    for (const auto& n : named) {
      if (n == ".") continue;  // the directory itself, synced
      EXPECT_TRUE(Drives::isPlainName(n)) << n;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(h.dir.path())) {
      if (!entry.is_regular_file()) continue;
      // A relative path that begins with ".." lies outside the data directory. The search for a
      // small x then catches a file named after the end of a crafted path.
      const auto rel = std::filesystem::relative(entry.path(), data);
      EXPECT_FALSE(rel.empty() || *rel.begin() == "..") << entry.path();
      EXPECT_EQ(entry.path().filename().string().find('x'), std::string::npos) << entry.path();
    }
  }
}

// Besides the paths, these fail on the form of the name alone: "ER" has no digits, "ER1X" and
// "ER123456A" end in a letter, "er1" is in small letters and "ER 1" has a blank.
INSTANTIATE_TEST_SUITE_P(Names, CraftedRecipientFileName,
                         ::testing::Values("../../x", "ER1/../x", "/tmp/x", "ER", "ER123456A", "ER1X",
                                           "er1", "ER 1"));

}  // namespace
}  // namespace formsmith::testing

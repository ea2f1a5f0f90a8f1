// The recipient screen: the search by name, deletion, and what it refuses of
// records it did not write.
#include <gtest/gtest.h>

#include <filesystem>

#include "formgen/manage/recipient_screen.h"
#include "formgen/state/session.h"
#include "formgen/store/catalogue.h"
#include "support/case_names.h"
#include "support/formgen_harness.h"
#include "support/list_screen.h"
#include "support/recipient_screen_helpers.h"

namespace formsmith::testing {
namespace {

using namespace keys;

// What is typed at the question, with the recipient current afterwards and the number of refusal
// beeps.
struct SearchCase {
  const char* name;
  std::string typed;
  int current;  // the Current Recipient afterwards
  int beeps;
};
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class RecipientSearch : public ::testing::TestWithParam<SearchCase> {};

// Starts from the last recipient, so a hit shows that the search begins at the top of the list,
// and a miss shows that the current recipient stays at 7.
TEST_P(RecipientSearch, FindsTheFirstExactLastNameAndFirstNamePrefix) {
  const SearchCase& c = GetParam();
  Harness h;
  // clang-format off
  const std::vector<Record> rs = {
      recipientRecord("ADAMS", "JOHN", 1, 1), recipientRecord("SMITH", "ALICE", 1, 2),
      recipientRecord("SMITH", "JANE", 1, 3), recipientRecord("SMITH", "JOHN", 1, 4),
      recipientRecord("SMITH", "OLIVER", 1, 5), recipientRecord("SMITHSON", "AL", 1, 6),
      recipientRecord("WHITE", "BOB", 1, 7)};
  // clang-format on
  h.writeEmployers({employerRecord("ACME", "ER1", static_cast<int>(rs.size()))});
  writeIndex(h, "ER1.90", rs);
  h.keys({kF5, kDown, kDown, kDown, kDown, kDown, kDown, "S"});  // from the last one
  h.type(c.typed);
  h.keys({kEnter});
  h.run();
  // Recipient 1 is in row 3 and all seven fit one window, hence the offset of 2.
  EXPECT_EQ(markerRow(h), c.current + 2);
  EXPECT_EQ(h.countSounds(kBeep), c.beeps);
  // The question was asked in this row, so the legend has to be back after a hit, a miss and an
  // empty answer alike.
  EXPECT_EQ(h.row(25), bar({{1, " <F9> DELETE EMPLOYEE"}, {28, "<ESC> EXIT"}, {44, "<S> SEARCH"}}));
}

// The last name must match in full and in case: "SMITH" passes over SMITHSON, and "SMIT" finds
// nobody. The character after the comma is skipped whatever it is, so "SMITH,JO" looks for first
// names starting with "O" and finds OLIVER, number 5, not JOHN. With nothing after the comma the
// first SMITH is taken. A miss beeps, while an empty answer does nothing at all.
INSTANTIATE_TEST_SUITE_P(Names, RecipientSearch,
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
                         CaseName());

// Enter is left out, so the run stops with the question still open. The input area is in the
// normal colours up to column 77, while the "<S> SEARCH" part of the legend stays in front of it.
TEST(RecipientSearch, TheQuestionIsAskedOnRow25) {
  Harness h;
  h.writeEmployers({employerRecord("ACME", "ER1", 2)});
  writeIndex(h, "ER1.90", numberedRecipients(2));
  h.keys({kF5, "s"});
  h.type("R0");
  h.run();
  EXPECT_EQ(h.text(25, 55, 4), ": R0");
  expectColours(h, 25, 55, h.settings.foregroundColor, h.settings.backgroundColor);
  expectColours(h, 25, 77, h.settings.foregroundColor, h.settings.backgroundColor);
  EXPECT_EQ(h.text(25, 44, 10), "<S> SEARCH");
}

// The window starts at the hit instead of at a multiple of 18: 25 to 40 are 16 recipients in rows
// 3 to 18, so row 19 is the first blank one.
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

// The remaining last names are listed in the order in which they must appear from row 3 down.
struct DeleteCase {
  const char* name;
  int recipients;
  int downs;  // moves from recipient 1 before F9
  const char* answer;
  int markerRow;  // 0: the list is empty
  std::vector<std::string> remaining;
};
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class RecipientDelete : public ::testing::TestWithParam<DeleteCase> {};

// Checks the screen and the employer record together, because the list is shown by the count kept
// in that record.
TEST_P(RecipientDelete, RedrawsTheListWithTheCurrentRecipientInRange) {
  const DeleteCase& c = GetParam();
  Harness h;
  h.writeEmployers({employerRecord("ACME", "ER1", c.recipients)});
  writeIndex(h, "ER1.90", numberedRecipients(c.recipients));
  h.keys({kF5});
  for (int i = 0; i < c.downs; ++i) h.keys({kDown});
  h.keys({kF9, c.answer});
  h.run();
  EXPECT_EQ(markerRow(h), c.markerRow);
  EXPECT_EQ(h.row(25), bar({{1, " <F9> DELETE EMPLOYEE"}, {28, "<ESC> EXIT"}, {44, "<S> SEARCH"}}));
  for (size_t i = 0; i < c.remaining.size(); ++i) EXPECT_EQ(h.text(3 + static_cast<int>(i), 7, 4), c.remaining[i]);
  // The row below the last remaining recipient must be blank; a list redrawn without clearing
  // would leave the old last entry there.
  EXPECT_EQ(h.text(3 + static_cast<int>(c.remaining.size()), 2, 78), std::string(78, ' '));
  // The first 169 bytes of EPLR.90 are the only employer's record, and its recipient count must
  // have followed the deletion.
  const Record e(h.dir.read("EPLR.90").substr(0, 169));
  EXPECT_EQ(e.integer(employer::kRecipientCount), static_cast<int>(c.remaining.size()));
  if (c.markerRow == 0) {
    // No recipient left: the status values are empty, nothing of the deleted one stays.
    EXPECT_EQ(h.text(22, 45, 12), std::string(12, ' '));
    // With no value to show, the cell takes the bar's colours again instead of the value's 0 on 2.
    expectColours(h, 22, 46, h.settings.backgroundColor, h.settings.foregroundColor);
    EXPECT_EQ(h.text(23, 46, 30), std::string(30, ' '));
  }
}

// Deleting number 2 of 3 keeps the marker in row 4, where R003 now stands. Deleting number 3
// leaves two, so the current recipient drops to 2, also in row 4. Deleting the only one leaves no
// marker, and "N" changes nothing.
INSTANTIATE_TEST_SUITE_P(Cases, RecipientDelete,
                         ::testing::Values(DeleteCase{"the_only_one", 1, 0, "Y", 0, {}},
                                           DeleteCase{"the_last_moves_up", 3, 2, "y", 4, {"R001", "R002"}},
                                           DeleteCase{"a_middle_one_shows_the_next", 3, 1, "Y", 4, {"R001", "R003"}},
                                           DeleteCase{"answered_no", 3, 1, "N", 4, {"R001", "R002", "R003"}}),
                         CaseName());

// Down on the emptied list has to be refused as on a list that was empty from the start: with the
// beep, not the limit tone, and with the frame character back where the marker was.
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

// Calls the recipient screen directly, because what matters is the value it returns and the state
// it leaves in the session, which a run of the whole program does not hand back.
TEST_P(RecipientEdit, OpensOnlyAFormThatExists) {
  const EditCase& c = GetParam();
  Harness h;
  h.writeEmployers({employerRecord("ACME", "ER1", 1)});
  writeIndex(h, "ER1.90", {recipientRecord("ADAMS", "JOHN", c.formType, c.formRecord, "111-11-1111")});
  h.dir.write("W2.90", std::string(2 * 252, ' '));  // two W-2 records
  h.run();
  Session session(h.machine.of(h.hc.console, h.drives), h.settings);
  // These calls bring the session by hand to the point where employer 1 is current. The selection
  // comes before refreshEmployer, which works on the employer selected.
  session.store.recover();
  session.store.readEmployerCount();
  session.store.openRecordFiles();
  session.selection.employers.select(1);
  session.refreshEmployer();
  h.keys({kF2});
  // Stays empty if the screen never returns: after a refusal it waits for another key, the queue
  // is empty, and EndOfRun ends the call.
  std::optional<Next> next;
  try {
    next = showRecipientScreen(session);
  } catch (const EndOfRun&) {}
  // Types outside the known forms have no name, so both the list and the status value must show
  // nine blanks; formName is asked only for a valid type.
  const std::string name = isFormType(c.formType) ? formName(c.formType) : std::string(9, ' ');
  EXPECT_EQ(h.text(3, 68, 9), name);
  EXPECT_EQ(h.text(22, 72, 9), name);
  if (c.opens) {
    EXPECT_EQ(next, Next::kFormEntryEdit);
    EXPECT_EQ(session.selection.recipients.current(), 1);
    EXPECT_EQ(session.lastCommandKey, kF2);
    EXPECT_EQ(h.countSounds(kBeep), 0);
  } else {
    EXPECT_FALSE(next.has_value());
    EXPECT_EQ(h.countSounds(kBeep), 1);
  }
}

// The W-2 file holds two records, so 1 and 2 open while 3, 0 and -4 are refused. Form 9 has no
// records, so even its record 1 is refused. The types 0, 10, -1 and 30000 lie outside 1 to 9 and
// must be turned away before any form is looked up by them.
INSTANTIATE_TEST_SUITE_P(
    Records, RecipientEdit,
    ::testing::Values(EditCase{"first_form_record", 1, 1, true}, EditCase{"last_form_record", 1, 2, true},
                      EditCase{"past_the_end", 1, 3, false}, EditCase{"record_zero", 1, 0, false},
                      EditCase{"negative_record", 1, -4, false}, EditCase{"empty_form_file", 9, 1, false},
                      EditCase{"form_type_zero", 0, 1, false}, EditCase{"form_type_ten", 10, 1, false},
                      EditCase{"negative_form_type", -1, 1, false}, EditCase{"huge_form_type", 30000, 1, false}),
    CaseName());

// A Recipient File Name comes from EPLR.90, which anyone may have written: only
// "ER" and digits may name a file, and nothing outside the data directory is
// opened or created.
class CraftedRecipientFileName : public ::testing::TestWithParam<const char*> {};

// Runs twice for each name: once stopping at the message, once answering it with Enter to see that
// the employer screen comes back with its list intact.
TEST_P(CraftedRecipientFileName, IsRefusedWithError64) {
  for (bool answer : {false, true}) {
    Harness h;
    // Three levels below the test's own directory, so "../../x" would end up at a/x, still inside
    // the tree that is searched at the end.
    const std::filesystem::path data = h.dir.path() / "a" / "b" / "data";
    std::filesystem::create_directories(data);
    h.drives.map('C', data);
    h.dir.write("a/b/data/EPLR.90", employerRecord("ACME", GetParam(), 2).bytes());
    h.dir.write("a/b/data/EMPDAT.90", " 1 \r\n");
    std::vector<std::string> named;
    // Notes the name of every file operation, so an attempt to open a bad name is noticed even if
    // it creates nothing.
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
      // A relative path that begins with ".." means that the file lies outside the data directory.
      const auto rel = std::filesystem::relative(entry.path(), data);
      EXPECT_FALSE(rel.empty() || *rel.begin() == "..") << entry.path();
      EXPECT_EQ(entry.path().filename().string().find('x'), std::string::npos) << entry.path();
    }
  }
}

// Each name departs from "ER" and digits in its own way: path parts, an absolute path, no digits,
// a letter after the digits, lower case, or a blank inside. "ER1/../x" begins like a valid name,
// so checking only the start would not be enough.
INSTANTIATE_TEST_SUITE_P(Names, CraftedRecipientFileName,
                         ::testing::Values("../../x", "ER1/../x", "/tmp/x", "ER", "ER123456A", "ER1X", "er1", "ER 1"));

}  // namespace
}  // namespace formsmith::testing

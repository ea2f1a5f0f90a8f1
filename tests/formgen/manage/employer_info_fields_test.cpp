// The employer information screen: the order of its fields, abandoning, the
// Recipient File Name of a new employer, a save cut off anywhere.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "formgen/store/catalogue.h"
#include "formgen/store/file_names.h"
#include "platform/cp437.h"
#include "support/case_names.h"
#include "support/cut_everywhere.h"
#include "support/formgen_harness.h"
#include "support/list_screen.h"

namespace formsmith::testing {
namespace {

using namespace keys;

// Keeps the order of `live`, so comparing the result with a plain list checks the record order on
// disk as well as the names.
std::vector<std::string> names(const std::vector<LiveEmployer>& live) {
  std::vector<std::string> v;
  for (const auto& e : live) v.push_back(e.name);
  return v;
}

// `moves` runs with the form open on field 1. `entry` uses the layout's field numbers, which jump
// from 8 to 11, so it is not a count of key presses.
struct FieldCase {
  const char* name;
  std::vector<KeyText> moves;  // from field 1
  int entry;                   // the field the key typed next lands in
  int beeps;
};
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class EmployerFieldOrder : public ::testing::TestWithParam<FieldCase> {};

// The cursor can't be read directly, so the test types a 7 wherever the moves left it, saves with
// F1 and looks for the 7 in record 1. The disk starts empty, so the added employer is record 1.
// Every other visited field must stay blank, or 0.00 for the amount, which also shows that the
// moves themselves change nothing.
TEST_P(EmployerFieldOrder, VisitsOneToEightThenElevenAndTwelve) {
  const FieldCase& c = GetParam();
  Harness h;
  h.keys({kF1});
  for (const auto& k : c.moves) h.keys({k});
  h.type("7");
  h.keys({kF1});
  h.run();
  // Counts beeps over the whole script, so a beep caused by typing the 7 or by saving would fail
  // the case too.
  EXPECT_EQ(h.countSounds(kBeep), c.beeps);
  const Record r = h.employerOnDisk(1);
  for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12}) {
    // The amount in field 8 is stored right-aligned in 12 places and keeps its leading blanks
    // here, so a typed 7 compares as eight blanks and 7.00.
    const std::string value = trimField(r.field(kEmployerLayout, i));
    if (i == 8)
      EXPECT_EQ(value, i == c.entry ? "        7.00" : "        0.00");
    else
      EXPECT_EQ(value, i == c.entry ? "7" : "") << "field " << i;
  }
}

// Gives `n` copies of `k`, then `then`. Calls can be nested: repeat(kEnter, 9, repeat(kUp, 9)) is
// nine Enters followed by nine Ups.
std::vector<KeyText> repeat(const KeyText& k, int n, std::vector<KeyText> then = {}) {
  std::vector<KeyText> v(static_cast<size_t>(n), k);
  v.insert(v.end(), then.begin(), then.end());
  return v;
}

// Seven Enters lead from field 1 to 8, the eighth to 11 and the ninth to 12. A tenth stays on 12
// in silence, while Down there beeps, as does Up on field 1.
INSTANTIATE_TEST_SUITE_P(Moves, EmployerFieldOrder,
                         ::testing::Values(FieldCase{"first", {}, 1, 0},
                                           FieldCase{"enter_to_amount", repeat(kEnter, 7), 8, 0},
                                           FieldCase{"down_from_8_to_11", repeat(kEnter, 7, {kDown}), 11, 0},
                                           FieldCase{"up_from_11_to_8", repeat(kEnter, 8, {kUp}), 8, 0},
                                           FieldCase{"eleven_to_twelve", repeat(kEnter, 9), 12, 0},
                                           FieldCase{"down_on_12_beeps", repeat(kEnter, 9, {kDown}), 12, 1},
                                           FieldCase{"enter_on_12_stays_quietly", repeat(kEnter, 10), 12, 0},
                                           FieldCase{"up_on_1_beeps", {kUp}, 1, 1},
                                           FieldCase{"all_the_way_back_up", repeat(kEnter, 9, repeat(kUp, 9)), 1, 0},
                                           FieldCase{"kind_of_payer", repeat(kDown, 6), 7, 0}),
                         CaseName());

// `end` is pressed in field 2, after a name and an address line have been typed. `saved` says
// whether that text must be on disk afterwards.
struct AbandonCase {
  const char* name;
  KeyText command;  // F1 add or F2 edit
  KeyText end;
  bool saved;
};
void PrintTo(const AbandonCase& c, std::ostream* os) { *os << c.name; }

class EmployerAbandon : public ::testing::TestWithParam<AbandonCase> {};

TEST_P(EmployerAbandon, ChangesAreKeptOnlyBySaving) {
  const AbandonCase& c = GetParam();
  Harness h;
  h.writeEmployers({employerRecord("ADAMS", "ER1"), employerRecord("CARTER", "ER2")});
  // The abandoned cases compare the file with these bytes over their original length only, so both
  // old records must be untouched but anything behind them is not judged.
  const std::string before = h.dir.read("EPLR.90");
  // The last employer, CARTER, is current at the start. Up makes ADAMS current, so F2 edits record
  // 1, and a marker that had moved during an abandoned edit or add would show.
  h.keys({kUp, c.command});
  h.type("BX");
  h.keys({kEnter});
  h.type("9 ELM ST");
  h.keys({c.end});
  // PgUp and PgDn end no field while adding: F1 then saves, and Esc ends the chain.
  if (c.command == kF1 && c.saved) h.keys({kF1, kEsc});
  h.run();
  EXPECT_EQ(h.text(1, 1, 20), " REC  EMPLOYER/PAYEE");
  const auto live = liveEmployersOnDisk(h);
  if (!c.saved) {
    EXPECT_EQ(h.dir.read("EPLR.90").substr(0, before.size()), before);
    EXPECT_EQ(h.dir.read("EMPDAT.90"), " 2 \r\n");
    // The list starts on screen row 3, so record n stands on row n + 2 and row 3 is ADAMS.
    EXPECT_EQ(markerRow(h), 3);  // the Current Employer as it was
    return;
  }
  if (c.command == kF1) {
    // BX sorts between the two old names, so the new employer becomes record 2 and its address is
    // read from there.
    EXPECT_EQ(names(live), (std::vector<std::string>{"ADAMS", "BX", "CARTER"}));
    EXPECT_EQ(trimField(h.employerOnDisk(2).bytes().substr(30, 30)), "9 ELM ST");
  } else {
    // Typing replaces characters in place and leaves the rest: BX over ADAMS gives BXAMS. That
    // still sorts before CARTER, so the employer stays record 1.
    EXPECT_EQ(names(live), (std::vector<std::string>{"BXAMS", "CARTER"}));
    EXPECT_EQ(trimField(h.employerOnDisk(1).bytes().substr(30, 30)), "9 ELM STST");  // typed over 1 ADAMS ST
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EmployerAbandon,
    ::testing::Values(AbandonCase{"edit_esc", kF2, kEsc, false}, AbandonCase{"edit_pgdn", kF2, kPgDn, false},
                      AbandonCase{"edit_pgup", kF2, kPgUp, false}, AbandonCase{"add_esc", kF1, kEsc, false},
                      AbandonCase{"add_pgdn_does_not_end", kF1, kPgDn, true}, AbandonCase{"edit_f1", kF2, kF1, true}),
    CaseName());

// The employers in `existing` are named OLDA, OLDB and so on, those added NEWA, NEWB and so on,
// each list in its own order.
struct FileNameCase {
  const char* name;
  std::vector<std::string> existing;  // Recipient File Names of the live employers
  std::vector<std::string> added;     // given to the employers added in one chain
};
void PrintTo(const FileNameCase& c, std::ostream* os) { *os << c.name; }

class NewRecipientFileName : public ::testing::TestWithParam<FileNameCase> {};

// One F1 opens the chain. Each later F1 saves a name and offers the next blank form, and Esc
// leaves the last one unsaved.
TEST_P(NewRecipientFileName, IsNeverOneALiveEmployerUses) {
  const FileNameCase& c = GetParam();
  Harness h;
  std::vector<Record> rs;
  for (size_t i = 0; i < c.existing.size(); ++i)
    rs.push_back(employerRecord(std::string("OLD") + static_cast<char>('A' + i), c.existing[i]));
  h.writeEmployers(rs);
  h.keys({kF1});
  for (size_t i = 0; i < c.added.size(); ++i) {
    h.type(std::string("NEW") + static_cast<char>('A' + i));
    h.keys({kF1});
  }
  h.keys({kEsc});
  h.run();
  // Looked up by name because the NEW names sort before the OLD ones, so record numbers shift with
  // each save.
  std::map<std::string, std::string> byName;
  for (const auto& e : liveEmployersOnDisk(h)) byName[e.name] = e.fileName;
  // Must hold before the lookups below, since operator[] would quietly insert an empty file name
  // for a missing employer.
  ASSERT_EQ(byName.size(), c.existing.size() + c.added.size());
  for (size_t i = 0; i < c.added.size(); ++i)
    EXPECT_EQ(byName[std::string("NEW") + static_cast<char>('A' + i)], c.added[i]);
}

// The expected names fit one rule: take the employer count plus one, and if that name is in use
// take the smallest free number. With ER3 and ER2 live, 3 is taken, so the first new employer gets
// ER1; the count is then 3 and ER4 is free. ER03 does not block ER3, because names are compared as
// text.
INSTANTIATE_TEST_SUITE_P(Cases, NewRecipientFileName,
                         ::testing::Values(FileNameCase{"count_is_free", {"ER1", "ER2"}, {"ER3"}},
                                           // Three employers, the second deleted: ER3 is still BAKER's.
                                           FileNameCase{"after_a_deletion", {"ER1", "ER3"}, {"ER2"}},
                                           FileNameCase{"smallest_free_number", {"ER3", "ER2"}, {"ER1", "ER4"}},
                                           FileNameCase{"names_differ_as_text", {"ER03", "ER2"}, {"ER3"}},
                                           FileNameCase{"chain_after_deletions", {"ER4", "ER3", "ER1"}, {"ER2", "ER5"}},
                                           FileNameCase{"empty_disk", {}, {"ER1", "ER2"}}),
                         CaseName());

// Saving an employer cut off at each of its file operations leaves every earlier
// employer exactly once, plus the saved one if and only if the save completed,
// and EMPDAT.90 counting just those.
struct SaveCutCase {
  const char* name;
  // The size picks the way the file is changed: 5 employers are shifted record by record, 40 cause
  // a rebuild.
  int employers;
  bool edit;
  bool kill;
};
void PrintTo(const SaveCutCase& c, std::ostream* os) { *os << c.name; }

class EmployerSaveCut : public ::testing::TestWithParam<SaveCutCase> {};

// Works out the two permitted name lists, before and after the save, then lets cutEverywhere
// interrupt the save. A cut run may end in either list but in no mixture; an uncut run must end in
// the second.
TEST_P(EmployerSaveCut, IsAllOrNothing) {
  const SaveCutCase& c = GetParam();
  std::vector<std::string> before, after;
  for (int i = 1; i <= c.employers; ++i) {
    char b[16];
    std::snprintf(b, sizeof b, "EMP%04d", i);
    before.push_back(b);
  }
  if (c.edit) {
    // The last employer (current at start) renamed so that it moves to the top.
    after = before;
    after.pop_back();
    char b[16];
    // AAA typed over the first three letters of EMP0005 leaves AAA0005, which sorts first, so
    // every other record has to move.
    std::snprintf(b, sizeof b, "AAA%04d", c.employers);
    after.insert(after.begin(), b);
  } else {
    after = before;
    after.insert(after.begin(), "AAA NEW");
  }
  // With `operate` false, only the starting employers are written and no keys are queued.
  auto setup = [&](Harness& h, bool operate) {
    h.writeNumberedEmployers(c.employers);
    if (!operate) return;
    h.keys({c.edit ? kF2 : kF1});
    h.type(c.edit ? "AAA" : "AAA NEW");
    h.keys({kF1, kEsc});
  };
  cutEverywhere(
      setup,
      [&](Harness& h, bool cutOff) {
        const auto live = liveEmployersOnDisk(h);
        const auto shown = names(live);
        if (!cutOff)
          EXPECT_EQ(shown, after);
        else
          EXPECT_TRUE(shown == before || shown == after) << live.size();
        // Checked after cut runs too: the count must agree with whichever list survived, for
        // example 6 after a completed add to 5.
        EXPECT_EQ(h.dir.read("EMPDAT.90"), printedNumber(static_cast<long>(live.size())) + "\r\n");
        std::set<std::string> files;
        for (const auto& e : live) files.insert(e.fileName);
        EXPECT_EQ(files.size(), live.size()) << "two employers share a Recipient Index File";
      },
      c.kill);
}

INSTANTIATE_TEST_SUITE_P(Cuts, EmployerSaveCut,
                         ::testing::Values(SaveCutCase{"add_shifting", 5, false, false},
                                           SaveCutCase{"add_shifting_killed", 5, false, true},
                                           SaveCutCase{"add_rebuilding", 40, false, false},
                                           SaveCutCase{"add_rebuilding_killed", 40, false, true},
                                           SaveCutCase{"edit_shifting", 5, true, false},
                                           SaveCutCase{"edit_shifting_killed", 5, true, true},
                                           SaveCutCase{"edit_rebuilding_killed", 40, true, true}),
                         CaseName());

// Needs two runs. In the first, every journal operation fails and the keys run out with the
// message still showing. In the second, only one fails, so Enter can dismiss the message and the
// employer screen can be compared with the disk.
TEST(EmployerSaveCut, AFailedSaveShowsTheMessageAndTheEmployerScreenMatchesTheDisk) {
  Harness h;
  h.writeNumberedEmployers(3);
  h.drives.setFaultHook([&](FileOp, const std::string& name) {
    if (name == kJournalName) throw DosError(dos::kDiskFull);
  });
  h.keys({kF1});
  h.type("AAA");
  h.keys({kF1});
  h.run();
  EXPECT_EQ(h.text(24, 2, 12), " DISK FULL !");

  Harness g;
  g.writeNumberedEmployers(3);
  int seen = 0;
  g.drives.setFaultHook([&](FileOp, const std::string& name) {
    // The name is tested first, so `seen` counts journal operations only; the first one throws and
    // later ones go through.
    if (name == kJournalName && seen++ == 0) throw DosError(dos::kDiskFull);
  });
  g.keys({kF1});
  g.type("AAA");
  g.keys({kF1, kEnter});
  g.run();
  // The raised count went with the failed save: three employers, the last current.
  EXPECT_EQ(g.text(5, 2, 12), "3    EMP0003");
  // Row 6 would hold a fourth employer if the raised count had survived the failure.
  EXPECT_EQ(g.text(6, 2, 1), " ");
  EXPECT_EQ(markerRow(g), 5);
  EXPECT_EQ(g.dir.read("EMPDAT.90"), " 3 \r\n");
}

}  // namespace
}  // namespace formsmith::testing

// The employer information screen: its picture, adding and renaming an
// employer, the 16-bit limit, the record number in its title.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "formgen/store/catalogue.h"
#include "platform/cp437.h"
#include "support/case_names.h"
#include "support/cut_everywhere.h"
#include "support/formgen_harness.h"
#include "support/list_screen.h"

namespace formsmith::testing {
namespace {

using namespace keys;

// F1 on an empty disk opens the form for record 1, and the keys end there, so the whole blank form
// can be compared cell by cell.
TEST(EmployerInformation, PictureTitleAndStatusRowOfAFirstEmployer) {
  Harness h;
  h.keys({kF1});
  h.run();
  const VideoMemory& v = h.video();
  EXPECT_EQ(h.text(1, 1, 43), "EMPLOYER/PAYEE INFORMATION - RECORD No.   1");
  // The title is in reverse: the two screen colours are swapped.
  EXPECT_EQ(v.at(1, 40).fg, h.settings.backgroundColor);
  EXPECT_EQ(v.at(1, 40).bg, h.settings.foregroundColor);
  EXPECT_EQ(h.text(1, 44, 21), std::string(21, ' '));  // up to the Mode Indicator
  std::string status = " Scroll \x18\x19    <F1> SAVE ENTRY    <ESC> EXIT/ABORT EDIT";
  status.resize(80, ' ');
  EXPECT_EQ(h.row(25), status);
  EXPECT_EQ(v.at(25, 80).bg, h.settings.foregroundColor);

  // The Short Frame: its bottom side on row 15.
  EXPECT_EQ(v.at(2, 1).ch, 201);
  // These are the code page 437 double-line characters: 200 and 188 are the bottom corners, 186 a
  // vertical side. A side on row 14 with a corner on row 15 fixes where the frame ends.
  EXPECT_EQ(v.at(15, 1).ch, 200);
  EXPECT_EQ(v.at(15, 80).ch, 188);
  EXPECT_EQ(v.at(14, 80).ch, 186);

  const std::vector<std::string> picture = {
      " Employer/Payee                              Fed I.D. No.       Control No.",
      " ██████████████████████████████              ████████████       ███████",
      " ",
      " Address       City State Zip                State I.D. No.   2nd State I.D.",
      " ██████████████████████████████              ████████████     ████████████",
      " ██████████████████████████████",
      "                                             Establishment No.",
      "                                             ████████████",
      " Kind of Payer:",
      " █  941  Mil  943  CT-1  942  Medicare       Tax W/H 3rd party payer",
      "    (1)  (2)  (3)  (4)   (5)    (6)          ████████████"};
  // The eleven lines of the picture stand on rows 3 to 13.
  for (int i = 0; i < static_cast<int>(picture.size()); ++i) {
    const int row = 3 + i;
    // Converted before padding, because a block takes three bytes in UTF-8 but one in the screen's
    // code page. Padding first would miscount the 78 columns between the frame's sides.
    std::string want = cp437::fromUtf8(picture[i]);
    want.resize(78, ' ');
    std::string got = h.text(row, 2, 78);
    // Index 0 of `got` is screen column 2, so index 1 is column 3, where field 1 starts, and index
    // 45 below is column 47.
    if (row == 4) got[1] = want[1];                           // the editor's blinking cursor on field 1
    if (row == 13) got.replace(45, 12, want.substr(45, 12));  // the amount, below
    EXPECT_EQ(got, want) << "row " << row;
  }
  EXPECT_EQ(h.text(14, 2, 78), std::string(78, ' '));
  // The field bars of the picture are blocks in the normal colours.
  EXPECT_EQ(v.at(10, 47).fg, h.settings.foregroundColor);
  EXPECT_EQ(v.at(10, 47).bg, h.settings.backgroundColor);
  // A blank amount shows as 0.00, in the field colours.
  EXPECT_EQ(h.text(13, 47, 12), "        0.00");
  // A field with text shows it in the field text colour on the foreground colour, unlike an empty
  // bar, whose blocks are themselves drawn in the foreground colour.
  EXPECT_EQ(v.at(13, 58).fg, h.settings.fieldTextColor);
  EXPECT_EQ(v.at(13, 58).bg, h.settings.foregroundColor);
}

// The first run stops right after the save to look at the form offered next. The second leaves
// that form with Esc to look at the employer list.
TEST(EmployerInformation, FirstEmployerIsSavedAndTheNextIsOfferedAtOnce) {
  Harness h;
  h.keys({kF1});
  h.type("ACME");
  h.keys({kF1});
  h.run();
  EXPECT_EQ(h.text(1, 40, 4), "   2");
  // Starts at column 4 because the cursor blinks on the field's first cell in column 3, so 29 of
  // the 30 blocks are compared.
  EXPECT_EQ(h.text(4, 4, 29), std::string(29, '\xDB'));  // field 1 empty again
  EXPECT_EQ(h.text(13, 47, 12), "        0.00");

  const Record r = h.employerOnDisk(1);
  EXPECT_EQ(r.bytes().substr(0, 30), "ACME" + std::string(26, ' '));
  // The recipient count, file name and amount were not typed; the save fills them in.
  EXPECT_EQ(r.integer(employer::kRecipientCount), 0);
  EXPECT_EQ(r.text(employer::kRecipientFileName), "ER1      ");
  EXPECT_EQ(r.bytes().substr(127, 12), "        0.00");
  EXPECT_EQ(h.dir.read("EMPDAT.90"), " 1 \r\n");  // saved with the record

  Harness g;
  g.keys({kF1});
  g.type("ACME");
  g.keys({kF1, kEsc});
  g.run();
  EXPECT_EQ(g.text(1, 1, 20), " REC  EMPLOYER/PAYEE");
  EXPECT_EQ(g.text(3, 2, 11), "1    ACME  ");
  EXPECT_EQ(g.text(4, 2, 1), " ");
  EXPECT_EQ(markerRow(g), 3);
  // Exactly one 169-byte record: the second form, left by Esc, added nothing to the file.
  EXPECT_EQ(g.dir.read("EPLR.90").size(), 169u);
  EXPECT_EQ(g.dir.read("EMPDAT.90"), " 1 \r\n");
}

// The title offers number 3, the count plus one, although BAKER then lands in record 2. Its file
// name ER3 comes from the offered number and does not follow the record's position.
TEST(EmployerInformation, AnAddedEmployerIsPlacedInNameOrderAndKeepsItsFileName) {
  Harness h;
  h.writeEmployers({employerRecord("ADAMS", "ER1"), employerRecord("CARTER", "ER2")});
  h.keys({kF1});
  h.run();
  EXPECT_EQ(h.text(1, 40, 4), "   3");

  Harness g;
  g.writeEmployers({employerRecord("ADAMS", "ER1"), employerRecord("CARTER", "ER2")});
  g.keys({kF1});
  g.type("BAKER");
  g.keys({kF1, kEsc});
  g.run();
  EXPECT_EQ(liveEmployersOnDisk(g),
            (std::vector<LiveEmployer>{{"ADAMS", "ER1", 0}, {"BAKER", "ER3", 0}, {"CARTER", "ER2", 0}}));
  EXPECT_EQ(markerRow(g), 4);  // Current Employer 2
  EXPECT_EQ(g.text(4, 7, 5), "BAKER");
}

// The first run only opens the form to check what it shows; the second renames the employer. ADAMS
// has a count of 4 and file name ER1, values that no other employer here shares, so a mix-up
// during the move would show.
TEST(EmployerInformation, ARenamedEmployerMovesWithItsCountAndFileName) {
  Harness h;
  Record adams = employerRecord("ADAMS", "ER1", 4, "11-1111111");
  adams.setText(employer::kThirdPartyTax, "            ");  // a blank amount
  adams.setText(employer::kControlNumber, "C-77");
  h.writeEmployers({adams, employerRecord("BAKER", "ER2", 1), employerRecord("CARTER", "ER3", 2)});
  // The last of the three employers is current at the start, so two Ups reach ADAMS.
  h.keys({kUp, kUp, kF2});
  h.run();
  EXPECT_EQ(h.text(1, 40, 4), "   1");
  EXPECT_EQ(h.text(4, 47, 10), "11-1111111");
  EXPECT_EQ(h.text(4, 66, 4), "C-77");
  EXPECT_EQ(h.text(7, 3, 10), "1 ADAMS ST");
  EXPECT_EQ(h.text(13, 47, 12), "        0.00");

  Harness g;
  g.writeEmployers({adams, employerRecord("BAKER", "ER2", 1), employerRecord("CARTER", "ER3", 2)});
  g.keys({kUp, kUp, kF2});
  // Six letters cover all five of ADAMS, so nothing of the old name is left behind.
  g.type("ZIMMER");  // typed over ADAMS
  g.keys({kF1});
  g.run();
  EXPECT_EQ(liveEmployersOnDisk(g),
            (std::vector<LiveEmployer>{{"BAKER", "ER2", 1}, {"CARTER", "ER3", 2}, {"ZIMMER", "ER1", 4}}));
  const Record z = g.employerOnDisk(3);
  // The fields that were not edited must arrive in record 3 unchanged.
  EXPECT_EQ(z.bytes().substr(90, 12), "11-1111111  ");
  EXPECT_EQ(z.bytes().substr(150, 7), "C-77   ");
  EXPECT_EQ(z.bytes().substr(127, 12), "        0.00");  // the blank amount saved as 0.00
  EXPECT_EQ(markerRow(g), 5);                            // Current Employer 3
  EXPECT_EQ(g.dir.read("EMPDAT.90"), " 3 \r\n");
}

TEST(EmployerInformation, NoEmployerIsAddedPastThe16BitRecordNumbers) {
  Harness h;
  h.writeEmployers({employerRecord("ACME", "ER1")});
  // Only the stored count is raised, with a single real record in the file, so the limit is
  // reached without writing 32767 employers. One more would be 32768, which a signed 16-bit number
  // can't hold.
  h.dir.write("EMPDAT.90", " 32767 \r\n");
  h.keys({kF1});
  h.run();
  EXPECT_EQ(h.countSounds(kBeep), 1);
  EXPECT_EQ(h.text(1, 1, 20), " REC  EMPLOYER/PAYEE");
  // The refused add must leave the count in memory as it was, as well as the one on disk.
  EXPECT_EQ(h.settings.employerCount, 32767);
  EXPECT_EQ(h.dir.read("EMPDAT.90"), " 32767 \r\n");
}

// The mask has four places, columns 40 to 43. With 10000 employers the next number is 10001, whose
// five digits are shown in full behind the percent sign and push the title to the right.
TEST(EmployerInfoTitle, ANumberTooWideForItsMaskIsShownAfterAPercentSign) {
  Harness h;
  h.writeNumberedEmployers(10000);
  h.keys({keys::kF1});
  h.run();
  EXPECT_EQ(h.text(1, 40, 7), "%10001 ");
}

}  // namespace
}  // namespace formsmith::testing

/*
 * Checks the pictures of the nine form types at three levels: the rows as byte strings, the cells
 * after drawing, and the block runs that mark where fields go. Most tests draw through one helper
 * that first fills the screen with junk in other colours, so the picture has to account for the
 * whole screen. Block runs are gathered from the drawn cells and compared with the field table in
 * both directions, which ties picture and table together: moving a field in one without the other
 * fails here.
 */
#include "formgen/manage/form_pictures.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <tuple>

#include "formgen/store/catalogue.h"
#include "platform/cp437.h"

namespace formsmith {
namespace {

constexpr uint8_t kBlock = 219;

// The field text colour 15 differs from the foregrounds the tests pass (14 and 7), so a picture
// drawn in it by mistake fails the colour check.
SharedSettings colours(int foreground, int background) {
  SharedSettings s;
  s.colorDisplay = 1;
  s.foregroundColor = static_cast<int16_t>(foreground);
  s.backgroundColor = static_cast<int16_t>(background);
  s.fieldTextColor = 15;
  return s;
}

// A screen left dirty by an earlier one, so a missing clear shows.
VideoMemory drawnOverJunk(int formType, const SharedSettings& s) {
  VideoMemory video;
  video.setColours(4, 2);
  for (int r = 1; r <= VideoMemory::kRows; ++r) video.printAt(r, 1, std::string(VideoMemory::kCols, 'x'));
  drawFormPicture(video, s, formType);
  return video;
}

using BlockRun = std::tuple<int, int, int>;  // row, first column, length

// Collects each unbroken stretch of block cells within a row. Blocks in columns 5 to 7 of row 9
// give {9, 5, 3}. Two fields that touch would come out as one longer run and match neither table
// entry.
std::set<BlockRun> blockRuns(const VideoMemory& video) {
  std::set<BlockRun> runs;
  for (int r = 1; r <= VideoMemory::kRows; ++r) {
    for (int c = 1; c <= VideoMemory::kCols;) {
      if (video.at(r, c).ch != kBlock) {
        ++c;
        continue;
      }
      int start = c;
      while (c <= VideoMemory::kCols && video.at(r, c).ch == kBlock) ++c;
      // Here c is one past the last block, so c - start is the length, also when the run ends at
      // the right edge.
      runs.insert({r, start, c - start});
    }
  }
  return runs;
}

struct PictureCase {
  int formType;
  int rows;
  int titleRows;
};

class FormPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(FormPicture, RowsAreEightyCp437Bytes) {
  const PictureCase& c = GetParam();
  auto rows = formPictureRows(c.formType);
  // Stops the case on a wrong row count; the per-row checks below would only repeat the failure.
  ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
  EXPECT_EQ(formPictureTitleRows(c.formType), c.titleRows);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].size(), 80u) << "row " << i + 1;
    // No picture uses "?", so one here is a glyph the character set lacks.
    EXPECT_EQ(rows[i].find('?'), std::string::npos) << "row " << i + 1;
  }
}

// For form 2, rows 1 to 4 must be 1 on 14, rows 5 and on 14 on 1, and rows 20 and on blank but
// still in the normal colours.
TEST_P(FormPicture, DrawsEveryRowInItsColoursAndBlanksBelow) {
  const PictureCase& c = GetParam();
  const SharedSettings s = colours(14, 1);
  VideoMemory video = drawnOverJunk(c.formType, s);
  auto rows = formPictureRows(c.formType);
  for (int r = 1; r <= VideoMemory::kRows; ++r) {
    const bool title = r <= c.titleRows;
    EXPECT_EQ(video.rowText(r), r <= c.rows ? rows[r - 1] : std::string(80, ' ')) << "row " << r;
    // First, middle and last column, so a colour band that stops short of either edge shows.
    for (int col : {1, 40, 80}) {
      const Cell& cell = video.at(r, col);
      EXPECT_EQ(cell.fg, title ? 1 : 14) << "row " << r << " col " << col;
      EXPECT_EQ(cell.bg, title ? 14 : 1) << "row " << r << " col " << col;
      EXPECT_FALSE(cell.blink);
    }
  }
  // The normal pair must be current again after the reversed title, since later printing carries
  // on with it.
  EXPECT_EQ(video.textColour(), 14);
  EXPECT_EQ(video.backgroundColour(), 1);
}

// Fields whose picture run is drawn another length than the field.
int drawnLength(int formType, int entry, int length) {
  if (formType == 3 && entry == 14) return 11;  // box 8, substitute payments
  if (formType == 3 && entry == 18) return 14;  // box 12, state/payer number
  if (formType == 9 && (entry == 3 || entry == 4 || entry == 11)) return 29;
  return length;
}

// The W-2 marks the name itself (the blank before it lands on the caption's
// spacing); the other forms mark from the Company Name Position, the blank's cell.
int companyRunColumn(int formType, int col) { return formType == 1 ? col + 1 : col; }

// Only characters matter here, not colours. Row, column and length must all agree, so a run one
// cell short fails twice: once as a missing field and once as a stray run.
TEST_P(FormPicture, BlockRunsMatchTheFieldLayoutTable) {
  const int t = GetParam().formType;
  const FormInfo& info = formInfo(t);
  const std::set<BlockRun> runs = blockRuns(drawnOverJunk(t, colours(7, 0)));
  std::set<BlockRun> expected;
  for (int e = 1; e <= info.fieldCount; ++e) {
    const Field& f = info.field(e);
    BlockRun run{f.row, f.col, drawnLength(t, e, f.length)};
    EXPECT_TRUE(runs.count(run)) << "entry " << e << " at row " << f.row << " col " << f.col << " length " << f.length;
    expected.insert(run);
  }
  const ScreenPosition name = info.companyNamePosition();
  // The name's run is 11 blocks on every form; only its first column depends on the form type.
  BlockRun nameRun{name.row, companyRunColumn(t, name.col), 11};
  EXPECT_TRUE(runs.count(nameRun)) << "company name at row " << name.row;
  expected.insert(nameRun);
  for (const BlockRun& r : runs)
    EXPECT_TRUE(expected.count(r)) << "stray run at row " << std::get<0>(r) << " col " << std::get<1>(r) << " length "
                                   << std::get<2>(r);
}

INSTANTIATE_TEST_SUITE_P(AllForms, FormPicture,
                         ::testing::Values(PictureCase{1, 24, 3}, PictureCase{2, 19, 4}, PictureCase{3, 24, 3},
                                           PictureCase{4, 22, 5}, PictureCase{5, 22, 5}, PictureCase{6, 24, 4},
                                           PictureCase{7, 24, 4}, PictureCase{8, 23, 5}, PictureCase{9, 23, 5}),
                         [](const auto& info) { return "type" + std::to_string(info.param.formType); });

// The odd spellings are the expected ones: correcting "Royalities" or "witheld" in a picture fails
// this test.
TEST(FormPictureCaptions, WrittenAsTheFormsHaveThem) {
  struct Caption {
    int formType, row, col;
    const char* text;
  };
  const Caption captions[] = {
      {1, 10, 64, "8 Advanced EIC"},
      {3, 15, 19, "2 Royalities"},
      {3, 23, 2, "11 State income tax witheld"},
      {6, 8, 44, "RECIPIENT'S indentification number"},
      {8, 14, 2, "1 Date or closing (MMDDYY)"},
      {9, 3, 23, "MORTAGE INTEREST STATEMENT"},
      {9, 6, 4, "PAYERS'S name"},
      {1, 2, 51, "Company Name   █"},
      {3, 21, 2, "9 $5000/more sales/buyer for resale ...> █ │"},
      {6, 20, 71, "███ %    │"},
  };
  for (const Caption& c : captions) {
    VideoMemory video = drawnOverJunk(c.formType, colours(7, 0));
    // Converted first so that one byte is one column: "Company Name   █" is 18 bytes in UTF-8 but
    // 16 in CP437, which puts the block in column 66.
    const std::string bytes = cp437::fromUtf8(c.text);
    EXPECT_EQ(video.text(c.row, c.col, static_cast<int>(bytes.size())), bytes) << c.text;
  }
}

TEST(FormPictureFrames, CornersAndTitleBandJoin) {
  VideoMemory video = drawnOverJunk(2, colours(7, 0));
  EXPECT_EQ(video.at(1, 1).ch, 0xC9);
  EXPECT_EQ(video.at(1, 80).ch, 0xBB);
  EXPECT_EQ(video.at(4, 1).ch, 0xCC);
  // Row 4 closes the title band of form 2; from this joint a single line runs down between the two
  // halves.
  EXPECT_EQ(video.at(4, 41).ch, 0xD1);
  EXPECT_EQ(video.at(19, 1).ch, 0xC0);
  EXPECT_EQ(video.at(19, 80).ch, 0xD9);
  // The W-2 ends in double-line corners, where form 2 above ends in single-line ones.
  VideoMemory w2 = drawnOverJunk(1, colours(7, 0));
  EXPECT_EQ(w2.at(24, 1).ch, 0xC8);
  EXPECT_EQ(w2.at(24, 80).ch, 0xBC);
  EXPECT_EQ(w2.at(22, 2).ch, '-');
}

TEST(FormPictureFrames, UnknownFormTypeIsRefused) {
  VideoMemory video;
  // The nearest values on either side of the valid range 1 to 9.
  for (int t : {0, 10}) {
    EXPECT_THROW(formPictureRows(t), std::out_of_range);
    EXPECT_THROW(formPictureTitleRows(t), std::out_of_range);
    EXPECT_THROW(drawFormPicture(video, colours(7, 0), t), std::out_of_range);
  }
}

}  // namespace
}  // namespace formsmith

// The layout of a legend row from its items: key labels and fixed texts.
#include "tui/legend.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/video_memory.h"

namespace formsmith {
namespace {

constexpr ColourPair kBar{1, 7}, kHighlight{7, 1}, kScreen{2, 0};

class LegendRow : public ::testing::Test {
 protected:
  // A screen of dots in colours no legend uses, so every cell a row writes shows.
  LegendRow() {
    video.setColours(kScreen.text, kScreen.background);
    for (int c = 1; c <= VideoMemory::kCols; ++c) video.printAt(5, c, ".");
  }
  void draw(std::vector<LegendItem> items, LegendFill fill) {
    drawLegendRow(video, 5, std::move(items), {kBar, kHighlight}, fill);
  }
  std::string row() const { return video.rowText(5); }
  ColourPair coloursAt(int col) const { return {video.at(5, col).fg, video.at(5, col).bg}; }

  VideoMemory video;
};

TEST_F(LegendRow, BarPlacesItemsByColumnAndBlanksTheWholeRow) {
  draw({{{5, 30}, "<F2> EDIT"}, {{5, 2}, "<F1> ADD"}, {{4, 10}, "elsewhere"}, {{5, 75}, "<ESC>"}}, LegendFill::kBar);
  const std::string expected = " <F1> ADD" + std::string(20, ' ') + "<F2> EDIT" + std::string(36, ' ') + "<ESC>" + " ";
  EXPECT_EQ(row(), expected);
  for (int c : {1, 2, 29, 30, 80}) EXPECT_EQ(coloursAt(c), kBar) << "col " << c;
  // The colours stay those of the bar, and the cursor after the row.
  EXPECT_EQ(video.textColour(), kBar.text);
  EXPECT_EQ(video.backgroundColour(), kBar.background);
}

TEST_F(LegendRow, BetweenLeavesTheCellsBeforeTheFirstAndAfterTheLast) {
  draw({{{5, 10}, "<1> PRINT"}, {{5, 22}, "<ESC> EXIT "}}, LegendFill::kBetween);
  EXPECT_EQ(row(), std::string(9, '.') + "<1> PRINT   <ESC> EXIT " + std::string(48, '.'));
  EXPECT_EQ(coloursAt(9), kScreen);
  EXPECT_EQ(coloursAt(20), kBar);
  EXPECT_EQ(coloursAt(33), kScreen);
}

TEST_F(LegendRow, HighlightedItemsInTheHighlightColours) {
  draw({{{5, 2, true}, " PRINT "}, {{5, 11}, "<F1>"}}, LegendFill::kBar);
  EXPECT_EQ(row().substr(0, 15), "  PRINT   <F1> ");
  EXPECT_EQ(coloursAt(1), kBar);
  for (int c = 2; c <= 8; ++c) EXPECT_EQ(coloursAt(c), kHighlight) << "col " << c;
  EXPECT_EQ(coloursAt(9), kBar);
  EXPECT_EQ(coloursAt(11), kBar);
}

TEST_F(LegendRow, EmptyRows) {
  draw({{{6, 1}, "another row's"}}, LegendFill::kBetween);
  EXPECT_EQ(row(), std::string(80, '.'));
  draw({}, LegendFill::kBar);
  EXPECT_EQ(row(), std::string(80, ' '));
  EXPECT_EQ(coloursAt(80), kBar);
}

// A layout that would shift or cut a label is a fault of its table.
TEST_F(LegendRow, OverlappingOrOverlongItemsAreRefused) {
  EXPECT_THROW(draw({{{5, 2}, "<F1> ADD"}, {{5, 8}, "<F2>"}}, LegendFill::kBar), std::logic_error);
  EXPECT_THROW(draw({{{5, 76}, "<ESC> EXIT"}}, LegendFill::kBetween), std::logic_error);
  EXPECT_NO_THROW(draw({{{5, 2}, "<F1> ADD"}, {{5, 10}, "<F2>"}, {{5, 71}, "<ESC> EXIT"}}, LegendFill::kBar));
  EXPECT_EQ(row().substr(69), " <ESC> EXIT");
}

// A table's labels are the items of its rows that have a place; rows without
// one (a refusal of every key, say) show nothing.
TEST(LegendItems, FromTheRowsOfAKeyTable) {
  struct State {};
  const KeyTable<State, int> table = {
      {{25, 2}, "<F1> SAVE", keysOf({keys::kF1}), nullptr, goTo<1, State>},
      {kUnshown, {}, anyKey(), nullptr, goTo<2, State>},
      {{25, 14}, "<ESC> EXIT", keysOf({keys::kEsc}), nullptr, goTo<3, State>},
  };
  const std::vector<LegendItem> items = legendItems(table, {{{25, 30}, "fixed"}});
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].text, "<F1> SAVE");
  EXPECT_EQ(items[1].text, "<ESC> EXIT");
  EXPECT_EQ(items[1].place.col, 14);
  EXPECT_EQ(items[2].text, "fixed");
}

}  // namespace
}  // namespace formsmith

// A look at the keyboard that does not wait shows the screen only when it changed
// (a print job looks once per record); every wait shows it.
#include <gtest/gtest.h>

#include "platform/headless.h"

namespace formsmith {
namespace {

TEST(Console, AQuickLookPresentsOnlyAChangedScreen) {
  HeadlessConsole hc;
  hc.keyboard.push("");  // the wait below finds no key
  hc.keyboard.push("x");
  Console& c = hc.console;
  c.pollKey(0);
  c.pollKey(0);
  EXPECT_EQ(hc.terminal.presents, 1);
  c.video().printAt(5, 5, "PRINTING");
  c.pollKey(0);
  c.pollKey(0);
  EXPECT_EQ(hc.terminal.presents, 2);
  c.video().at(1, 1).ch = 'A';
  c.pollKey(0);
  EXPECT_EQ(hc.terminal.presents, 3);
  c.pollKey(10);  // a wait always shows the screen
  EXPECT_EQ(hc.terminal.presents, 4);
  EXPECT_EQ(c.waitKey(), "x");
  EXPECT_EQ(hc.terminal.presents, 5);
}

// How a job ended stands in the title until a key comes, not a look that finds
// none; a title set before then replaces it.
TEST(Console, ATitleUntilTheNextKey) {
  HeadlessConsole hc;
  hc.keyboard.push("");
  hc.keyboard.push("x");
  hc.keyboard.push("y");
  Console& c = hc.console;
  c.setTitleUntilKey("W-2: 3 forms printed", "FORMGEN - Data Drive C");
  c.pollKey(0);
  EXPECT_EQ(hc.terminal.titles, std::vector<std::string>{"W-2: 3 forms printed"});
  EXPECT_EQ(c.waitKey(), "x");
  EXPECT_EQ(hc.terminal.titles.back(), "FORMGEN - Data Drive C");
  c.setTitleUntilKey("W-3: stopped by Esc", "FORMGEN - Data Drive C");
  c.setTitle("FORMGEN - printing W-2");
  EXPECT_EQ(c.waitKey(), "y");
  EXPECT_EQ(hc.terminal.titles.back(), "FORMGEN - printing W-2");
  EXPECT_EQ(hc.terminal.titles.size(), 4u);
}

}  // namespace
}  // namespace formsmith

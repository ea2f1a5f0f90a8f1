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

}  // namespace
}  // namespace formsmith

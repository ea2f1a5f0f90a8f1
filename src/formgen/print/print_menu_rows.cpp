/*
 * Draws the three rows in reverse colours, then puts the mode caption and the F5 choice over them
 * in normal colours, which stay set for whatever the caller draws next.
 */
#include "formgen/print/print_menu_rows.h"

#include "formgen/ui/bars.h"

namespace formsmith {

void showPrintMenu(Formgen& g) {
  VideoMemory& v = g.video;
  g.reverseColours();
  writeBar(v, 23, {{1, " "}, {9, "  <F1> FORM W3 "}, {31, "<F4> SUMMARIES "}, {52, "<2> W-2P"}, {62, "<6> 1099-R"}, {80, " "}});
  writeBar(v, 24, {{1, " "}, {9, "  <F2> FORM 1096"}, {52, "<3> MISC"}, {62, "<7> 1099-B"}, {80, " "}});
  writeBar(v, 25, {{11, "<F3> EMPLOYER LISTS"}, {31, "<ESC> EXIT"}, {52, "<4> DIV"}, {62, "<8> 1099-S"}, {80, " "}});
  g.normalColours();
  v.printAt(23, 2, " PRINT ");
  v.printAt(24, 2, " MODE  ");
  v.printAt(24, 31, "<F5> OTHER PRINTING");
}

}  // namespace formsmith

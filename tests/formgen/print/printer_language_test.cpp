// The dot-matrix and PCL printer languages.
#include <gtest/gtest.h>

#include "formgen/print/printer_control.h"
#include "settings/printer_codes.h"
#include "support/print_fixture.h"

namespace formsmith::testing {
namespace {

TEST(PrinterControl, LaserMoveTexts) {
  const std::pair<int, const char*> cases[] = {
      {0, "*p-123Y"}, {100, "*p-23Y"}, {123, "*p-123Y"}, {200, "*p77Y"}, {-50, "*p-173Y"}};
  for (auto [offset, text] : cases) EXPECT_EQ(laserMoveText(offset), text) << offset;
}

// Each printer language's bytes for the page set-up, the top of a page and the
// condensed codes; the text between them is the same in both.
TEST(PrinterLanguage, TheBytesOfEach) {
  const struct {
    const char* laserFlag;
    std::string bytes;
  } cases[] = {
      {"N", "|\r\n\r\n|\r\n\r\n|\x0f\r\n|\x12\r\n"},
      {"Y", "\x1b&l66P\x1b&l62F|\x1b&a1R\x1b*p77Y|\x1b&a3R\x1b*p77Y|\x0f\x1b&a1R\r\n|\x12\r\n"},
  };
  for (const auto& c : cases) {
    PrintFixture f;
    f.settings.laserFlag = c.laserFlag;
    f.settings.verticalOffset = 2;
    f.settings.laserVerticalOffset = 200;
    f.session->printer.condensedCodes = parsePrinterCodeList("15");
    f.session->printer.cancelCondensedCodes = parsePrinterCodeList("18");
    {
      PrintJob job(f.session->printer);
      job.pageSetup();
      job.print("|");
      job.pageTopSetup(1);
      job.print("|");
      job.pageTopSetup(3);
      job.print("|");
      job.condensedOn();
      job.print("|");
      job.condensedOff();
      job.finish();
    }
    EXPECT_EQ(f.printed(), c.bytes) << c.laserFlag;
  }
}

}  // namespace
}  // namespace formsmith::testing

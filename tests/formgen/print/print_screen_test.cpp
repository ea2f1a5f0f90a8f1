// The Pause Check and the status messages of a print job.
#include <gtest/gtest.h>

#include "formgen/print/printer_control.h"
#include "settings/printer_codes.h"
#include "support/print_fixture.h"

namespace formsmith::testing {
namespace {

// A pause comes after what was laid out went to the printer, and nothing more is
// written while it is held.
TEST(PauseCheck, NothingIsWrittenWhilePaused) {
  class WatchingPrinter : public PrinterPort {
   public:
    explicit WatchingPrinter(const Console& c) : console(c) {}
    void open() override {}
    void write(std::string_view b) override {
      writes.emplace_back(b);
      shown.push_back(console.video().text(23, 2, 9));
    }
    void close() override {}
    const Console& console;
    std::vector<std::string> writes, shown;
  };
  PrintFixture f;
  WatchingPrinter port(f.console);
  f.session = std::make_unique<Session>(Machine{f.console, f.drives, port, f.machine.clock}, f.settings);
  f.keyboard.ahead[1] = "a";
  f.keys({"x", keys::kEsc});  // the wait for Enter then runs out of keys
  PrintJob job(f.session->printer);
  job.print("held");
  const int bellsBefore = f.terminal.bells;
  EXPECT_THROW(job.pauseCheck(), EndOfRun);
  EXPECT_EQ(port.writes, std::vector<std::string>{"held"});
  EXPECT_NE(port.shown.at(0), " PAUSING ");  // written before the pause showed
  EXPECT_EQ(f.console.video().text(23, 2, 9), " PAUSING ");
  EXPECT_GT(f.terminal.bells, bellsBefore);
}

TEST(StatusMessages, PrintingAndProcessingForm) {
  PrintFixture f;
  VideoMemory& v = f.console.video();
  showPrinting(f.session->screen);
  EXPECT_EQ(v.text(25, 2, 10), " PRINTING ");
  EXPECT_EQ(v.at(25, 2).fg, f.settings.foregroundColor);
  EXPECT_EQ(v.text(25, 12, 21), "*" + std::string(20, ' '));
  for (int c = 12; c <= 32; ++c) {
    EXPECT_TRUE(v.at(25, c).blink) << c;
    EXPECT_EQ(v.at(25, c).bg, 1) << c;
  }
  EXPECT_EQ(v.at(25, 33).bg, f.settings.foregroundColor);  // the reverse-coloured rest of the row
  showProcessingForm(f.session->screen);
  EXPECT_EQ(v.text(25, 2, 18), " PROCESSING FORM *");
  showPrintingForLabels(f.session->screen);
  EXPECT_EQ(v.text(25, 33, 48), std::string(48, ' '));
  EXPECT_EQ(v.at(25, 80).bg, f.settings.backgroundColor);
}

}  // namespace
}  // namespace formsmith::testing

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "formgen/print/printer_control.h"
#include "settings/printer_codes.h"
#include "support/print_fixture.h"

namespace formsmith::testing {
namespace {

// A code text that cannot be sent is kept with its error, for the job that sends
// it to raise (the reading itself is tested with the settings).
TEST(PrinterCodes, AListThatCannotBeSentKeepsItsError) {
  const std::pair<const char*, int> cases[] = {
      {"256", kPrinterCodeOutOfRange}, {"27.-1", kPrinterCodeOutOfRange}, {"...........", kTooManyPrinterCodes}};
  for (auto [text, number] : cases) {
    const PrinterCodeList kept = parsePrinterCodeList(text);
    EXPECT_EQ(kept.errorNumber, number);
    EXPECT_TRUE(kept.bytes.empty());
  }
}

TEST(PrinterControl, LaserMoveTexts) {
  const std::pair<int, const char*> cases[] = {
      {0, "*p-123Y"}, {100, "*p-23Y"}, {123, "*p-123Y"}, {200, "*p77Y"}, {-50, "*p-173Y"}};
  for (auto [offset, text] : cases) EXPECT_EQ(laserMoveText(offset), text) << offset;
}

TEST(PrinterControl, PrintPositions) {
  PrintFixture f;
  {
    PrintJob job(f.session->printer);
    job.printAt(5, "AB");  // blanks up to column 5
    job.printAt(7, "C");   // already at column 7: no blank
    job.printAt(3, "D");   // passed: the line ends first
    job.printAt(-4, "E");  // below column 1: column 1 of the next line
    job.send("\x1b&a1R");  // a control sequence does not move the head
    job.printAt(2, "F");
    job.finish();
  }
  EXPECT_EQ(f.printed(), "    ABC\r\n  D\r\nE\x1b&a1RF");
}

TEST(PrinterControl, CondensedOnAndOffSendTheParsedCodes) {
  PrintFixture f;
  f.settings.laserFlag = "Y";
  f.session->printer.condensedCodes = parsePrinterCodeList("");
  {
    PrintJob job(f.session->printer);
    job.condensedOn();
    EXPECT_EQ(job.lineWidth(), 132);
    job.condensedOff();
    EXPECT_EQ(job.lineWidth(), 80);
    job.finish();
  }
  EXPECT_EQ(f.printed(), std::string("\0\x1b&a1R\r\n\x1b\x12\x80\r\n", 13));
}

TEST(PrinterControl, ACodeThatCannotBeSentFailsTheJobWhenSent) {
  PrintFixture f;
  f.session->printer.condensedCodes = parsePrinterCodeList("27.300");
  PrintJob job(f.session->printer);
  job.print("x");
  try {
    job.condensedOn();
    FAIL();
  } catch (const DosError& e) {
    EXPECT_EQ(e.number, kPrinterCodeOutOfRange);
  }
}

// Counts opens and closes; a close can be made to fail.
class CountingPrinter : public PrinterPort {
 public:
  void open() override { ++opens; }
  void write(std::string_view b) override {
    if (failWrites) throw DosError(dos::kOutOfPaper);
    out.append(b);
  }
  void close() override {
    ++closes;
    if (failClose) throw DosError(dos::kDeviceFault);
  }
  int opens = 0, closes = 0;
  bool failWrites = false, failClose = false;
  std::string out;
};

struct PortFixture : PrintFixture {
  CountingPrinter port;
  PortFixture() { session = std::make_unique<Session>(Machine{console, drives, port, machine.clock}, settings); }
};

TEST(PrintJobScope, OneOpenAndOneCloseOnEveryWayOut) {
  {
    PortFixture f;
    { PrintJob job(f.session->printer); }  // nothing sent: the printer is never opened
    EXPECT_EQ(f.port.opens, 0);
    {
      PrintJob job(f.session->printer);
      for (int i = 0; i < 50000; ++i) job.print("line");
      job.finish();
    }
    EXPECT_EQ(f.port.opens, 1);
    EXPECT_EQ(f.port.closes, 1);
    EXPECT_EQ(f.port.out.size(), 200000u);
  }
  {
    PortFixture f;
    f.port.failWrites = true;
    EXPECT_THROW(
        {
          PrintJob job(f.session->printer);
          for (int i = 0; i < 50000; ++i) job.print("line");
        },
        DosError);
    EXPECT_EQ(f.port.opens, 1);
    EXPECT_EQ(f.port.closes, 1);
  }
  {
    // A failing close while unwinding is swallowed; at finish() it is the job's error.
    PortFixture f;
    f.port.failClose = true;
    const auto errorOf = [](const std::function<void()>& job) {
      try {
        job();
      } catch (const DosError& e) {
        return e.number;
      }
      return 0;
    };
    EXPECT_EQ(errorOf([&] {
                PrintJob job(f.session->printer);
                job.print("x");
                job.finish();
              }),
              dos::kDeviceFault);
    EXPECT_EQ(f.port.closes, 1);
    EXPECT_EQ(errorOf([&] {
                PrintJob job(f.session->printer);
                job.print(std::string(1 << 17, 'x'));  // enough to be sent at once
                throw DosError(dos::kDeviceTimeout);
              }),
              dos::kDeviceTimeout);
    EXPECT_EQ(f.port.closes, 2);
  }
}

// Records every write, and whether the destination says it takes bytes at once.
class PieceRecordingPrinter : public PrinterPort {
 public:
  explicit PieceRecordingPrinter(bool atOnce) : atOnce_(atOnce) {}
  void open() override {}
  void write(std::string_view b) override { pieces.emplace_back(b); }
  void close() override {}
  bool takesAtOnce() const override { return atOnce_; }
  std::vector<std::string> pieces;

 private:
  bool atOnce_;
};

// The printer sets the pace: a printer that may take its time (a command, a
// device) is handed each form at the Pause Check of the next, so no more than the
// form in hand is ever laid out ahead of it; a file takes long pieces.
TEST(PrintJobScope, APrinterIsHandedEachFormAtTheNextPauseCheck) {
  for (bool atOnce : {false, true}) {
    SCOPED_TRACE(atOnce ? "a file" : "a printer command");
    PrintFixture f;
    PieceRecordingPrinter port(atOnce);
    f.session = std::make_unique<Session>(Machine{f.console, f.drives, port, f.machine.clock}, f.settings);
    PrintJob job(f.session->printer);
    job.pauseCheck();
    job.print("form 1");
    EXPECT_TRUE(port.pieces.empty());  // laid out, not yet handed over
    job.pauseCheck();
    job.print("form 2");
    job.pauseCheck();
    job.print(std::string(100000, '3'));  // more than a piece
    job.finish();
    // Each piece as its length and first byte, so a failure reads.
    std::vector<std::string> got;
    for (const std::string& p : port.pieces) got.push_back(std::to_string(p.size()) + p.substr(0, 1));
    // The first bytes go out at once either way; a file takes the rest whole.
    if (atOnce)
      EXPECT_EQ(got, (std::vector<std::string>{"6f", "100006f"}));
    else
      EXPECT_EQ(got, (std::vector<std::string>{"6f", "6f", "1000003"}));
  }
}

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

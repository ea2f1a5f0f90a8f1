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

}  // namespace
}  // namespace formsmith::testing

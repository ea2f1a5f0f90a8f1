#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include "formgen/store/box_totals.h"
#include "settings/printer_codes.h"
#include "formgen/print/printer_control.h"
#include "settings/number_text.h"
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
    PrintJob job(*f.g);
    job.printAt(5, "AB");   // blanks up to column 5
    job.printAt(7, "C");    // already at column 7: no blank
    job.printAt(3, "D");    // passed: the line ends first
    job.printAt(-4, "E");   // below column 1: column 1 of the next line
    job.send("\x1b&a1R");   // a control sequence does not move the head
    job.printAt(2, "F");
    job.finish();
  }
  EXPECT_EQ(f.printed(), "    ABC\r\n  D\r\nE\x1b&a1RF");
}

TEST(PrinterControl, CondensedOnAndOffSendTheParsedCodes) {
  PrintFixture f;
  f.settings.laserFlag = "Y";
  f.g->condensedCodes = parsePrinterCodeList("");
  {
    PrintJob job(*f.g);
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
  f.g->condensedCodes = parsePrinterCodeList("27.300");
  PrintJob job(*f.g);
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
  PortFixture() { g = std::make_unique<Formgen>(Machine{console, drives, port, machine.clock}, settings); }
};

TEST(PrintJobScope, OneOpenAndOneCloseOnEveryWayOut) {
  {
    PortFixture f;
    { PrintJob job(*f.g); }  // nothing sent: the printer is never opened
    EXPECT_EQ(f.port.opens, 0);
    {
      PrintJob job(*f.g);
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
          PrintJob job(*f.g);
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
                PrintJob job(*f.g);
                job.print("x");
                job.finish();
              }),
              dos::kDeviceFault);
    EXPECT_EQ(f.port.closes, 1);
    EXPECT_EQ(errorOf([&] {
                PrintJob job(*f.g);
                job.print(std::string(1 << 17, 'x'));  // enough to be sent at once
                throw DosError(dos::kDeviceTimeout);
              }),
              dos::kDeviceTimeout);
    EXPECT_EQ(f.port.closes, 2);
  }
}

// Records the length of every write; each write can be made to take a while.
class PieceRecordingPrinter : public PrinterPort {
 public:
  void open() override {}
  void write(std::string_view b) override {
    if (writeTakes.count() > 0) std::this_thread::sleep_for(writeTakes);
    pieces.push_back(b.size());
    total += b.size();
  }
  void close() override {}
  std::chrono::milliseconds writeTakes{0};
  std::vector<size_t> pieces;  // read after the job, when the feeding thread is done
  size_t total = 0;
};

// A printer that keeps up with the job is handed ever longer pieces (64 KiB
// first, up to 512 KiB); one slower than the layout keeps them short (at most
// the 128 KiB of the second), so that Esc is not followed by minutes of forms.
TEST(PrintJobScope, PiecesGrowWhileThePrinterKeepsUpOnly) {
  const std::string chunk(1 << 16, 'x');
  {
    PrintFixture f;
    PieceRecordingPrinter port;
    f.g = std::make_unique<Formgen>(Machine{f.console, f.drives, port, f.machine.clock}, f.settings);
    {
      PrintJob job(*f.g);
      // The job lays out slower than the printer takes it: a pause after every
      // 64 KiB, long enough for a busy machine to finish the write.
      for (int i = 0; i < 16; ++i) {
        job.print(chunk);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
      }
      job.finish();
    }
    EXPECT_EQ(port.total, chunk.size() * 16);
    EXPECT_GE(*std::max_element(port.pieces.begin(), port.pieces.end()), size_t{1} << 18);
    EXPECT_LE(*std::max_element(port.pieces.begin(), port.pieces.end()), size_t{1} << 19);
  }
  {
    PrintFixture f;
    PieceRecordingPrinter port;
    port.writeTakes = std::chrono::milliseconds(100);
    f.g = std::make_unique<Formgen>(Machine{f.console, f.drives, port, f.machine.clock}, f.settings);
    {
      PrintJob job(*f.g);
      for (int i = 0; i < 8; ++i) job.print(chunk);
      job.finish();
    }
    EXPECT_EQ(port.total, chunk.size() * 8);
    EXPECT_GT(port.pieces.size(), 4u);
    EXPECT_LE(*std::max_element(port.pieces.begin(), port.pieces.end()), size_t{1} << 17);
  }
}

TEST(PauseCheck, EscAbortsOtherKeysPauseUntilEnter) {
  PrintFixture f;
  f.keyboard.ahead[2] = keys::kEsc;
  f.keyboard.ahead[3] = "p";
  f.keys({keys::kEsc, "x", keys::kEnter});
  PrintJob job(*f.g);
  EXPECT_FALSE(job.pauseCheck());
  EXPECT_TRUE(job.pauseCheck());
  EXPECT_TRUE(f.g->printJob.abortFlag);
  EXPECT_EQ(f.countSounds(kBeep), 0);
  f.g->printJob.abortFlag = false;
  f.console.video().setColours(0, 0);
  job.pauseCheck();  // "p" pauses; Esc and "x" are ignored, Enter goes on
  EXPECT_FALSE(f.g->printJob.abortFlag);
  EXPECT_EQ(f.countSounds(kBeep), 1);
  EXPECT_TRUE(f.keyboard.script.empty());
  VideoMemory& v = f.console.video();
  EXPECT_EQ(v.text(23, 2, 19), std::string(19, ' '));
  EXPECT_EQ(v.at(23, 2).fg, f.settings.backgroundColor);
  EXPECT_EQ(v.at(23, 2).bg, f.settings.foregroundColor);
}

TEST(PauseCheck, ShowsPausingBlinkingWhileWaiting) {
  PrintFixture f;
  f.keyboard.ahead[1] = "a";
  f.keys({});  // the wait for Enter runs out of keys
  PrintJob job(*f.g);
  EXPECT_THROW(job.pauseCheck(), EndOfRun);
  const Cell& c = f.console.video().at(23, 2);
  EXPECT_EQ(f.console.video().text(23, 2, 9), " PAUSING ");
  EXPECT_TRUE(c.blink);
  EXPECT_EQ(c.fg, 7);
  EXPECT_EQ(c.bg, f.settings.backgroundColor);
}

// The pause shows and sounds before the printer is given what the job holds, so
// a slow printer does not keep it from the operator; the bytes are at the
// printer before the wait for Enter.
TEST(PauseCheck, ShowsPausingBeforeThePrinterTakesTheHeldBytes) {
  // A job of one buffer writes on this thread, so the screen can be read here.
  class WatchingPrinter : public PrinterPort {
   public:
    WatchingPrinter(const Console& c, const HeadlessTerminal& t) : console(c), terminal(t) {}
    void open() override {}
    void write(std::string_view b) override {
      out.append(b);
      shown = console.video().text(23, 2, 9);
      presents = terminal.presents;
      bells = terminal.bells;
    }
    void close() override {}
    const Console& console;
    const HeadlessTerminal& terminal;
    std::string out, shown;
    int presents = 0, bells = 0;
  };
  PrintFixture f;
  WatchingPrinter port(f.console, f.terminal);
  f.g = std::make_unique<Formgen>(Machine{f.console, f.drives, port, f.machine.clock}, f.settings);
  f.keyboard.ahead[1] = "a";
  f.keys({});  // the wait for Enter runs out of keys
  PrintJob job(*f.g);
  job.print("held");  // less than a piece: written only when the job must
  const int presentsBefore = f.terminal.presents, bellsBefore = f.terminal.bells;
  EXPECT_THROW(job.pauseCheck(), EndOfRun);
  EXPECT_EQ(port.out, "held");
  EXPECT_EQ(port.shown, " PAUSING ");
  EXPECT_GT(port.presents, presentsBefore);  // on the terminal, not only in video memory
  EXPECT_GT(port.bells, bellsBefore);
}

TEST(StatusMessages, PrintingAndProcessingForm) {
  PrintFixture f;
  VideoMemory& v = f.console.video();
  showPrinting(*f.g);
  EXPECT_EQ(v.text(25, 2, 10), " PRINTING ");
  EXPECT_EQ(v.at(25, 2).fg, f.settings.foregroundColor);
  EXPECT_EQ(v.text(25, 12, 21), "*" + std::string(20, ' '));
  for (int c = 12; c <= 32; ++c) {
    EXPECT_TRUE(v.at(25, c).blink) << c;
    EXPECT_EQ(v.at(25, c).bg, 1) << c;
  }
  EXPECT_EQ(v.at(25, 33).bg, f.settings.foregroundColor);  // the reverse-coloured rest of the row
  showProcessingForm(*f.g);
  EXPECT_EQ(v.text(25, 2, 18), " PROCESSING FORM *");
  showPrintingForLabels(*f.g);
  EXPECT_EQ(v.text(25, 33, 48), std::string(48, ' '));
  EXPECT_EQ(v.at(25, 80).bg, f.settings.backgroundColor);
}

// The one-pass reading of the usual amount form gives what the general number
// reading gives, rounded to the cent, for every text: usual ones and near misses
// (a blank inside, one decimal, three, a sign late, letters). Up to 13 whole
// digits, more than an amount field holds; past double precision the one-pass
// reading stays exact where the other does not.
TEST(BoxTotals, AmountsReadAsTheNumberReadingReadsThem) {
  std::mt19937 random(1990);
  const auto pick = [&](std::string_view from) { return from[random() % from.size()]; };
  for (int round = 0; round < 50000; ++round) {
    std::string text(random() % 4, ' ');
    if (random() % 3 == 0) text += '-';
    for (int k = static_cast<int>(random() % 14); k > 0; --k) text += pick("0123456789");
    if (random() % 5 != 0) text += '.';
    for (int k = static_cast<int>(random() % 4); k > 0; --k) text += pick("0123456789");
    if (random() % 4 == 0) text += pick(" -.x5");
    for (int k = static_cast<int>(random() % 6); k > 0; --k) text += random() % 8 == 0 ? pick("1.-a") : ' ';
    SCOPED_TRACE("\"" + text + "\"");
    ASSERT_EQ(amountCents(text), static_cast<int64_t>(std::llround(leadingNumber(text) * 100.0)));
  }
}

TEST(BoxTotals, ExactInCents) {
  BoxTotals t;
  t.add(8, "     10.10");
  t.add(8, "     20.20");
  EXPECT_EQ(t.cents(8), 3030);
  EXPECT_EQ(totalText(t.cents(8)), "30.30");
  const std::pair<int64_t, const char*> texts[] = {
      {123450, "1234.50"}, {123400, "1234.00"}, {50, ".50"}, {7, ".07"}, {-123456, "-1234.56"}, {-50, "-.50"}};
  for (auto [cents, text] : texts) EXPECT_EQ(totalText(cents), text);
  t.clear();
  EXPECT_TRUE(t.isZero(8));
  EXPECT_THROW(t.add(26, "1"), std::out_of_range);
}

}  // namespace
}  // namespace formsmith::testing

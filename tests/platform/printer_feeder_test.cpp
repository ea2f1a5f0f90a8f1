#include "platform/printer_feeder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace formsmith::testing {
namespace {

// A port that takes its time, so writes are still in flight when the job goes on,
// and that can fail chosen writes.
class SlowPort : public PrinterPort {
 public:
  void open() override {}
  void write(std::string_view bytes) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const int n = ++writes;
    if (n == failAt) throw DosError(dos::kOutOfPaper, "paper");
    out.append(bytes);
  }
  void close() override {}
  std::string out;
  std::atomic<int> writes = 0;
  int failAt = 0;
};

TEST(PrinterFeeder, BytesArriveWholeAndInOrderWhileTheJobGoesOn) {
  SlowPort port;
  std::string expected;
  {
    PrinterFeeder feeder(port);
    // Two buffers taken in turn, as a print job does: each stays untouched until
    // the write after it is handed over.
    std::string buffers[2];
    for (int i = 0; i < 20; ++i) {
      std::string& b = buffers[i % 2];
      b.assign(1000 + static_cast<size_t>(i), static_cast<char>('a' + i));
      expected += b;
      feeder.write(b);
    }
    feeder.wait();
    EXPECT_EQ(port.out, expected);
  }
  EXPECT_EQ(port.writes, 20);
}

TEST(PrinterFeeder, AFailureComesBackOnceAtTheNextCall) {
  SlowPort port;
  port.failAt = 2;
  PrinterFeeder feeder(port);
  feeder.write("one");
  feeder.write("two");  // fails in flight
  try {
    feeder.write("three");
    ADD_FAILURE() << "the failure of the write before was not reported";
  } catch (const DosError& e) {
    EXPECT_EQ(e.number, dos::kOutOfPaper);
  }
  // Reported once; the write that saw it was not started.
  EXPECT_NO_THROW(feeder.wait());
  EXPECT_EQ(port.out, "one");
  port.failAt = 3;
  feeder.write("four");
  EXPECT_THROW(feeder.wait(), DosError);
}

TEST(PrinterFeeder, GoingAwayWaitsForTheWriteInFlightAndDropsItsFailure) {
  SlowPort port;
  {
    PrinterFeeder feeder(port);
    feeder.write("last bytes");
  }
  EXPECT_EQ(port.out, "last bytes");
  port.failAt = 2;
  EXPECT_NO_THROW({
    PrinterFeeder feeder(port);
    feeder.write("fails");
  });
  EXPECT_EQ(port.writes, 2);
}

}  // namespace
}  // namespace formsmith::testing

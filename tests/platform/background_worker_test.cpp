#include "platform/background_worker.h"
#include "platform/printer_port.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace formsmith::testing {
namespace {

// A printer that takes its time, so writes are still in flight when the job goes
// on, and that can fail chosen writes: the work a print job hands over.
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

TEST(BackgroundWorker, BytesArriveWholeAndInOrderWhileTheJobGoesOn) {
  SlowPort port;
  std::string expected;
  {
    BackgroundWorker feeder;
    // Two buffers taken in turn, as a print job does: each stays untouched until
    // the write after it is handed over.
    std::string buffers[2];
    for (int i = 0; i < 20; ++i) {
      std::string& b = buffers[i % 2];
      b.assign(1000 + static_cast<size_t>(i), static_cast<char>('a' + i));
      expected += b;
      feeder.start([&port, bytes = std::string_view(b)] { port.write(bytes); });
    }
    feeder.wait();
    EXPECT_EQ(port.out, expected);
  }
  EXPECT_EQ(port.writes, 20);
}

TEST(BackgroundWorker, AFailureComesBackOnceAtTheNextCall) {
  SlowPort port;
  port.failAt = 2;
  BackgroundWorker feeder;
  feeder.start([&port, bytes = std::string_view("one")] { port.write(bytes); });
  feeder.start([&port, bytes = std::string_view("two")] { port.write(bytes); });  // fails in flight
  try {
    feeder.start([&port, bytes = std::string_view("three")] { port.write(bytes); });
    ADD_FAILURE() << "the failure of the write before was not reported";
  } catch (const DosError& e) {
    EXPECT_EQ(e.number, dos::kOutOfPaper);
  }
  // Reported once; the task that saw it was not started.
  EXPECT_NO_THROW(feeder.wait());
  EXPECT_EQ(port.out, "one");
  port.failAt = 3;
  feeder.start([&port, bytes = std::string_view("four")] { port.write(bytes); });
  EXPECT_THROW(feeder.wait(), DosError);
  // Settling drops a failure instead.
  port.failAt = 4;
  feeder.start([&port, bytes = std::string_view("five")] { port.write(bytes); });
  EXPECT_NO_THROW(feeder.settle());
  EXPECT_NO_THROW(feeder.wait());
}

TEST(BackgroundWorker, GoingAwayWaitsForTheWriteInFlightAndDropsItsFailure) {
  SlowPort port;
  {
    BackgroundWorker feeder;
    feeder.start([&port, bytes = std::string_view("last bytes")] { port.write(bytes); });
  }
  EXPECT_EQ(port.out, "last bytes");
  port.failAt = 2;
  EXPECT_NO_THROW({
    BackgroundWorker feeder;
    feeder.start([&port, bytes = std::string_view("fails")] { port.write(bytes); });
  });
  EXPECT_EQ(port.writes, 2);
}

}  // namespace
}  // namespace formsmith::testing

#include <gtest/gtest.h>

#include "platform/printer_port.h"
#include "support/temp_dir.h"

namespace formsmith::testing {
namespace {

TEST(PrinterPort, AFileDestinationIsAppendedToJobByJob) {
  TempDir d;
  auto p = printerTo((d / "out.prn").string());
  for (const char* job : {"first\r\n", "second\x0C"}) {
    p->open();
    p->write(job);
    p->close();
  }
  EXPECT_EQ(d.read("out.prn"), "first\r\nsecond\x0C");
}

TEST(PrinterPort, ACommandReceivesTheJobOnItsInput) {
  TempDir d;
  auto p = printerTo("|cat > '" + (d / "piped").string() + "'");
  p->open();
  p->write(std::string("A\0B\x1B", 4));
  p->close();
  EXPECT_EQ(d.read("piped"), std::string("A\0B\x1B", 4));
}

TEST(PrinterPort, FailuresAreDeviceFaults) {
  auto bad = printerTo("/nonexistent-dir/printer");
  try {
    bad->open();
    FAIL();
  } catch (const DosError& e) {
    EXPECT_EQ(e.number, dos::kDeviceFault);
  }
  auto failing = printerTo("|exit 3");
  failing->open();
  try {
    failing->write("data");
    failing->close();
    FAIL();
  } catch (const DosError& e) {
    EXPECT_EQ(e.number, dos::kDeviceFault);
  }
}

}  // namespace
}  // namespace formsmith::testing

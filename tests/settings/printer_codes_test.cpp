#include "settings/printer_codes.h"

#include <gtest/gtest.h>

#include "platform/dos_error.h"

namespace formsmith {
namespace {

TEST(PrinterCodes, TextsBecomeTheirBytes) {
  struct Case {
    const char* text;
    std::string bytes;
  } cases[] = {
      {"27.15", "\x1b\x0f"},
      {"27.18.128", "\x1b\x12\x80"},
      {"", std::string(1, '\0')},            // an empty text is the one code 0
      {"27..", std::string("\x1b\0\0", 3)},  // pieces without digits are 0
      {"x.255", std::string("\0\xff", 2)},
      {" 2 7.+15.0", std::string("\x1b\x0f\0", 3)},
      {"12abc.07", "\x0c\x07"},  // a piece is its leading number
      {"1.2.3.4.5.6.7.8.9.10.11", "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b"},
      {"..........", std::string(11, '\0')},  // ten dots fill the list exactly
  };
  for (const Case& c : cases) EXPECT_EQ(parsePrinterCodes(c.text), c.bytes) << '"' << c.text << '"';
}

TEST(PrinterCodes, CodesThatCannotBeSentAreRefusedNotWrapped) {
  struct Case {
    const char* text;
    int number;
  } cases[] = {
      {"27.256", kPrinterCodeOutOfRange},
      {"-1", kPrinterCodeOutOfRange},
      {"27.99999999999999999999", kPrinterCodeOutOfRange},
      {"...........", kTooManyPrinterCodes},  // eleven dots: twelve codes
      {"1.2.3.4.5.6.7.8.9.10.11.12", kTooManyPrinterCodes},
      {"300.1.1.1.1.1.1.1.1.1.1.1", kTooManyPrinterCodes},  // the count is looked at first
  };
  for (const Case& c : cases) {
    try {
      parsePrinterCodes(c.text);
      ADD_FAILURE() << '"' << c.text << "\" was accepted";
    } catch (const DosError& e) {
      EXPECT_EQ(e.number, c.number) << c.text;
    }
  }
}

}  // namespace
}  // namespace formsmith

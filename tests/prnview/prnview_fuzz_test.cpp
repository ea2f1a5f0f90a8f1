// Random byte streams, weighted towards the bytes the interpreter acts on, must
// always come out as a PDF that a reader accepts.
#include <gtest/gtest.h>

#include <random>

#include "prnview/pdf_writer.h"
#include "prnview/stream_interpreter.h"
#include "prnview_support.h"

namespace formsmith::testing {
namespace {

// Gives 0 to 3000 bytes, each drawn by coin toss from the full byte range or from kActive. ESC
// stands there three times, so it is picked three times as often as a byte listed once.
std::string randomStream(std::mt19937& rng) {
  static const std::string kActive = "\x1b\x1b\x1b&*()lapsbYRPFWXE0123456789+-.\r\n\x0c\x0f\x12\x80 A";
  std::uniform_int_distribution<int> length(0, 3000), byte(0, 255), pick(0, kActive.size() - 1), coin(0, 1);
  std::string s(static_cast<size_t>(length(rng)), '\0');
  for (char& c : s) c = coin(rng) ? static_cast<char>(byte(rng)) : kActive[pick(rng)];
  return s;
}

TEST(PrnviewFuzz, AnyStreamGivesAValidPdf) {
  TempDir dir;
  // The fixed seed repeats the same streams on each run, so a reported case number can be
  // reproduced.
  std::mt19937 rng(1990);
  prnview::PrinterCodes codes;
  for (int i = 0; i < 60; ++i) {
    std::string stream = randomStream(rng);
    prnview::Rendering r = prnview::interpret(stream, codes);
    ASSERT_FALSE(r.pages.empty());
    // Cases 0 to 3 give both, neither, ruler only and grid only.
    std::string pdf = prnview::renderPdf(r, {.ruler = i % 2 == 0, .grid = i % 3 == 0});
    ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u) << "case " << i;
    size_t end = pdf.find_last_not_of("\r\n");
    ASSERT_NE(end, std::string::npos);
    // The "%PDF-" check above ensures end is at least 4, so this subtraction cannot wrap.
    ASSERT_EQ(pdf.substr(0, end + 1).substr(end + 1 - 5), "%%EOF") << "case " << i;
    dir.write("fuzz.pdf", pdf);
    ASSERT_EQ(pageCount(dir, "fuzz.pdf"), static_cast<int>(r.pages.size())) << "case " << i << ": pdfinfo refuses it";
  }
}

}  // namespace
}  // namespace formsmith::testing

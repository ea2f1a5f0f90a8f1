// The printer byte stream as prnview reads it. The first byte chooses the sizes
// of the pieces the stream arrives in, the second the Form Feed Code, the third
// (bit 0) one-byte condensed switches (SI and DC2) in place of the default ones
// and (bit 1) a stretch of carriage returns before the stream, which put nothing
// on the page but make the pieces cross the interpreter's look-ahead; the rest
// is the stream.
#include "fuzz_support.h"
#include "prnview/stream_interpreter.h"

namespace formsmith::fuzz {

namespace {

constexpr double kEpsilon = 1e-6;
// The longest page a page length command may set: 17 inches.
constexpr double kLongestPage = 17 * 6 * prnview::kLineHeight;

void checkPage(const prnview::Page& page) {
  FUZZ_CHECK(page.height > 0 && page.height <= kLongestPage + kEpsilon);
  for (const prnview::TextRun& r : page.runs) {
    FUZZ_CHECK(!r.bytes.empty());
    FUZZ_CHECK(r.advance == prnview::kNormalAdvance || r.advance == prnview::kCondensedAdvance);
    // Every character lies on the sheet.
    FUZZ_CHECK(r.x >= prnview::kLeftEdge - kEpsilon);
    FUZZ_CHECK(r.x + static_cast<double>(r.bytes.size()) * r.advance <= prnview::kPageWidth + kEpsilon);
    FUZZ_CHECK(r.baseline >= 0 && r.baseline <= page.height + kEpsilon);
    for (const char c : r.bytes) {
      const auto b = static_cast<uint8_t>(c);
      FUZZ_CHECK(b > 32 && b != 127);
    }
  }
}

bool samePage(const prnview::Page& a, const prnview::Page& b) {
  if (a.height != b.height || a.runs.size() != b.runs.size()) return false;
  for (size_t i = 0; i < a.runs.size(); ++i) {
    const prnview::TextRun &x = a.runs[i], &y = b.runs[i];
    if (x.x != y.x || x.baseline != y.baseline || x.advance != y.advance || x.bytes != y.bytes) return false;
  }
  return true;
}

}  // namespace

void printerStream(const uint8_t* data, size_t size) {
  if (size < 3) return;
  prnview::PrinterCodes codes;
  codes.formFeed = data[1];
  if (data[2] & 1) {
    codes.condensedOn = {15};
    codes.condensedOff = {18};
  }
  const size_t lead = (data[2] & 2) ? prnview::StreamInterpreter::kLookahead + 100 : 0;
  const std::string stream = std::string(lead, '\r') + bytesOf(data + 3, size - 3);
  const prnview::Rendering whole = prnview::interpret(stream, codes);
  FUZZ_CHECK(!whole.pages.empty() && whole.pages.size() <= prnview::kMaxPages);
  FUZZ_CHECK(whole.skipped >= 0 && whole.clipped >= 0);
  for (const prnview::Page& p : whole.pages) checkPage(p);

  // In pieces: the same pages, handed over one at a time.
  static const size_t kSizes[] = {1, 2, 3, 7, 64, 511, 4096, 20000};
  size_t seen = 0;
  bool same = true;
  prnview::StreamInterpreter in(codes, [&](const prnview::Page& p) {
    same = same && seen < whole.pages.size() && samePage(p, whole.pages[seen]);
    ++seen;
  });
  size_t at = 0;
  for (unsigned i = 0; at < stream.size(); ++i) {
    const size_t n = std::min(stream.size() - at, kSizes[(data[0] >> (i % 6)) & 7u]);
    const bool more = in.feed(std::string_view(stream).substr(at, n));
    at += n;
    if (!more) break;
  }
  const prnview::StreamCounts counts = in.finish();
  FUZZ_CHECK(same);
  FUZZ_CHECK(seen == whole.pages.size() && counts.pages == seen);
  FUZZ_CHECK(counts.skipped == whole.skipped && counts.clipped == whole.clipped);
  FUZZ_CHECK(counts.truncated == whole.truncated);
}

}  // namespace formsmith::fuzz

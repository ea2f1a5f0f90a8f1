#include "prnview/stream_interpreter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/dos_error.h"
#include "settings/printer_bytes.h"
#include "settings/printer_codes.h"

namespace formsmith::prnview {

std::optional<std::vector<uint8_t>> parseCodeText(std::string_view text) {
  // Read as FORMGEN reads it, so the preview switches where the printer does; a
  // text FORMGEN refuses sends nothing, and is matched by nothing here.
  try {
    const std::string codes = parsePrinterCodes(text);
    return std::vector<uint8_t>(codes.begin(), codes.end());
  } catch (const DosError&) {
    return std::nullopt;
  }
}

namespace {

using printer_bytes::kEsc;
using printer_bytes::kFormFeed;
constexpr double kEpsilon = 1e-6;
// Larger PCL values than this mean nothing on a sheet of paper.
constexpr double kMaxValue = 32767;

}  // namespace

StreamInterpreter::StreamInterpreter(const PrinterCodes& codes, PageSink sink) : codes_(codes), sink_(std::move(sink)) {
  y_ = firstLine();
}

bool StreamInterpreter::feed(std::string_view bytes) {
  if (stopped_) return false;
  // The bytes already read go first, so the buffer holds little more than the
  // look-ahead a sequence may need.
  if (pos_ > 0 && pos_ >= buffer_.size() / 2) {
    buffer_.erase(0, pos_);
    pos_ = 0;
  }
  buffer_.append(bytes);
  process(false);
  return !stopped_;
}

StreamCounts StreamInterpreter::finish() {
  process(true);
  buffer_.clear();
  pos_ = 0;
  // The blank page after a stream's last form feed is no sheet of its own.
  if (!full_ && (counts_.pages == 0 || !page_.runs.empty())) emit();
  return counts_;
}

void StreamInterpreter::process(bool atEnd) {
  in_ = buffer_;
  while (!stopped_ && pos_ < in_.size() && (atEnd || in_.size() - pos_ > kLookahead)) step();
}

bool StreamInterpreter::startsWith(const std::vector<uint8_t>& seq) const {
  if (seq.empty() || in_.size() - pos_ < seq.size()) return false;
  return std::equal(seq.begin(), seq.end(), in_.begin() + pos_,
                    [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); });
}

void StreamInterpreter::step() {
  // The configured switches come first: they may begin with ESC or hold any byte.
  const auto& on = codes_.condensedOn;
  const auto& off = codes_.condensedOff;
  bool isOn = startsWith(on), isOff = startsWith(off);
  if (isOn && isOff) (on.size() >= off.size() ? isOff : isOn) = false;
  if (isOn || isOff) {
    advance_ = isOn ? kCondensedAdvance : kNormalAdvance;
    pos_ += isOn ? on.size() : off.size();
    return;
  }
  uint8_t b = static_cast<uint8_t>(in_[pos_]);
  if (b == kFormFeed || b == codes_.formFeed) {
    ++pos_;
    eject();
    x_ = kLeftEdge;
    return;
  }
  switch (b) {
    case '\r':
      x_ = kLeftEdge;
      ++pos_;
      return;
    case '\n':
      ++pos_;
      lineFeed();
      return;
    case kEsc: escape(); return;
    default: break;
  }
  ++pos_;
  if (b < 32 || b == 127) {
    ++counts_.skipped;
    return;
  }
  if (b != ' ') print(b);
  x_ += advance_;
}

void StreamInterpreter::print(uint8_t b) {
  if (full_) return cut();
  if (x_ + advance_ > kPageWidth + kEpsilon || y_ > page().height + kEpsilon) {
    ++counts_.clipped;
    return;
  }
  auto& runs = page().runs;
  if (!runs.empty()) {
    TextRun& last = runs.back();
    if (std::abs(last.baseline - y_) < kEpsilon && last.advance == advance_ &&
        std::abs(last.x + static_cast<double>(last.bytes.size()) * last.advance - x_) < kEpsilon) {
      last.bytes.push_back(static_cast<char>(b));
      return;
    }
  }
  runs.push_back(TextRun{x_, y_, advance_, std::string(1, static_cast<char>(b))});
}

void StreamInterpreter::lineFeed() {
  y_ += kLineHeight;
  // Continuous paper runs on into the next form; a PCL printer skips the
  // perforation once the text length is used up.
  double lineIndex = (y_ - firstLine()) / kLineHeight;
  if (lineIndex > textLength_ - 1 + kEpsilon) eject();
}

void StreamInterpreter::eject() {
  if (full_) return cut();
  emit();
  // Nothing is cut yet: a stream of exactly the most pages ends on its form feed.
  if (counts_.pages >= kMaxPages) full_ = true;
  y_ = firstLine();
}

void StreamInterpreter::emit() {
  sink_(page_);
  ++counts_.pages;
  page_ = Page{pageHeight_, {}};
}

// A sheet beyond the limit: the rest of the stream is dropped, so that a stream
// of nothing but form feeds cannot make a file nobody can open.
void StreamInterpreter::cut() {
  counts_.truncated = true;
  stopped_ = true;
}

void StreamInterpreter::enterPcl() {
  if (pcl_) return;
  pcl_ = true;
  topMargin_ = kPclTopMarginLines * kLineHeight;
  textLength_ = kPageLines - kPclTopMarginLines - kPclBottomMarginLines;
}

void StreamInterpreter::moveTo(double y) { y_ = std::clamp(y, 0.0, page().height); }

// ESC, then a parameterized sequence (a prefix byte, an optional group, values
// each ending in a parameter byte, lower case when another follows), or one byte.
void StreamInterpreter::escape() {
  size_t p = pos_ + 1;
  if (p >= in_.size()) {
    ++counts_.skipped;
    pos_ = p;
    return;
  }
  uint8_t prefix = static_cast<uint8_t>(in_[p]);
  if (prefix < 33 || prefix > 126) {
    ++counts_.skipped;  // a lone ESC; what follows is read on its own
    pos_ = p;
    return;
  }
  ++p;
  if (prefix > 47) {
    ++counts_.skipped;
    pos_ = p;
    return;
  }
  uint8_t group = 0;
  if (p < in_.size() && in_[p] >= 96 && in_[p] <= 126) group = static_cast<uint8_t>(in_[p++]);
  while (true) {
    PclValue v = readValue(p);
    if (p >= in_.size()) {
      ++counts_.skipped;
      pos_ = p;
      return;
    }
    uint8_t param = static_cast<uint8_t>(in_[p]);
    bool more = param >= 96 && param <= 126;
    if (!more && !(param >= 64 && param <= 94)) {
      ++counts_.skipped;  // broken off: the byte is read afresh
      pos_ = p;
      return;
    }
    ++p;
    uint8_t command = more ? static_cast<uint8_t>(param - 32) : param;
    pos_ = p;
    pclCommand(prefix, group, command, v);
    // Data commands carry that many bytes, which are never text.
    if (command == 'W' || (prefix == '&' && group == 'p' && command == 'X')) {
      double n = std::max(0.0, std::floor(std::abs(v.value)));
      pos_ = std::min(in_.size(), pos_ + static_cast<size_t>(n));
      p = pos_;
    }
    if (!more || stopped_) return;
  }
}

StreamInterpreter::PclValue StreamInterpreter::readValue(size_t& p) const {
  PclValue v;
  bool negative = false;
  if (p < in_.size() && (in_[p] == '+' || in_[p] == '-')) {
    v.signedValue = true;
    negative = in_[p] == '-';
    ++p;
  }
  double scale = 0;
  for (; p < in_.size(); ++p) {
    char c = in_[p];
    if (c == '.' && scale == 0) {
      scale = 0.1;
    } else if (c >= '0' && c <= '9') {
      if (scale == 0) {
        v.value = std::min(kMaxValue, v.value * 10 + (c - '0'));
      } else {
        v.value += (c - '0') * scale;
        scale /= 10;
      }
    } else {
      break;
    }
  }
  if (negative) v.value = -v.value;
  return v;
}

void StreamInterpreter::pclCommand(uint8_t prefix, uint8_t group, uint8_t command, const PclValue& v) {
  if (printer_bytes::kPageLength.is(prefix, group, command) && !v.signedValue && v.value >= 1) {
    // Page length in lines: a marked page is ejected, the margins start afresh.
    int lines = static_cast<int>(v.value);
    if (lines > 17 * 6) {
      ++counts_.skipped;
      return;
    }
    enterPcl();
    pageHeight_ = lines * kLineHeight;
    topMargin_ = lines >= kPclTopMarginLines ? kPclTopMarginLines * kLineHeight : 0;
    textLength_ = std::max(1, lines - kPclTopMarginLines - kPclBottomMarginLines);
    if (!page().runs.empty()) {
      eject();
    } else {
      page().height = pageHeight_;
      y_ = firstLine();
    }
    x_ = kLeftEdge;
  } else if (printer_bytes::kTextLength.is(prefix, group, command) && !v.signedValue && v.value >= 1) {
    enterPcl();
    int lines = static_cast<int>(v.value);
    if (topMargin_ + lines * kLineHeight > pageHeight_ + kEpsilon) {
      ++counts_.skipped;
      return;
    }
    textLength_ = lines;
  } else if (printer_bytes::kCursorRow.is(prefix, group, command)) {
    enterPcl();
    moveTo(v.signedValue ? y_ + v.value * kLineHeight : topMargin_ + (v.value + 0.75) * kLineHeight);
  } else if (printer_bytes::kVerticalDots.is(prefix, group, command)) {
    enterPcl();
    moveTo(v.signedValue ? y_ + v.value * kDotSize : topMargin_ + v.value * kDotSize);
  } else {
    ++counts_.skipped;
  }
}

Rendering interpret(std::string_view bytes, const PrinterCodes& codes) {
  Rendering r;
  StreamInterpreter in(codes, [&](const Page& p) { r.pages.push_back(p); });
  in.feed(bytes);
  StreamCounts counts = in.finish();
  r.skipped = counts.skipped;
  r.clipped = counts.clipped;
  r.truncated = counts.truncated;
  return r;
}

}  // namespace formsmith::prnview

#include "prnview/stream_interpreter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/dos_error.h"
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

constexpr uint8_t kEsc = 27;
constexpr uint8_t kFormFeed = 12;
constexpr double kEpsilon = 1e-6;
// Larger PCL values than this mean nothing on a sheet of paper.
constexpr double kMaxValue = 32767;

struct PclValue {
  double value = 0;
  bool signedValue = false;  // a "+" or "-" makes a move relative
};

class Interpreter {
 public:
  Interpreter(std::string_view in, const PrinterCodes& codes) : in_(in), codes_(codes) {
    out_.pages.emplace_back();
    y_ = firstLine();
  }

  Rendering run() {
    while (pos_ < in_.size() && !stopped_) step();
    if (!out_.truncated && out_.pages.size() > 1 && out_.pages.back().runs.empty())
      out_.pages.pop_back();
    return std::move(out_);
  }

 private:
  Page& page() { return out_.pages.back(); }
  double firstLine() const { return topMargin_ + kBaselineInLine; }

  bool startsWith(const std::vector<uint8_t>& seq) const {
    if (seq.empty() || in_.size() - pos_ < seq.size()) return false;
    return std::equal(seq.begin(), seq.end(), in_.begin() + pos_,
                      [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); });
  }

  void step() {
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
      case kEsc:
        escape();
        return;
      default:
        break;
    }
    ++pos_;
    if (b < 32 || b == 127) {
      ++out_.skipped;
      return;
    }
    if (b != ' ') print(b);
    x_ += advance_;
  }

  void print(uint8_t b) {
    if (x_ + advance_ > kPageWidth + kEpsilon || y_ > page().height + kEpsilon) {
      ++out_.clipped;
      return;
    }
    auto& runs = page().runs;
    if (!runs.empty()) {
      TextRun& last = runs.back();
      if (std::abs(last.baseline - y_) < kEpsilon && last.advance == advance_ &&
          std::abs(last.x + last.bytes.size() * last.advance - x_) < kEpsilon) {
        last.bytes.push_back(static_cast<char>(b));
        return;
      }
    }
    runs.push_back(TextRun{x_, y_, advance_, std::string(1, static_cast<char>(b))});
  }

  void lineFeed() {
    y_ += kLineHeight;
    // Continuous paper runs on into the next form; a PCL printer skips the
    // perforation once the text length is used up.
    double lineIndex = (y_ - firstLine()) / kLineHeight;
    if (lineIndex > textLength_ - 1 + kEpsilon) eject();
  }

  void eject() {
    if (out_.pages.size() >= kMaxPages) {
      out_.truncated = true;
      stopped_ = true;
      return;
    }
    out_.pages.push_back(Page{pageHeight_, {}});
    y_ = firstLine();
  }

  void enterPcl() {
    if (pcl_) return;
    pcl_ = true;
    topMargin_ = kPclTopMarginLines * kLineHeight;
    textLength_ = kPageLines - kPclTopMarginLines - kPclBottomMarginLines;
  }

  void moveTo(double y) { y_ = std::clamp(y, 0.0, page().height); }

  // ESC, then a parameterized sequence (a prefix byte, an optional group, values
  // each ending in a parameter byte, lower case when another follows), or one byte.
  void escape() {
    size_t p = pos_ + 1;
    if (p >= in_.size()) {
      ++out_.skipped;
      pos_ = p;
      return;
    }
    uint8_t prefix = static_cast<uint8_t>(in_[p]);
    if (prefix < 33 || prefix > 126) {
      ++out_.skipped;  // a lone ESC; what follows is read on its own
      pos_ = p;
      return;
    }
    ++p;
    if (prefix > 47) {
      ++out_.skipped;
      pos_ = p;
      return;
    }
    uint8_t group = 0;
    if (p < in_.size() && in_[p] >= 96 && in_[p] <= 126) group = static_cast<uint8_t>(in_[p++]);
    while (true) {
      PclValue v = readValue(p);
      if (p >= in_.size()) {
        ++out_.skipped;
        pos_ = p;
        return;
      }
      uint8_t param = static_cast<uint8_t>(in_[p]);
      bool more = param >= 96 && param <= 126;
      if (!more && !(param >= 64 && param <= 94)) {
        ++out_.skipped;  // broken off: the byte is read afresh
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

  PclValue readValue(size_t& p) const {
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

  void pclCommand(uint8_t prefix, uint8_t group, uint8_t command, const PclValue& v) {
    if (prefix == '&' && group == 'l' && command == 'P' && !v.signedValue && v.value >= 1) {
      // Page length in lines: a marked page is ejected, the margins start afresh.
      int lines = static_cast<int>(v.value);
      if (lines > 17 * 6) {
        ++out_.skipped;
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
    } else if (prefix == '&' && group == 'l' && command == 'F' && !v.signedValue &&
               v.value >= 1) {
      enterPcl();
      int lines = static_cast<int>(v.value);
      if (topMargin_ + lines * kLineHeight > pageHeight_ + kEpsilon) {
        ++out_.skipped;
        return;
      }
      textLength_ = lines;
    } else if (prefix == '&' && group == 'a' && command == 'R') {
      enterPcl();
      moveTo(v.signedValue ? y_ + v.value * kLineHeight
                           : topMargin_ + (v.value + 0.75) * kLineHeight);
    } else if (prefix == '*' && group == 'p' && command == 'Y') {
      enterPcl();
      moveTo(v.signedValue ? y_ + v.value * kDotSize : topMargin_ + v.value * kDotSize);
    } else {
      ++out_.skipped;
    }
  }

  std::string_view in_;
  const PrinterCodes& codes_;
  size_t pos_ = 0;
  Rendering out_;
  bool stopped_ = false;
  bool pcl_ = false;
  double x_ = kLeftEdge;
  double y_ = 0;
  double advance_ = kNormalAdvance;
  double topMargin_ = 0;
  double pageHeight_ = kPageLines * kLineHeight;
  int textLength_ = kPageLines;
};

}  // namespace

Rendering interpret(std::string_view bytes, const PrinterCodes& codes) {
  return Interpreter(bytes, codes).run();
}

}  // namespace formsmith::prnview

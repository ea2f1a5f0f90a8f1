#include "platform/key_decoder.h"

#include <utility>
#include <vector>

#include "platform/cp437.h"

namespace formsmith {

namespace {

constexpr uint8_t kEscByte = 0x1b;
// Longer than any key sequence; a runaway sequence is dropped rather than kept.
constexpr size_t kMaxSequence = 32;

bool isControl(uint8_t b) { return b < 0x20 || b == 0x7f; }
bool isFinal(uint8_t b) { return b >= 0x40 && b <= 0x7e; }
// Parameter and intermediate bytes of a control sequence.
bool isInner(uint8_t b) { return b >= 0x20 && b <= 0x3f; }
bool isUtf8Lead(uint8_t b) { return b >= 0xc2 && b <= 0xf4; }

bool onlyDigitsAndSemicolons(const std::string& s) {
  for (char c : s)
    if (!(c >= '0' && c <= '9') && c != ';') return false;
  return true;
}

// The plain forms a sequence with modifiers may stand for: "\e[1;5A" for Up,
// "\e[3;2~" for Del, "\eO5P" for F1.
std::vector<std::string> plainForms(const std::string& seq) {
  std::string intro = seq.substr(0, 2);
  char final = seq.back();
  std::string params = seq.substr(2, seq.size() - 3);
  if (!onlyDigitsAndSemicolons(params)) return {};
  auto semi = params.find(';');
  if (semi == std::string::npos) {
    if (intro == "\x1bO" && !params.empty()) return {intro + final};
    return {};
  }
  std::string first = params.substr(0, semi);
  if (first.empty() || first == "1") return {intro + final, std::string("\x1b[") + final, std::string("\x1bO") + final};
  return {intro + first + final};
}

}  // namespace

KeyDecoder::KeyDecoder(KeySequences sequences) : sequences_(std::move(sequences)) {}

void KeyDecoder::feed(std::string_view bytes) {
  for (char b : bytes) feed(static_cast<uint8_t>(b));
}

void KeyDecoder::feed(uint8_t byte) {
  if (skipping_) {
    if (isInner(byte)) return;
    skipping_ = false;
    if (isFinal(byte)) return;
  }
  if (held_.empty())
    feedPlain(byte);
  else if (static_cast<uint8_t>(held_[0]) == kEscByte)
    feedEscape(byte);
  else
    feedUtf8(byte);
}

std::optional<DecodedKey> KeyDecoder::next() {
  if (out_.empty()) return std::nullopt;
  DecodedKey k = std::move(out_.front());
  out_.pop_front();
  return k;
}

KeyDecoder::Match KeyDecoder::match(const std::string& bytes) const {
  auto it = sequences_.lower_bound(bytes);
  bool exact = it != sequences_.end() && it->first == bytes;
  if (exact) ++it;
  bool longer = it != sequences_.end() && it->first.starts_with(bytes);
  if (exact) return longer ? Match::kExactAndPrefix : Match::kExact;
  return longer ? Match::kPrefix : Match::kNone;
}

void KeyDecoder::feedPlain(uint8_t b) {
  if (b == kEscByte) {
    held_.assign(1, static_cast<char>(b));
  } else if (b == '\r' || b == '\n') {
    emit(keys::kEnter);
  } else if (b == 8 || b == 0x7f) {
    emit(keys::kBackspace);
  } else if (b == 0) {
    // A lone zero byte would read as the start of an extended key.
  } else if (b < 0x80) {
    emit(keys::KeyText(1, static_cast<char>(b)));
  } else if (isUtf8Lead(b)) {
    held_.assign(1, static_cast<char>(b));
    utf8Length_ = b >= 0xf0 ? 4 : b >= 0xe0 ? 3 : 2;
  } else {
    swallowChar_ = false;  // a stray continuation byte: not a character at all
  }
}

void KeyDecoder::feedUtf8(uint8_t b) {
  if ((b & 0xc0) != 0x80) {
    // A character cut short: drop it and read the byte afresh.
    held_.clear();
    swallowChar_ = false;
    feed(b);
    return;
  }
  held_.push_back(static_cast<char>(b));
  if (held_.size() == utf8Length_) finishUtf8();
}

void KeyDecoder::finishUtf8() {
  auto lead = static_cast<uint8_t>(held_[0]);
  char32_t c = lead & (utf8Length_ == 2 ? 0x1f : utf8Length_ == 3 ? 0x0f : 0x07);
  for (size_t i = 1; i < held_.size(); ++i) c = (c << 6) | (static_cast<uint8_t>(held_[i]) & 0x3f);
  held_.clear();
  bool swallow = std::exchange(swallowChar_, false);
  static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  bool valid = c >= kShortest[utf8Length_] && c <= 0x10ffff && !(c >= 0xd800 && c <= 0xdfff);
  if (swallow || !valid) return;
  auto code = cp437::fromUnicode(c);
  // A typed character is text: the glyphs of the control codes (a typed ♪ is
  // byte 13, ← byte 27) must not act as Enter or Esc.
  if (!code || isControl(*code))
    out_.push_back({DecodedKey::kRefused, {}});
  else
    emit(keys::KeyText(1, static_cast<char>(*code)));
}

void KeyDecoder::feedEscape(uint8_t b) {
  if (held_.size() == 1) {
    if (b == kEscByte) {
      emit(keys::kEsc);  // the first Esc had nothing after it; the second waits
      return;
    }
    if (isControl(b)) {
      emit(keys::kEsc);
      held_.clear();
      feed(b);
      return;
    }
    if (b >= 0x80) {
      // Alt with a non-ASCII character: no such key.
      held_.clear();
      if (isUtf8Lead(b)) {
        swallowChar_ = true;
        feed(b);
      }
      return;
    }
  }
  held_.push_back(static_cast<char>(b));
  switch (match(held_)) {
    case Match::kExact:
      emit(sequences_.at(held_));
      held_.clear();
      return;
    case Match::kPrefix:
    case Match::kExactAndPrefix: return;
    case Match::kNone: break;
  }
  char kind = held_[1];
  if (kind != '[' && kind != 'O') {
    held_.clear();  // Alt with a letter, or something else we have no key for
    return;
  }
  if (held_.size() > 2 && isFinal(b)) {
    finishEscape();
  } else if (held_.size() == 2 || (isInner(b) && held_.size() < kMaxSequence)) {
    // still arriving
  } else if (isInner(b)) {
    held_.clear();
    skipping_ = true;  // the rest of an overlong sequence goes too
  } else {
    // Broken off by a byte that cannot be part of it: drop the sequence and
    // read that byte afresh (it may be an Esc starting the next key).
    held_.clear();
    feed(b);
  }
}

void KeyDecoder::finishEscape() {
  std::string seq = std::exchange(held_, {});
  for (const auto& plain : plainForms(seq)) {
    auto it = sequences_.find(plain);
    if (it != sequences_.end()) {
      emit(it->second);
      return;
    }
  }
  // Unknown: dropped whole, never handed on as stray characters.
}

void KeyDecoder::timeout() {
  if (held_.empty()) return;
  std::string seq = std::exchange(held_, {});
  swallowChar_ = false;
  if (static_cast<uint8_t>(seq[0]) != kEscByte) return;
  if (seq.size() == 1) {
    emit(keys::kEsc);
    return;
  }
  if (auto it = sequences_.find(seq); it != sequences_.end()) emit(it->second);
}

}  // namespace formsmith

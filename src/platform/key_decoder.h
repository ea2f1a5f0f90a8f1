#pragma once
// Turns the bytes a terminal sends into key texts. A pure piece: bytes go in, key
// texts come out, and the caller tells it when the Esc delay has run out.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/key_sequences.h"
#include "platform/keys.h"

namespace formsmith {

struct DecodedKey {
  enum Kind {
    kKey,      // key holds the key text
    kRefused,  // a typed character with no byte in the character set
  } kind = kKey;
  keys::KeyText key;
  bool operator==(const DecodedKey&) const = default;
};

class KeyDecoder {
 public:
  // How long a lone Esc (or a sequence cut short) waits for the rest.
  static constexpr int kEscDelayMs = 25;

  explicit KeyDecoder(KeySequences sequences);

  void feed(uint8_t byte);
  void feed(std::string_view bytes);
  // No byte came within the Esc delay: a lone Esc becomes the Esc key, a complete
  // sequence that could still have grown becomes its key, anything else is dropped.
  void timeout();

  // Bytes are held back, waiting for the rest of a sequence or character.
  bool pending() const { return !held_.empty(); }
  const std::string& heldBytes() const { return held_; }

  std::optional<DecodedKey> next();

 private:
  enum class Match { kNone, kPrefix, kExact, kExactAndPrefix };
  Match match(const std::string& bytes) const;
  void feedPlain(uint8_t byte);
  void feedUtf8(uint8_t byte);
  void feedEscape(uint8_t byte);
  void finishEscape();
  void finishUtf8();
  void emit(keys::KeyText key) { out_.push_back({DecodedKey::kKey, std::move(key)}); }

  KeySequences sequences_;
  std::string held_;
  size_t utf8Length_ = 0;
  bool swallowChar_ = false;  // the character after Esc: an Alt combination
  bool skipping_ = false;     // inside an overlong sequence, up to its final byte
  std::deque<DecodedKey> out_;
};

}  // namespace formsmith

// The input is a list of steps. Each step is one control byte: with its top bit
// set the Esc delay runs out; otherwise its low three bits plus one give how many
// of the following bytes arrive in one read.
#include <set>

#include "fuzz_support.h"
#include "platform/key_decoder.h"

namespace formsmith::fuzz {

namespace {

void checkKey(const DecodedKey& k, const std::set<keys::KeyText>& extended) {
  if (k.kind == DecodedKey::kRefused) {
    FUZZ_CHECK(k.key.empty());
    return;
  }
  // One character that is not a zero byte, or an extended key the table knows.
  FUZZ_CHECK((k.key.size() == 1 && k.key[0] != '\0') || extended.count(k.key) == 1);
}

}  // namespace

void keyDecoder(const uint8_t* data, size_t size) {
  static const KeySequences sequences = commonKeySequences();
  static const std::set<keys::KeyText> extended = [] {
    std::set<keys::KeyText> s;
    for (const auto& [bytes, key] : sequences)
      if (key.size() != 1) s.insert(key);
    return s;
  }();
  KeyDecoder decoder(sequences);
  size_t i = 0;
  while (i < size) {
    const uint8_t control = data[i++];
    if (control & 0x80) {
      decoder.timeout();
      FUZZ_CHECK(!decoder.pending());
    } else {
      size_t n = (control & 7u) + 1;
      for (; n > 0 && i < size; --n) decoder.feed(data[i++]);
    }
    // Nothing held grows without bound.
    FUZZ_CHECK(decoder.heldBytes().size() <= 32);
    while (auto k = decoder.next()) checkKey(*k, extended);
  }
}

}  // namespace formsmith::fuzz

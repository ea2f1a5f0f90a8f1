/*
 * Feeds byte sequences to the key decoder as a terminal would deliver them and compares the keys
 * that come out. Input is modelled as steps, each either one read or the expiry of the Esc delay,
 * because the same bytes mean different things depending on how they are split and whether the
 * delay ran out between them. The run helpers drain the decoder after each step and return key
 * names. The later tests talk to a decoder directly, to look at raw key codes, at held bytes and
 * at sequences supplied by terminfo.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace formsmith {
namespace {

using keys::KeyText;

// One read from the terminal, or the Esc delay running out.
struct Step {
  std::string bytes;
  bool timeout = false;
};
// An expiry carries no bytes; run() looks at the flag first and never feeds them.
const Step kTimeout{"", true};

// What came out, written as key names; a refused character shows as "refused".
std::vector<std::string> run(KeyDecoder& d, const std::vector<Step>& steps) {
  // Keys from all steps go into one list, so it shows their order but not the step that released
  // them. To prove that a key is still being held, a case has to end before the timeout, as the
  // lone Esc case does. The decoder belongs to the caller, so held bytes carry over to a following
  // call.
  std::vector<std::string> out;
  for (const Step& s : steps) {
    if (s.timeout)
      d.timeout();
    else
      d.feed(s.bytes);
    while (auto k = d.next()) out.push_back(k->kind == DecodedKey::kRefused ? "refused" : keys::describe(k->key));
  }
  return out;
}

// A fresh decoder for each call keeps an unfinished sequence in one case from leaking into the
// next.
std::vector<std::string> run(const std::vector<Step>& steps) {
  KeyDecoder d(commonKeySequences());
  return run(d, steps);
}

using Names = std::vector<std::string>;

struct Case {
  const char* what;
  std::vector<Step> steps;
  Names keys;
};

// Cases come in pairs that differ in timing or splitting: Esc, then "[A" gives Up, but with the
// delay expiring in between it gives Esc, "[" and "A". Characters arrive as UTF-8 and leave as
// code page 437 bytes, so C3 A9 becomes 0x82. A character whose code is also a control key must be
// refused: the left arrow is 0x1b in that code page and would otherwise act as Esc. Dropped
// sequences are followed by plain text to show that decoding resumes at the right byte.
TEST(KeyDecoder, DecodesReadsIntoKeyTexts) {
  // clang-format off
  const std::vector<Case> cases = {
      {"plain text", {{"ab1 "}}, {"a", "b", "1", " "}},
      {"Enter from CR and LF", {{"\r\n"}}, {"Enter", "Enter"}},
      {"Backspace from DEL and BS", {{"\x7f\b"}}, {"Backspace", "Backspace"}},
      {"Tab and control keys pass", {{"\t\x03"}}, {"^I", "^C"}},
      {"zero byte dropped", {{std::string("\0a", 2)}}, {"a"}},
      {"lone Esc waits for the delay", {{"\x1b"}}, {}},
      {"lone Esc released by the delay", {{"\x1b"}, kTimeout}, {"Esc"}},
      {"Esc then a sequence split across reads", {{"\x1b"}, {"\x1b[A"}}, {"Esc", "Up"}},
      {"sequence split after Esc", {{"\x1b"}, {"[A"}}, {"Up"}},
      {"sequence split inside", {{"\x1b[1"}, {"5~"}}, {"F5"}},
      {"Esc after the delay is Esc, the rest text", {{"\x1b"}, kTimeout, {"[A"}}, {"Esc", "[", "A"}},
      {"two Escs", {{"\x1b\x1b"}, kTimeout}, {"Esc", "Esc"}},
      {"Esc followed by Enter", {{"\x1b\r"}}, {"Esc", "Enter"}},
      {"keys and text in one read", {{"a\x1b[Ab\x1bOBc"}}, {"a", "Up", "b", "Down", "c"}},
      {"modified cursor key is the plain key", {{"\x1b[1;5A\x1b[1;2D"}}, {"Up", "Left"}},
      {"modified editing key", {{"\x1b[3;5~\x1b[6;2~"}}, {"Del", "PgDn"}},
      {"modified function keys", {{"\x1b[1;2P\x1b[15;5~\x1bO5Q"}}, {"F1", "F5", "F2"}},
      {"unknown sequence dropped whole", {{"\x1b[99~x"}}, {"x"}},
      {"unknown private sequence dropped", {{"\x1b[?1;2c\x1b[<0;10;5Mx"}}, {"x"}},
      {"unknown SS3 dropped", {{"\x1bOZx"}}, {"x"}},
      {"unfinished sequence dropped by the delay", {{"\x1b[1;"}, kTimeout, {"x"}}, {"x"}},
      {"sequence broken by Esc", {{"\x1b[1\x1b[B"}}, {"Down"}},
      {"sequence broken by Enter", {{"\x1b[2\r"}}, {"Enter"}},
      {"overlong sequence dropped to its end",
       {{"\x1b[" + std::string(40, '1')}, {";2m"}, {"z"}}, {"z"}},
      {"Alt with a letter dropped", {{"\x1bxy"}}, {"y"}},
      {"Alt with a non-ASCII letter dropped", {{"\x1b\xc3\xa9y"}}, {"y"}},
      {"UTF-8 e acute is byte 0x82", {{"\xc3\xa9"}}, {"\x82"}},
      {"UTF-8 split across reads", {{"\xc3"}, {"\xa9"}}, {"\x82"}},
      {"three-byte character", {{"\xe2\x95\x90"}}, {"\xcd"}},
      {"euro sign refused", {{"\xe2\x82\xac"}}, {"refused"}},
      {"four-byte character refused", {{"\xf0\x9f\x98\x80"}}, {"refused"}},
      {"control-code glyph refused, not Enter", {{"\xe2\x99\xaa"}}, {"refused"}},
      {"left arrow glyph refused, not Esc", {{"\xe2\x86\x90"}}, {"refused"}},
      {"character cut short dropped", {{"\xc3" "a"}}, {"a"}},
      {"stray continuation byte dropped", {{"\x80" "a"}}, {"a"}},
      {"overlong encoding dropped", {{"\xc0\xafx"}}, {"x"}},
      {"unfinished character dropped by the delay", {{"\xe2\x95"}, kTimeout, {"x"}}, {"x"}},
      {"keypad digits in application mode", {{"\x1bOq\x1bOn\x1bOy"}}, {"1", ".", "9"}},
      {"keypad Enter", {{"\x1bOM"}}, {"Enter"}},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(run(c.steps), c.keys) << c.what;
}

// Several encodings lead to one key; F1, for instance, comes as ESC O P, ESC [ 11 ~ or ESC [ [ A.
// In the last form the second "[" is 0x5b, which lies in the range that normally ends a sequence,
// so the decoder has to read on or the "A" would turn up as text.
TEST(KeyDecoder, KnowsTheSequencesTerminalsSend) {
  // clang-format off
  const std::vector<std::pair<std::string, std::string>> table = {
      {"\x1b[A", "Up"},     {"\x1b[B", "Down"},  {"\x1b[C", "Right"}, {"\x1b[D", "Left"},
      {"\x1bOA", "Up"},     {"\x1bOB", "Down"},  {"\x1bOC", "Right"}, {"\x1bOD", "Left"},
      {"\x1b[1~", "Home"},  {"\x1b[4~", "End"},  {"\x1b[H", "Home"},  {"\x1b[F", "End"},
      {"\x1bOH", "Home"},   {"\x1bOF", "End"},   {"\x1b[7~", "Home"}, {"\x1b[8~", "End"},
      {"\x1b[2~", "Ins"},   {"\x1b[3~", "Del"},  {"\x1b[5~", "PgUp"}, {"\x1b[6~", "PgDn"},
      {"\x1bOP", "F1"},     {"\x1bOQ", "F2"},    {"\x1bOR", "F3"},    {"\x1bOS", "F4"},
      {"\x1b[11~", "F1"},   {"\x1b[12~", "F2"},  {"\x1b[13~", "F3"},  {"\x1b[14~", "F4"},
      {"\x1b[15~", "F5"},   {"\x1b[17~", "F6"},  {"\x1b[18~", "F7"},  {"\x1b[19~", "F8"},
      {"\x1b[20~", "F9"},   {"\x1b[21~", "F10"}, {"\x1b[[A", "F1"},   {"\x1b[[B", "F2"},
      {"\x1b[[C", "F3"},    {"\x1b[[D", "F4"},   {"\x1b[[E", "F5"},
  };
  // clang-format on
  for (const auto& [bytes, name] : table) EXPECT_EQ(run({{bytes}}), Names{name}) << keys::describe(bytes);
}

TEST(KeyDecoder, KeyTextsAreTheExtendedCodes) {
  KeyDecoder d(commonKeySequences());
  d.feed("\x1b[21~\x1b[3~");
  // A special key is two bytes, a zero and then a code: F10 gives 68 and Del gives 83. Plain text
  // is never confused with it, since a zero byte in the input is dropped.
  EXPECT_EQ(d.next()->key, KeyText({'\0', 68}));
  EXPECT_EQ(d.next()->key, KeyText({'\0', 83}));
  EXPECT_FALSE(d.next());
}

TEST(KeyDecoder, PendingWhileASequenceIsIncomplete) {
  KeyDecoder d(commonKeySequences());
  d.feed("\x1b[");
  EXPECT_TRUE(d.pending());
  EXPECT_EQ(d.heldBytes(), "\x1b[");
  d.feed('A');
  EXPECT_FALSE(d.pending());
  // Two of the three bytes of a euro sign: an incomplete character counts as pending just as an
  // incomplete escape sequence does.
  d.feed("\xe2\x82");
  EXPECT_TRUE(d.pending());
}

TEST(KeyDecoder, TerminfoStringsJoinAndOverrideTheCommonOnes) {
  // clang-format off
  std::map<std::string, std::string> terminfo = {
      {"kf1", "\x1b[99~"},   // a key string of its own
      {"kf2", "\x1bOw"},     // takes over keypad 7
      {"kcub1", "\b"},       // a single control byte: ignored, Backspace stays
      {"kend", "\x1bZ"},     // a complete sequence that is also the start of one
      {"kf10", "\x1bZZ"},
  };
  // clang-format on
  KeyDecoder d(keySequences([&](const char* cap) {
    // A capability that the map lacks is answered with an empty string, and the common sequences,
    // such as the one for Up, still have to work.
    auto it = terminfo.find(cap);
    return it == terminfo.end() ? std::string() : it->second;
  }));
  EXPECT_EQ(run(d, {{"\x1b[99~\x1bOw\b"}}), (Names{"F1", "F2", "Backspace"}));
  EXPECT_EQ(run(d, {{"\x1b[A"}}), Names{"Up"});
  // ESC Z is End, but it also begins ESC Z Z, so nothing may come out yet. The bytes stay in d for
  // the next call, where the delay settles the matter as End. When both Zs arrive in one read, the
  // longer match wins and gives F10.
  EXPECT_EQ(run(d, {{"\x1bZ"}}), Names{});
  EXPECT_EQ(run(d, {kTimeout}), Names{"End"});
  EXPECT_EQ(run(d, {{"\x1bZZ"}}), Names{"F10"});
}

}  // namespace
}  // namespace formsmith

#include "platform/key_sequences.h"

#include <utility>

namespace formsmith {

namespace {

using namespace keys;

struct Capability {
  const char* name;
  const KeyText* key;
};

// kent and kbs are here too: a keypad Enter or a Backspace that sends an escape
// sequence.
// clang-format off
const Capability kCapabilities[] = {
    {"kf1", &kF1},     {"kf2", &kF2},      {"kf3", &kF3},     {"kf4", &kF4},
    {"kf5", &kF5},     {"kf6", &kF6},      {"kf7", &kF7},     {"kf8", &kF8},
    {"kf9", &kF9},     {"kf10", &kF10},    {"kcuu1", &kUp},   {"kcud1", &kDown},
    {"kcub1", &kLeft}, {"kcuf1", &kRight}, {"kpp", &kPgUp},   {"knp", &kPgDn},
    {"khome", &kHome}, {"kend", &kEnd},    {"kich1", &kIns},  {"kdch1", &kDel},
    {"kent", &kEnter}, {"kbs", &kBackspace},
};
// clang-format on

// Normal and application cursor modes, VT220 editing keys, rxvt, the Linux
// console's F1-F5, and the keypad in application mode (digits and operators, so
// an amount typed on the keypad still arrives as digits).
// clang-format off
const std::pair<const char*, const KeyText*> kFixUps[] = {
    {"\x1b[A", &kUp},     {"\x1b[B", &kDown},  {"\x1b[C", &kRight}, {"\x1b[D", &kLeft},
    {"\x1bOA", &kUp},     {"\x1bOB", &kDown},  {"\x1bOC", &kRight}, {"\x1bOD", &kLeft},
    {"\x1b[H", &kHome},   {"\x1b[F", &kEnd},   {"\x1bOH", &kHome},  {"\x1bOF", &kEnd},
    {"\x1b[1~", &kHome},  {"\x1b[2~", &kIns},  {"\x1b[3~", &kDel},  {"\x1b[4~", &kEnd},
    {"\x1b[5~", &kPgUp},  {"\x1b[6~", &kPgDn}, {"\x1b[7~", &kHome}, {"\x1b[8~", &kEnd},
    {"\x1bOP", &kF1},     {"\x1bOQ", &kF2},    {"\x1bOR", &kF3},    {"\x1bOS", &kF4},
    {"\x1b[11~", &kF1},   {"\x1b[12~", &kF2},  {"\x1b[13~", &kF3},  {"\x1b[14~", &kF4},
    {"\x1b[15~", &kF5},   {"\x1b[17~", &kF6},  {"\x1b[18~", &kF7},  {"\x1b[19~", &kF8},
    {"\x1b[20~", &kF9},   {"\x1b[21~", &kF10}, {"\x1b[[A", &kF1},   {"\x1b[[B", &kF2},
    {"\x1b[[C", &kF3},    {"\x1b[[D", &kF4},   {"\x1b[[E", &kF5},   {"\x1bOM", &kEnter},
};
// clang-format on

// clang-format off
const std::pair<const char*, char> kKeypad[] = {
    {"\x1bOp", '0'}, {"\x1bOq", '1'}, {"\x1bOr", '2'}, {"\x1bOs", '3'}, {"\x1bOt", '4'},
    {"\x1bOu", '5'}, {"\x1bOv", '6'}, {"\x1bOw", '7'}, {"\x1bOx", '8'}, {"\x1bOy", '9'},
    {"\x1bOj", '*'}, {"\x1bOk", '+'}, {"\x1bOl", ','}, {"\x1bOm", '-'}, {"\x1bOn", '.'},
    {"\x1bOo", '/'}, {"\x1bOX", '='},
};
// clang-format on

}  // namespace

KeySequences commonKeySequences() {
  KeySequences table;
  for (const auto& [bytes, key] : kFixUps) table[bytes] = *key;
  for (const auto& [bytes, ch] : kKeypad) table[bytes] = KeyText(1, ch);
  return table;
}

KeySequences keySequences(const TerminfoLookup& terminfo) {
  KeySequences table = commonKeySequences();
  for (const auto& cap : kCapabilities) {
    std::string bytes = terminfo(cap.name);
    // Only escape sequences: a terminal whose cursor keys send single control
    // bytes (^H, ^J) would otherwise take Backspace and Enter away.
    if (bytes.size() >= 2 && bytes[0] == '\x1b') table[bytes] = *cap.key;
  }
  return table;
}

}  // namespace formsmith

#pragma once
// A FORMGEN state on a temporary data drive for print tests, with a keyboard that
// can hold a key typed ahead for the n-th look without waiting (the Pause Check).
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "formgen/state/session.h"
#include "support/formgen_harness.h"

namespace formsmith::testing {

class TypeAheadKeyboard : public Keyboard {
 public:
  std::optional<keys::KeyText> poll(int timeoutMs) override {
    if (timeoutMs == 0) {
      ++looks;
      auto it = ahead.find(looks);
      if (it == ahead.end()) return std::nullopt;
      return it->second;
    }
    return script.poll(timeoutMs);
  }
  ScriptedKeyboard script;
  std::map<int, keys::KeyText> ahead;  // look number (from 1) -> key waiting then
  int looks = 0;
};

struct PrintFixture {
  TempDir dir;
  HeadlessTerminal terminal;
  TypeAheadKeyboard keyboard;
  Speaker speaker{&terminal, true};
  Console console{terminal, keyboard, speaker};
  SharedSettings settings;
  Drives drives;
  TestMachine machine;
  std::unique_ptr<Session> session;

  PrintFixture() {
    settings.colorDisplay = 1;
    applyDefaults(settings);
    settings.dataDrive = "C";
    drives.map('C', dir.path());
    session = std::make_unique<Session>(machine.of(console, drives), settings);
    session->printer.condensedCodes = parsePrinterCodeList(settings.condensedCodes);
    session->printer.cancelCondensedCodes = parsePrinterCodeList(settings.cancelCondensedCodes);
  }
  const std::string& printed() const { return machine.printer.output; }
  void keys(std::initializer_list<keys::KeyText> ks) {
    for (const auto& k : ks) keyboard.script.push(k);
  }
  int countSounds(SoundEvent e) const {
    int n = 0;
    for (const auto& s : speaker.events()) n += (s == e);
    return n;
  }
};

// Printer bytes made readable for golden files and failure output: CR LF ends a
// line, ESC shows as "<ESC>", byte 12 as "<FF>" on a line of its own, any other
// control byte as "<n>".
inline std::string readablePrint(const std::string& bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      out += "\n";
      ++i;
    } else if (c == 27) {
      out += "<ESC>";
    } else if (c == 12) {
      out += "<FF>\n";
    } else if (c < 32 || c > 126) {
      out += "<" + std::to_string(c) + ">";
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// A file under tests/golden, whole.
inline std::string golden(const std::string& name) {
  std::ifstream in(std::string(FORMSMITH_SOURCE_DIR) + "/tests/golden/" + name, std::ios::binary);
  if (!in) throw std::runtime_error("no golden file " + name);  // never an empty expectation
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace formsmith::testing

#pragma once
// Runs LAUNCH headless in a directory of its own, with the start of FORMGEN
// recorded instead of carried out.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "launch/launch_app.h"
#include "platform/dos_error.h"
#include "platform/headless.h"

namespace formsmith::launch::testing {

struct StartedProgram {
  std::filesystem::path program;
  std::vector<std::string> args;
};

class LaunchHarness {
 public:
  explicit LaunchHarness(bool colour = true) : colour_(colour) {
    static std::atomic<int> serial{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("launch_test_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(dir_);
  }
  ~LaunchHarness() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::filesystem::path genDatPath() const { return dir_ / kGenDatName; }
  void writeGenDat(const std::string& bytes) { std::ofstream(genDatPath(), std::ios::binary) << bytes; }
  std::optional<std::string> genDat() const {
    std::ifstream in(genDatPath(), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }

  void press(std::initializer_list<keys::KeyText> ks) {
    for (const auto& k : ks) hc.keyboard.push(k);
  }
  void type(const std::string& text) { hc.keyboard.pushText(text); }
  void repeat(const keys::KeyText& k, int times) {
    for (int i = 0; i < times; ++i) hc.keyboard.push(k);
  }
  // Two polls on which no key comes take the blink from the cursor glyph to the
  // character under the cursor.
  void showCharacterUnderCursor() { repeat("", 2); }

  // Starting FORMGEN fails with this DOS error number for the next starts.
  void failStarts(int dosNumber) { startFailure_ = dosNumber; }

  // Runs LAUNCH over the keys given so far: true when it ended by starting
  // FORMGEN, false when the keys ran out first.
  bool run() {
    LaunchSetup setup;
    setup.bios = bios ? *bios : biosDisplayBytes(colour_);
    setup.genDat = genDatPath();
    setup.programDir = "/opt/formsmith/bin";
    setup.startProgram = [this](const std::filesystem::path& p, const std::vector<std::string>& a) {
      if (startFailure_) throw DosError(startFailure_);
      started.push_back({p, a});
    };
    launcher.emplace(hc.console, std::move(setup));
    try {
      launcher->run();
      return true;
    } catch (const EndOfRun&) {
      return false;
    }
  }

  VideoMemory& video() { return hc.console.video(); }
  const Cell& cell(int row, int col) { return video().at(row, col); }
  std::string text(int row, int col, int length) { return video().text(row, col, length); }
  const SharedSettings& settings() const { return launcher->settings(); }
  int currentField() const { return launcher->currentField(); }
  int beeps() const {
    int n = 0;
    for (const auto& e : hc.speaker.events()) n += e.kind == SoundEvent::kBeep;
    return n;
  }

  HeadlessConsole hc;
  std::optional<BiosDisplayBytes> bios;  // instead of those of the display asked for
  std::optional<Launcher> launcher;
  std::vector<StartedProgram> started;

 private:
  bool colour_;
  int startFailure_ = 0;
  std::filesystem::path dir_;
};

// The GEN.DAT line of the defaults on a colour display with Laser Flag N, varied
// by the tests that need other values.
inline const std::string kColourGenDat = " 7  1  0  0  0  0  12 ,27.18.128,27.15,A,A,N\r\n";

}  // namespace formsmith::launch::testing

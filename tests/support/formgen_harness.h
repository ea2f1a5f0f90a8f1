#pragma once
// FORMGEN run headless on a temporary data drive, with records written straight
// to the files.
#include <string>
#include <vector>

#include "formgen/app/formgen_app.h"
#include "formgen/store/record_layouts.h"
#include "platform/headless.h"
#include "platform/printer_port.h"
#include "settings/shared_settings.h"
#include "support/temp_dir.h"

namespace formsmith::testing {

inline Record employerRecord(const std::string& name, const std::string& fileName, int recipients = 0,
                             const std::string& fedId = "") {
  Record r(kEmployerLayout.length);
  for (const Field& f : kEmployerLayout.fields)
    if (f.encoding != Encoding::kInteger) r.setText(f, "");
  r.setText(employer::kName, name);
  r.setText(employer::kStreet, name.empty() ? "" : "1 " + name + " ST");
  r.setText(employer::kFedId, fedId.empty() ? "ID-" + name.substr(0, 9) : fedId);
  r.setText(employer::kRecipientFileName, fileName);
  r.setText(employer::kThirdPartyTax, "        0.00");
  r.setInteger(employer::kRecipientCount, static_cast<int16_t>(recipients));
  return r;
}

inline Record recipientRecord(const std::string& last, const std::string& first, int formType, int formRecord,
                              const std::string& id = "") {
  Record r(kRecipientLayout.length);
  r.setText(recipient::kFirstName, first);
  r.setText(recipient::kLastName, last);
  r.setText(recipient::kStreet, "");
  r.setText(recipient::kCityStateZip, "");
  r.setText(recipient::kIdNumber, id);
  r.setInteger(recipient::kFormType, static_cast<int16_t>(formType));
  r.setInteger(recipient::kFormRecordNumber, static_cast<int16_t>(formRecord));
  return r;
}

// The devices of a headless run: a printer that records every job and a fixed
// date.
struct TestMachine {
  RecordingPrinter printer;
  FixedClock clock{Date{1991, 1, 15}};
  Machine of(Console& console, const Drives& drives) { return {console, drives, printer, clock}; }
};

// A printer whose every job fails as it ends, as a printer command that exits
// non-zero does.
class FailingPrinter : public PrinterPort {
 public:
  void open() override {}
  void write(std::string_view) override {}
  void close() override { throw DosError(dos::kDeviceFault, "the printer command failed"); }
};

// Runs in its temporary directory, where GEN.DAT is written, so tests never
// share a GEN.DAT.
struct Harness {
  TempDir dir;
  HeadlessConsole hc;
  SharedSettings settings;
  Drives drives;
  TestMachine machine;
  std::filesystem::path oldCwd = std::filesystem::current_path();

  ~Harness() { std::filesystem::current_path(oldCwd); }
  Harness() {
    std::filesystem::current_path(dir.path());
    settings.colorDisplay = 1;
    applyDefaults(settings);
    settings.dataDrive = "C";  // a hard disk: no Data Disk Prompt unless a test wants it
    settings.programDrive = "C";
    drives.map('A', dir.path());
    drives.map('B', dir.path());
    drives.map('C', dir.path());
    drives.map('D', dir.path());
  }

  // Employers written as records 1..n with EMPDAT.90 holding n.
  void writeEmployers(const std::vector<Record>& records) {
    std::string bytes;
    for (const Record& r : records) bytes += r.bytes();
    dir.write("EPLR.90", bytes);
    dir.write("EMPDAT.90", printedNumber(static_cast<long>(records.size())) + "\r\n");
  }
  // n employers named EMP0001.. in order, each with its own file name.
  void writeNumberedEmployers(int n) {
    std::vector<Record> rs;
    for (int i = 1; i <= n; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "EMP%04d", i);
      rs.push_back(employerRecord(name, "ER" + std::to_string(i)));
    }
    writeEmployers(rs);
  }

  void keys(std::initializer_list<keys::KeyText> ks) {
    for (const auto& k : ks) hc.keyboard.push(k);
  }
  void type(const std::string& text) { hc.keyboard.pushText(text); }

  // Runs FORMGEN until the script is used up (or it quits); returns the exit code,
  // or -1 when the script ran out.
  int run() {
    try {
      return runFormgen(machine.of(hc.console, drives), settings);
    } catch (const EndOfRun&) {
      return -1;
    }
  }

  // Employer record n as the Employer File holds it.
  Record employerOnDisk(int n) const {
    return Record(dir.read("EPLR.90").substr(static_cast<size_t>(n - 1) * kEmployerLayout.length,
                                             static_cast<size_t>(kEmployerLayout.length)));
  }

  VideoMemory& video() { return hc.console.video(); }
  std::string row(int r) { return video().rowText(r); }
  std::string text(int r, int c, int n) { return video().text(r, c, n); }
  const std::vector<SoundEvent>& sounds() { return hc.speaker.events(); }
  int countSounds(SoundEvent e) {
    int n = 0;
    for (const auto& s : sounds()) n += (s == e);
    return n;
  }
};

inline const SoundEvent kBeep{SoundEvent::kBeep, 0, 0};
inline const SoundEvent kClick{SoundEvent::kTone, 325, 0.4};
inline const SoundEvent kLimit{SoundEvent::kTone, 700, 2};

}  // namespace formsmith::testing

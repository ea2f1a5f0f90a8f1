// A data directory made of the input, shown by FORMGEN headless. The input is a
// list of pieces separated by "#FS#"; the first byte of each names a file (an
// index into files(), one past its end for the keys), the rest is the file's
// content (a name given twice gets both contents, one after the other). Unless a
// piece gives other keys (each byte one of kKeys, at most kMaxKeys), the keys list
// the employers, open the employer information screen, the recipient screen and
// a form in Edit Mode, and page through the recipients' forms.
#include <system_error>

#include "formgen/app/formgen_app.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/file_names.h"
#include "formgen/store/record_store.h"
#include "formgen/store/transaction.h"
#include "fuzz_support.h"
#include "platform/headless.h"
#include "platform/machine_info.h"
#include "platform/printer_port.h"

namespace formsmith::fuzz {

namespace {

constexpr std::string_view kSeparator = "#FS#";
constexpr size_t kMaxKeys = 60;

// clang-format off
const keys::KeyText kKeys[] = {keys::kUp,  keys::kDown,  keys::kPgUp,      keys::kPgDn, keys::kF1,   keys::kF2,
                               keys::kF3,  keys::kF5,    keys::kF8,        keys::kF9,   keys::kEsc,  keys::kEnter,
                               keys::kLeft, keys::kRight, keys::kBackspace, keys::kDel,  keys::kIns,  keys::kEnd,
                               "S",        "Y",          "N",              "Q",         "1",         "2",
                               "3",        "5",          "9",              "A",         "z",         " ",
                               "0",        ".",          "-",              "",          keys::kF4,   "4",
                               "6",        "7",          "8",              "/"};
// clang-format on

const std::vector<std::string>& files() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {kEmployerCountName, std::string(kEmployerLayout.fileName)};
    for (int t = 1; t <= kFormTypes; ++t) n.emplace_back(formLayout(t).fileName);
    // The Recipient Index Files of the seeds' employers.
    for (long er : {1, 2, 3, 12}) n.push_back(recipientIndexFileName(recipientFileName(er)));
    n.emplace_back(kJournalName);
    return n;
  }();
  return names;
}

// Writes the files; returns the keys a piece gave, if one did.
std::vector<keys::KeyText> writeFiles(const Scratch& scratch, std::string_view input) {
  std::vector<keys::KeyText> script;
  while (!input.empty()) {
    const size_t sep = input.find(kSeparator);
    const std::string_view chunk = input.substr(0, sep);
    if (!chunk.empty()) {
      const size_t which = static_cast<uint8_t>(chunk[0]) % (files().size() + 1);
      if (which < files().size()) {
        scratch.write(files()[which], chunk.substr(1));
      } else {
        for (char b : chunk.substr(1))
          if (script.size() < kMaxKeys) script.push_back(kKeys[static_cast<uint8_t>(b) % std::size(kKeys)]);
      }
    }
    if (sep == std::string_view::npos) break;
    input.remove_prefix(sep + kSeparator.size());
  }
  return script;
}

}  // namespace

void screens(const uint8_t* data, size_t size) {
  static Scratch scratch;
  scratch.clear();
  // GEN.DAT goes to the current directory should a run ever write it.
  struct InScratch {
    std::filesystem::path old = std::filesystem::current_path();
    InScratch() { std::filesystem::current_path(scratch.path()); }
    ~InScratch() { std::filesystem::current_path(old); }
  } inScratch;
  std::vector<keys::KeyText> script = writeFiles(scratch, std::string_view(reinterpret_cast<const char*>(data), size));
  if (script.empty()) {
    using namespace keys;
    script = {kF2, kEsc, kUp, kPgUp, kPgDn, kDown, kF5, kDown, kPgDn, kUp, kF2, kPgDn, kPgDn, kPgUp, kEsc, kEsc, kEnter,
              // The PRINT menu: a Form Run of each type, the W-3, the 1096, the
              // employer listing, the summaries of every employer.
              kF3, "1", "1", "1", "2", "1", "3", "1", "6", "1", "7", "1", "9", "1", kF1, "1", "1", kF1, "2", "1", kF2,
              "1", "3", "4", "5", "6", "7", "8", "9", kF1, kF3, "1", kF4, "1", "1", "2", "3", "7", kF1,
              // OTHER PRINTING: the Current Recipient's form, the lists, the labels.
              kF5, kF1, "1", "1", kDown, kF1, "1", "1", kF2, "1", kF2, "2", kF3, "1", kF3, "2", kF3, "3", kF4, "1",
              kEsc, kEsc, kEnter};
  }
  HeadlessConsole hc;
  for (const keys::KeyText& k : script) hc.keyboard.push(k);
  SharedSettings settings = settingsOnC();
  Drives drives;
  drives.map('C', scratch.path());
  RecordingPrinter printer;
  const FixedClock clock{Date{1991, 1, 15}};
  try {
    runFormgen({hc.console, drives, printer, clock}, settings);
  } catch (const EndOfRun&) {}
  // Anything else escaping the run is a crash of the program; and whatever it
  // wrote stays within the data directory's own names.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(scratch.path(), ec)) {
    const std::string name = entry.path().filename().string();
    FUZZ_CHECK(isDataDiskName(name) || name == kGenDatName);
  }
  FUZZ_CHECK(settings.employerCount >= 0);
}

}  // namespace formsmith::fuzz

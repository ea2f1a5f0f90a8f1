/*
 * Turns a failed check into an exception and gives the entries a directory to fill, settings on
 * drive C to go with it, and a test for the names found there afterwards. An entry calls clear(),
 * then write() for each file, and lists the directory once its reader has run.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <fstream>
#include <system_error>

#include "formgen/history/print_history.h"
#include "formgen/store/file_names.h"
#include "formgen/store/printed_forms.h"
#include "platform/drives.h"

namespace formsmith::fuzz {

void broken(const char* what, const char* file, int line) {
  throw InvariantBroken(std::string(file) + ":" + std::to_string(line) + ": " + what);
}

Scratch::Scratch() {
  std::error_code ec;
  std::filesystem::path base = "/dev/shm";
  // A /dev/shm that exists but cannot be written to falls back too.
  if (!std::filesystem::is_directory(base, ec) || ::access(base.c_str(), W_OK) != 0)
    base = std::filesystem::temp_directory_path();
  // mkdtemp replaces the X's in place, so the path is taken only afterwards.
  std::string tmpl = (base / "formsmith-fuzz-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("no scratch directory");
  path_ = tmpl;
}

Scratch::~Scratch() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void Scratch::clear() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(path_, ec))
    std::filesystem::remove_all(entry.path(), ec);
}

void Scratch::write(const std::string& name, std::string_view bytes) const {
  std::ofstream(path_ / name, std::ios::binary | std::ios::app)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

SharedSettings settingsOnC() {
  SharedSettings s;
  s.colorDisplay = 1;
  applyDefaults(s);
  s.dataDrive = "C";
  s.programDrive = "C";
  return s;
}

bool isDataDiskName(const std::string& name) {
  // The store's files, the journal or a name it is kept aside under, the lock,
  // the print history, the forms as printed; a file being rebuilt has its own
  // name with ".NEW".
  if (name.size() > 4 && name.ends_with(".NEW")) return isStoreFileName(name.substr(0, name.size() - 4));
  return isStoreFileName(name) || isJournalName(name) || name == kLockName || name == kHistoryName ||
         name == kPrintedFormsName;
}

}  // namespace formsmith::fuzz

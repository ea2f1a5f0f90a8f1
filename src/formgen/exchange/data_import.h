#pragma once
// Rows of an exchange file added to the data disk: employers.csv adds employers,
// recipients-<FORM>.csv adds recipients of that Form Type to the employers the
// rows name. The records land where typing the same values into the screens would
// have put them, byte for byte, in one transaction: every row is checked first,
// and a bad one leaves the disk as it was.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "formgen/store/record_store.h"
#include "settings/shared_settings.h"

namespace formsmith {

// Why a file cannot be imported, and where: line 0 is the file as a whole.
struct ImportError : std::runtime_error {
  ImportError(std::string file, int line, const std::string& reason)
      : std::runtime_error(reason), file(std::move(file)), line(line) {}
  std::string file;
  int line;
};

struct ImportResult {
  int formType = 0;   // 0 for employers
  int rows = 0;       // records added
  int employers = 0;  // employers that received recipients
};

// The store is open (its Employer Count in the settings); the count is raised for
// added employers.
ImportResult importFile(RecordStore& store, SharedSettings& settings, const std::filesystem::path& file);
// The same for a text already read; fileName names it in messages and tells what
// kind of file a header that fits none was meant to be.
ImportResult importCsv(RecordStore& store, SharedSettings& settings, const std::string& fileName,
                        std::string_view text);

}  // namespace formsmith

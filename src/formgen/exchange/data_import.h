#pragma once
// Rows of an exchange file taken onto the data disk: employers.csv adds or
// changes employers, recipients-<FORM>.csv recipients of that Form Type under
// the employers the rows name.
//
// Each row is first matched to what is on the disk. An employer row matches the
// employer with its federal identification number; one whose number no
// employer has (or that has none) matches the employer of its name that has no
// number. A recipient row belongs to the employer with its employer_name and
// employer_federal_id, and matches, among that employer's recipients of the
// file's Form Type, the one with its identification number; one whose number no
// such recipient has (or that has none) matches the recipient of its last and
// first name that has no number. Two records that fit a row are an error.
//
// The records land where typing the same values into the screens would have
// put them, byte for byte, in one transaction: every row is checked first, and
// a bad one leaves the disk as it was.
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formgen/exchange/csv.h"
#include "formgen/store/record_store.h"
#include "platform/dos_error.h"
#include "settings/shared_settings.h"

namespace formsmith {

// Why a file cannot be imported, and where: line 0 is the file as a whole.
struct ImportError : std::runtime_error {
  ImportError(std::string file, int line, const std::string& reason)
      : std::runtime_error(reason), file(std::move(file)), line(line) {}
  std::string file;
  int line;
};

// The import passed its commit point but could not be finished now (the cause
// is kept); the data disk's journal finishes it when the disk is next opened.
struct ImportPending : DosError {
  explicit ImportPending(const DosError& cause) : DosError(cause) {}
};

enum class ImportMode {
  kNew,     // every row is added; a row that matches a stored record is an error
  kUpdate,  // a matching row changes its record, any other row is added
  kAdd,     // every row is added, matching or not
};

struct ImportOptions {
  ImportMode mode = ImportMode::kNew;
  // Everything checked and said, nothing written: the disk is only read.
  bool dryRun = false;
  // A directory without record files may be made a data disk.
  bool newDisk = false;
};

struct ImportResult {
  int formType = 0;  // 0 for employers
  int added = 0;
  int changed = 0;
  int unchanged = 0;  // rows that matched a record already holding their values
  int employers = 0;  // employers that received or changed recipients
  // With dryRun: one line per row that changes something.
  std::vector<std::string> plan;
};

// The store is open (its Employer Count in the settings); the count is raised for
// added employers. fileName names the file in messages and tells what kind of
// file a header that fits none was meant to be.
ImportResult importRows(RecordStore& store, SharedSettings& settings, const std::string& fileName, csv::Reader& rows,
                        const ImportOptions& options = {});
// The same for a text already read.
ImportResult importCsv(RecordStore& store, SharedSettings& settings, const std::string& fileName, std::string_view text,
                       const ImportOptions& options = {});

}  // namespace formsmith

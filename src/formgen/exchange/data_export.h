#pragma once
// The employers and recipients of the data disk written out as CSV files:
// employers.csv, and recipients-<FORM>.csv for each Form Type that has
// recipients. Nothing on the data disk changes: the store is opened to read,
// and no missing file is created.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "formgen/store/record_store.h"
#include "platform/dos_error.h"

namespace formsmith {

struct ExportResult {
  std::vector<std::string> files;  // the names written, employers.csv first
  int employers = 0;
  int recipients = 0;
  // Records that could not be written out (a damaged Recipient File Name, an index
  // record naming no form): each left out and named here.
  std::vector<std::string> leftOut;
};

// A file of the set that could not be written, with the failure.
struct ExportError : DosError {
  ExportError(std::filesystem::path path, const DosError& cause) : DosError(cause), path(std::move(path)) {}
  std::filesystem::path path;
};
// A signal (SIGINT, SIGTERM, SIGHUP) asked the export to stop before its files
// were put in place.
struct ExportInterrupted {
  int signal;
};

// Writes them into dir (created when missing) as one set, all or nothing, as the
// records are read (the memory it takes does not grow with the disk): every
// file goes to a temporary name first (a device or FIFO of the name is written
// in place; a directory, socket or block device there is refused before any
// work), and only when all are complete do they replace the files of an earlier
// export, with a recipients file of a Form Type that has no recipients now
// removed. A failure or a signal before that leaves
// the earlier set as it was and no temporary file; once the set is being put in
// place, signals wait until it is. The drives' fault hook sees every file
// operation, by the name of the file in the set.
ExportResult exportData(RecordStore& store, int employerCount, const std::filesystem::path& dir);

}  // namespace formsmith

#pragma once
// The employers and recipients of the data disk written out as CSV files:
// employers.csv, and recipients-<FORM>.csv for each Form Type that has
// recipients. Nothing on the data disk changes: the store need not be open, and
// no missing file is created.
#include <filesystem>
#include <string>
#include <vector>

#include "formgen/store/record_store.h"

namespace formsmith {

struct ExportResult {
  std::vector<std::string> files;  // the names written, employers.csv first
  int employers = 0;
  int recipients = 0;
  // Records that could not be written out (a damaged Recipient File Name, an index
  // record naming no form): each left out and named here.
  std::vector<std::string> leftOut;
};

// The files' names and contents, in the order written.
struct ExportFiles {
  std::vector<std::pair<std::string, std::string>> files;
  ExportResult result;
};
ExportFiles exportTexts(RecordStore& store, int employerCount);

// Writes them into dir (created when missing), each file replaced whole; a
// recipients file of an earlier export for a Form Type without recipients now is
// removed.
ExportResult exportData(RecordStore& store, int employerCount, const std::filesystem::path& dir);

}  // namespace formsmith

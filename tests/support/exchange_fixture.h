#pragma once
// The exchange commands run against a harness's data disk, and CSV files
// written beside it.
#include <sstream>
#include <string>
#include <vector>

#include "formgen/exchange/columns.h"
#include "formgen/exchange/csv.h"
#include "formgen/exchange/exchange_command.h"
#include "support/cut_everywhere.h"
#include "support/disk_files.h"
#include "support/formgen_harness.h"

namespace formsmith::testing {

// The disk's files for comparing two runs: what the programs write, without the
// settings file that a run in the same directory may leave.
inline Files diskFiles(Harness& h) {
  Files f = filesIn(h.dir.path());
  f.erase(kGenDatName);
  return f;
}

struct Outcome {
  int rc;
  std::string out, err;
};

inline Outcome exportTo(Harness& h, const std::filesystem::path& dir) {
  SharedSettings s = h.settings;
  std::ostringstream out, err;
  const int rc = exportCommand(h.drives, s, dir, out, err);
  return {rc, out.str(), err.str()};
}

inline Outcome importInto(Harness& h, const std::filesystem::path& file, const ImportOptions& options = {}) {
  SharedSettings s = h.settings;
  std::ostringstream out, err;
  const int rc = importCommand(h.drives, s, file, out, err, options);
  return {rc, out.str(), err.str()};
}

inline ImportOptions updating(bool dryRun = false) {
  ImportOptions o;
  o.mode = ImportMode::kUpdate;
  o.dryRun = dryRun;
  return o;
}

// The first line of every exchange command's output.
inline std::string diskLine(Harness& h) { return "data disk " + h.dir.path().string() + " (drive C)\n"; }

// An exchange file written into its own directory, away from the data drive.
struct CsvFile {
  TempDir dir;
  std::filesystem::path path;
  CsvFile(const std::string& name, const std::vector<std::vector<std::string>>& rows) : path(dir / name) {
    std::string text;
    for (const auto& r : rows) text += csv::line(r);
    dir.write(name, text);
  }
};

inline std::vector<std::string> header(int formType) {
  return headerOf(formType == 0 ? employerColumns() : recipientColumns(formType));
}

// A row of recipients-W-2.csv for ANN <last> of writeAcme's employer, with some
// columns set by name.
inline std::vector<std::string> w2Row(const std::string& last,
                                      std::vector<std::pair<std::string, std::string>> set = {}) {
  std::vector<std::string> r(header(1).size());
  r[0] = "ACME WIDGETS INTERNATIONAL";
  r[1] = "ID-ACME WIDG";
  r[2] = "ANN";
  r[3] = last;
  const std::vector<std::string> names = header(1);
  for (const auto& [name, value] : set)
    r[static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin())] = value;
  return r;
}

inline std::vector<std::string> employerRow(const std::string& name, const std::string& fedId = "") {
  std::vector<std::string> r(header(0).size());
  r[0] = name;
  r[3] = fedId;
  return r;
}

// The files an export of the disk writes, once the opening of the screens has
// finished what a cut left unfinished (an export only reads).
inline Files exported(Harness& h) {
  {
    SharedSettings s = h.settings;
    RecordStore store(h.drives, s);
    store.lockDisk();
    store.recover();
  }
  TempDir out;
  const Outcome o = exportTo(h, out.path());
  EXPECT_EQ(o.rc, 0) << o.err;
  return filesIn(out.path());
}

// An import cut at each of its file operations in turn, by a full disk and by a
// kill, leaves after the next recovery the disk before it or the disk after it:
// its export is the one or the other, whole. fresh(h) writes the disk.
template <typename Fresh>
void expectAllOrNothing(Fresh fresh, const std::filesystem::path& file, const ImportOptions& options = {}) {
  Harness plain;
  fresh(plain);
  const Files before = exported(plain);
  ASSERT_EQ(importInto(plain, file, options).rc, 0);
  const Files after = exported(plain);
  ASSERT_NE(before, after);
  for (const bool kill : {false, true}) {
    bool sawBefore = false, sawAfter = false;
    cutEachOperation([&](Harness& h, bool) { fresh(h); },
                     [&](Harness& h, bool operating) {
                       if (operating) importInto(h, file, options);
                     },
                     [&](Harness& h, bool) {
                       const Files now = exported(h);
                       EXPECT_TRUE(now == before || now == after);
                       sawBefore |= now == before;
                       sawAfter |= now == after;
                     },
                     kill);
    EXPECT_TRUE(sawBefore && sawAfter);
  }
}

}  // namespace formsmith::testing

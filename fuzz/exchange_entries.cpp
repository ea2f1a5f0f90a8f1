// The exchange files: the CSV reader on its own, and a whole import onto a small
// data disk.
//
// csv: the first byte chooses the sizes of the pieces the text arrives in, the
// rest is the text. Read in those pieces it must give what it gives read at once,
// and what it read must be written and read back the same.
//
// import: the first byte chooses the file (its low four bits: 0 employers.csv,
// 1-9 recipients-<FORM>.csv) and how it is taken (bits 4-5 the mode, bit 6 a dry
// run); the rest is the file. The disk holds one employer with one W-2 recipient.
#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "formgen/exchange/columns.h"
#include "formgen/exchange/csv.h"
#include "formgen/exchange/exchange_command.h"
#include "fuzz_support.h"
#include "platform/drives.h"
#include "settings/shared_settings.h"

namespace formsmith::fuzz {

namespace {

struct ReadOutcome {
  std::vector<csv::Row> rows;
  bool failed = false;
  int errorLine = 0;
};

bool sameRows(const std::vector<csv::Row>& a, const std::vector<csv::Row>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const csv::Row& x, const csv::Row& y) { return x.line == y.line && x.fields == y.fields; });
}

ReadOutcome readAll(csv::Reader& reader) {
  ReadOutcome out;
  csv::Row row;
  try {
    while (reader.next(row)) out.rows.push_back(row);
  } catch (const csv::ParseError& e) {
    out.failed = true;
    out.errorLine = e.line;
  }
  return out;
}

// Pieces of 1 to 8 bytes, in a pattern the seed gives, so that a CR LF or a
// doubled quote falls across the end of a piece.
csv::Reader::Source inPieces(std::string_view text, uint8_t seed) {
  return [text, seed, i = 0u](char* to, size_t room) mutable {
    const size_t want = 1 + ((seed >> (i++ % 6)) & 7u);
    const size_t n = std::min({room, want, text.size()});
    std::copy_n(text.data(), n, to);
    text.remove_prefix(n);
    return n;
  };
}

}  // namespace

void csvReader(const uint8_t* data, size_t size) {
  if (size == 0) return;
  const std::string text = bytesOf(data + 1, size - 1);
  csv::Reader whole(text);
  const ReadOutcome once = readAll(whole);
  csv::Reader pieces(inPieces(text, data[0]));
  const ReadOutcome piecewise = readAll(pieces);
  FUZZ_CHECK(piecewise.failed == once.failed);
  FUZZ_CHECK(piecewise.errorLine == once.errorLine);
  FUZZ_CHECK(sameRows(piecewise.rows, once.rows));
  const long lines = std::count(text.begin(), text.end(), '\n') + 1;
  int last = 0;
  for (const csv::Row& r : once.rows) {
    FUZZ_CHECK(r.line > last && r.line <= lines);
    last = r.line;
    FUZZ_CHECK(!r.fields.empty() && r.fields.size() <= csv::kMostFields);
    for (const std::string& f : r.fields) FUZZ_CHECK(f.size() <= csv::kMostFieldBytes);
  }
  if (once.failed) FUZZ_CHECK(once.errorLine >= 1 && once.errorLine <= lines);
  // Written out again, every record reads back field for field. A record of one
  // empty field is written as an empty line, which is no record: no exchange
  // file has so narrow a record.
  // A byte-order mark goes first, as a spreadsheet writes one: a first field
  // that begins with those bytes keeps them.
  std::string written = "\xEF\xBB\xBF";
  std::vector<std::vector<std::string>> kept;
  for (const csv::Row& r : once.rows) {
    if (r.fields.size() == 1 && r.fields[0].empty()) continue;
    written += csv::line(r.fields);
    kept.push_back(r.fields);
  }
  std::vector<csv::Row> back;
  try {
    back = csv::parse(written);
  } catch (const csv::ParseError&) {
    FUZZ_CHECK(!"what was written reads back");
  }
  FUZZ_CHECK(back.size() == kept.size());
  for (size_t i = 0; i < back.size(); ++i) FUZZ_CHECK(back[i].fields == kept[i]);
}

namespace {

using Files = std::map<std::string, std::string>;

Files filesOf(const std::filesystem::path& dir) {
  Files f;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    f[entry.path().filename().string()] = ss.str();
  }
  return f;
}

int runImport(const Drives& drives, const std::filesystem::path& file, const ImportOptions& options) {
  SharedSettings s = settingsOnC();
  std::ostringstream out, err;
  return importCommand(drives, s, file, out, err, options);
}

std::string csvText(const std::vector<std::vector<std::string>>& rows) {
  std::string t;
  for (const auto& r : rows) t += csv::line(r);
  return t;
}

// The disk every input starts from: ACME with the W-2 of ANN ADAMS.
const Files& startingDisk() {
  static const Files disk = [] {
    Scratch dir, files;
    Drives drives;
    drives.map('C', dir.path());
    std::vector<std::string> employer(employerColumns().size());
    employer[0] = "ACME";
    employer[3] = "12-3456789";
    files.write(std::string(kEmployersFileName), csvText({headerOf(employerColumns()), employer}));
    std::vector<std::string> w2(recipientColumns(1).size());
    w2[0] = "ACME";
    w2[1] = "12-3456789";
    w2[2] = "ANN";
    w2[3] = "ADAMS";
    files.write(recipientsFileName(1), csvText({headerOf(recipientColumns(1)), w2}));
    ImportOptions fresh;
    fresh.newDisk = true;
    if (runImport(drives, files.path() / kEmployersFileName, fresh) != 0 ||
        runImport(drives, files.path() / recipientsFileName(1), {}) != 0)
      throw std::runtime_error("the starting disk cannot be made");
    return filesOf(dir.path());
  }();
  return disk;
}

}  // namespace

void csvImport(const uint8_t* data, size_t size) {
  static Scratch disk, outside;
  if (size == 0) return;
  const Files& start = startingDisk();
  disk.clear();
  outside.clear();
  for (const auto& [name, bytes] : start) disk.write(name, bytes);
  const int form = data[0] & 15;
  const std::string name = form == 0 || form > 9 ? std::string(kEmployersFileName) : recipientsFileName(form);
  outside.write(name, bytesOf(data + 1, size - 1));
  ImportOptions options;
  options.mode = static_cast<ImportMode>(((data[0] >> 4) & 3) % 3);
  options.dryRun = (data[0] & 64) != 0;
  Drives drives;
  drives.map('C', disk.path());
  const int rc = runImport(drives, outside.path() / name, options);
  FUZZ_CHECK(rc == 0 || rc == 1);
  const Files after = filesOf(disk.path());
  for (const auto& [file, bytes] : after) FUZZ_CHECK(isDataDiskName(file));
  // A refused import and a dry run leave the disk as it was (the lock file
  // aside, which a run that writes may leave behind).
  if (rc != 0 || options.dryRun) {
    Files kept = after;
    kept.erase(std::string(kLockName));
    Files was = start;
    was.erase(std::string(kLockName));
    FUZZ_CHECK(kept == was);
    return;
  }
  // What was taken can be given out again in the columns of its file.
  outside.clear();
  SharedSettings s = settingsOnC();
  std::ostringstream out, err;
  FUZZ_CHECK(exportCommand(drives, s, outside.path(), out, err) == 0);
  const Files exported = filesOf(outside.path());
  FUZZ_CHECK(exported.count(std::string(kEmployersFileName)) == 1);
  // A Form Type left without recipients has no file.
  if (exported.count(name) == 0) return;
  const std::vector<csv::Row> rows = csv::parse(exported.at(name));
  FUZZ_CHECK(!rows.empty());
  FUZZ_CHECK(rows[0].fields == headerOf(form == 0 || form > 9 ? employerColumns() : recipientColumns(form)));
}

}  // namespace formsmith::fuzz

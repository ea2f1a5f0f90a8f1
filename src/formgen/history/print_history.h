#pragma once
// The print history: FORMSMTH.HIS in the Data Drive's directory, one line of
// text for every print job, so that what went out on paper can be told after
// the job has gone.
//
// The contract for every writer:
// - appendHistory adds one entry with one write(2) on a descriptor opened with
//   O_APPEND, starting on a fresh line. A kill at any moment leaves at most the
//   entry being written torn; readHistory passes over a torn entry and never
//   loses one written whole before or after it.
// - It never throws and never stops the job that calls it: it returns whether
//   the entry was written and, when not, why, for the caller to show.
// - Call it with the data disk locked for writing (as FORMGEN and every
//   command that changes the disk hold it), once per job, after the job ended.
// - Past `most` bytes the oldest entries go: the file is rewritten through a
//   temporary file beside it and renamed over it, never left torn.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drives.h"

namespace formsmith {

inline constexpr const char* kHistoryName = "FORMSMTH.HIS";
inline constexpr size_t kHistoryMost = size_t{1} << 20;  // about 4,000 entries

// How a job ended.
enum class JobEnding {
  kComplete,
  kStopped,         // by Esc, after form `lastForm`
  kPrinterFailure,  // the port failed; `note` says how
  kNothingToPrint,
};

struct HistoryEntry {
  std::string when{};  // "1991-01-15 14:03:22", local time; appendHistory fills in an empty one
  std::string job{};   // "Form Run", "W-3", "1096", "corrections", ...
  int employer = 0;    // the employer's record number, 0 for a job of no one employer
  std::string employerName{}, federalId{};
  std::string range{};      // what was asked: "records 1-40", "all"
  std::string form{};       // the Form Type asked for: "W-2"
  std::string selection{};  // the Form Selection of a 1096 or a summary: "1099-MISC 1099-INT"
  int forms = 0;            // forms (or lines, labels) printed
  int lastForm = 0;         // the record number of the last form printed, 0 for none
  int64_t pages = 0, bytes = 0;
  std::string destination{};  // the printer destination as set: "LPT1.PRN", "|lp -d Q", "preview:..."
  std::string requestId{};    // the spooler's request id, when its command printed one
  JobEnding ending = JobEnding::kComplete;
  bool preview = false;  // drawn as a preview: nothing was spent
  std::string note{};    // the failure's reason, or anything else worth a word

  bool operator==(const HistoryEntry&) const = default;
};

// The ending in words: "complete", "stopped by Esc after form 3", "printer
// failure: ...", "nothing to print", each after "preview, " for a preview.
std::string endingText(const HistoryEntry& e);

// Whether the entry was written; when not, the reason for the operator.
struct HistoryWrite {
  bool written = true;
  std::string reason;
};
HistoryWrite appendHistory(const Drives& drives, char drive, const HistoryEntry& entry, size_t most = kHistoryMost);

struct HistoryRead {
  std::vector<HistoryEntry> entries;  // oldest first
  int passedOver = 0;                 // torn or damaged lines left out
};
// The whole entries of the history; none when it does not exist. DosError when
// it exists but cannot be read.
HistoryRead readHistory(const Drives& drives, char drive);

// One entry as the line the file holds (with its line end), and back. parseHistory
// takes a file's text.
std::string historyLine(const HistoryEntry& e);
HistoryRead parseHistory(std::string_view text);

}  // namespace formsmith

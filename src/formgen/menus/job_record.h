#pragma once
// Every print job the menus start is recorded in one place when it ends: an
// entry of the print history made from the job's outcome, and the window title
// saying how it ended until the next key.
#include <functional>
#include <optional>
#include <string>

#include "formgen/history/print_history.h"
#include "formgen/print/form_marks.h"
#include "formgen/print/form_run.h"
#include "formgen/print/print_outcome.h"
#include "formgen/state/session.h"

namespace formsmith {

// What the operator asked for, beside what the outcome tells.
struct JobAsked {
  std::optional<PrintRange> range{};     // the records of a Form Run, a W-3 or a 1096
  std::optional<FormMarks> selection{};  // the Form Selection of a 1096 or the summaries
  std::string choice{};                  // a prompt's choice in words: "active only"
  int employer = 0;                      // the employer of a job the outcome names none for
};

// Runs the job and records it, a failed one too (its PrintJobFailed thrown on
// as it came). A history that cannot be written stops nothing: the operator
// is told on the message rows (after a failed job, in the title).
PrintOutcome recordJob(Session& session, const JobAsked& asked, const std::function<PrintOutcome()>& job);

// The entry of an ended job; `failure` the message of a printer failure.
HistoryEntry historyEntryOf(Session& session, const JobAsked& asked, const PrintOutcome& outcome,
                            const std::string& failure);
// How a job ended, for the window title: "W-2: 3 forms printed", "W-2: nothing
// to print", "W-3: stopped by Esc".
std::string jobEndTitle(const PrintOutcome& outcome, bool preview);

}  // namespace formsmith

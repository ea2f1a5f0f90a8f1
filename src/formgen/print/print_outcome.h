#pragma once
// How a print job ended and what it printed. Every job returns one; the menu
// that started it decides from it what follows on the screen, and a print
// history can keep it as the record of the job.
//
// A job that fails (the printer port, or a record file read in mid-job, throws
// a DosError) does not return: it throws PrintJobFailed, a DosError that carries
// the outcome so far with `end` set to kPrinterFailure. The error handlers catch
// it as the DosError it is and show its message as before; a caller that keeps
// a record of the jobs (the menus) catches PrintJobFailed first to learn how far
// the job got, and throws it on.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos_error.h"

namespace formsmith {

// Which job printed.
enum class PrintJobKind : unsigned char {
  kFormRun,           // PRINT menu 1-9: the forms of one Form Type over a range
  kSingleForm,        // OTHER PRINTING F1: the Current Recipient's form alone
  kW3,                // PRINT menu F1
  k1096,              // PRINT menu F2: one 1096 for each chosen Form Type
  kEmployerListing,   // PRINT menu F3
  kSummaries,         // PRINT menu F4
  kRecipientListing,  // OTHER PRINTING F2
  kLabels,            // OTHER PRINTING F3
  kTestPattern,       // OTHER PRINTING F4
};

// How it ended.
enum class PrintEnd : unsigned char {
  kComplete,        // every record of the job passed and its pages were handed over
  kStoppedByEsc,    // Esc at a Pause Check; what was printed before it stays printed
  kPrinterFailure,  // a DosError ended it (the printer port, or a record file in
                    // mid-job); only ever seen in PrintJobFailed::outcome
  kNothingToPrint,  // none of the forms asked for were there (formsPrinted is 0;
                    // a listing's heading or a PCL page set-up may have been sent)
};

struct PrintOutcome {
  PrintJobKind job = PrintJobKind::kFormRun;
  PrintEnd end = PrintEnd::kComplete;
  // What the job counts as its forms: the forms of a Form Run (Subtotal Forms
  // not counted), the transmittals of a W-3 (0 or 1) or of a 1096 (one per Form
  // Type printed), the recipient lines of the summaries, the lines of a listing,
  // the labels (separators not counted), 1 for the test pattern. After a
  // printer failure the last of them may not have reached the printer: `bytes`
  // says what it took.
  int formsPrinted = 0;
  // The record number of the last of those forms: the Recipient Index record of
  // a form, a summary line, a recipient's line or label; the employer's record
  // for a line of the employer listing, an employer label and a transmittal.
  // 0 when nothing was printed, and for the test pattern. On a stop by Esc it
  // tells where the job stopped.
  int lastRecord = 0;
  // Pages begun: every eject ends one, and a last page the job left in the
  // printer without an eject counts too.
  int pages = 0;
  // Bytes the printer port took from the job.
  int64_t bytes = 0;
  // The Form Type (1..9) of a form job (kFormRun, kSingleForm) and of a W-3 (1
  // or 2); 0 for the other jobs.
  int formType = 0;
  // The employer record number of a form job and of a transmittal (the Current
  // Employer); 0 for the other jobs, which may pass over every employer.
  int employer = 0;
  // A form job only: the Recipient Index record numbers of the recipients whose
  // forms were printed, in the order printed (formsPrinted of them).
  std::vector<int> recipients{};
  // kPrinterFailure: the DOS error number of the failure; 0 otherwise.
  int errorNumber = 0;
  // A complete W-3 whose Employer control number had no room to grow (9999999):
  // that number, for the menu to tell the operator; empty otherwise.
  std::string controlNumberHeld{};
};

// A job ended by a DosError, with the outcome up to the failure.
struct PrintJobFailed : DosError {
  PrintJobFailed(const DosError& cause, PrintOutcome soFar) : DosError(cause), outcome(std::move(soFar)) {}
  PrintOutcome outcome;
};

}  // namespace formsmith

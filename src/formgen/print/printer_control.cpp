/*
 * Turns the steps of a print job into bytes for the buffer while tracking the print position, the
 * pages and the stop by Esc. Each form sits between pageTopCheck and afterFormSpacing, both given
 * the same place, and endOfRunEject closes the run. Set-up and condensed codes come from the
 * language object, which writes to the buffer without moving the tracked position.
 */
#include "formgen/print/printer_control.h"

#include "settings/printer_bytes.h"
#include "settings/printer_codes.h"

namespace formsmith {

int formsPerPage(int formType) { return formType == 1 ? 2 : 3; }

PrintJob::PrintJob(Printer& printer)
    : printer_(printer),
      out_(printer.port),
      language_(printerLanguage(printer)),
      title_(printer.screen, printer.drives) {}

void PrintJob::emptyLines(int count) {
  for (int i = 0; i < count; ++i) endLine();
}

void PrintJob::condensedOn() {
  lineWidth_ = 132;
  language_->condensedOn(out_);
  endLine();
}

void PrintJob::condensedOff() {
  lineWidth_ = 80;
  language_->condensedOff(out_);
  endLine();
}

void PrintJob::formFeed() {
  send(std::string_view(&printer_bytes::kFormFeed, 1));
  ejected();
}

void PrintJob::ejectWithFormFeedCode() {
  const int code = printer_.settings().formFeedCode;
  // Checked before the cast, which would turn 256 into byte 0.
  if (code < 0 || code > 255) throw DosError(kPrinterCodeOutOfRange, "form feed code outside 0..255");
  const char byte = static_cast<char>(static_cast<unsigned char>(code));
  send(std::string_view(&byte, 1));
  ejected();
}

void PrintJob::ejected() {
  position_ = 1;
  ++ejects_;
  pageBegun_ = false;
}

void PrintJob::pageTopSetup(int formType) {
  language_->pageTop(out_, formType);
  // A page's first form starts at the left edge.
  position_ = 1;
}

void PrintJob::pageTopCheck(int formType, int place) {
  if (onePerPage_ || place % formsPerPage(formType) == 0) pageTopSetup(formType);
}

// Places count from 0. For a W-2, place 0 gives nine empty lines and place 1 a form feed; for
// other types places 0 and 1 give five lines and place 2 the feed.
void PrintJob::afterFormSpacing(int formType, int place) {
  // One-Per-Page Mode, or the last form of a page.
  const bool eject = onePerPage_ || (place + 1) % formsPerPage(formType) == 0;
  if (eject) {
    formFeed();
  } else {
    emptyLines(formType == 1 ? 9 : 5);
  }
  pageStarted_ = !eject;
}

// After three W-2s the third stands alone on its page, so pageStarted_ is still set and a language
// that holds part pages ejects it.
void PrintJob::endOfRunEject() {
  if (language_->ejectsPartPage() && pageStarted_) formFeed();
  pageStarted_ = false;
}

// A stop is never cleared, so later checks keep returning true whatever key is read.
bool PrintJob::pauseCheck() {
  out_.handOver();
  if (pauseKeys(printer_.screen, [this] { out_.write(); }) == PauseAnswer::kStop) stopped_ = true;
  return stopped_;
}

// Two ejects with text after them make 3 pages; line ends alone do not begin a page.
void PrintJob::count(PrintOutcome& outcome) const {
  outcome.pages = ejects_ + (pageBegun_ ? 1 : 0);
  outcome.bytes = out_.bytesTaken();
}

}  // namespace formsmith

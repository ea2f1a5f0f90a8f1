#pragma once
// The printer as one print job drives it: the text at its print positions, the
// placing of forms on the pages of stationery, the Pause Check, and what the job
// has sent. The bytes go through a PrintBuffer, the page set-up, positioning and
// condensed codes through the PrinterLanguage of the Laser Flag, and what the
// job shows on the screen through print_screen.h.
//
// A job is a PrintJob object, made when the job starts: its state (the stop by
// Esc, the print position, the page begun) is gone when it returns. A job that
// ends normally calls finish(); the port is closed on every other way out.
#include <cstdint>
#include <memory>
#include <string_view>

#include "formgen/print/print_buffer.h"
#include "formgen/print/print_outcome.h"
#include "formgen/print/print_screen.h"
#include "formgen/print/printer_language.h"
#include "formgen/state/session.h"

namespace formsmith {

// Forms on one page of stationery: 2 for the W-2, 3 for every other Form Type.
int formsPerPage(int formType);

class PrintJob {
 public:
  explicit PrintJob(Printer& printer);

  // Sends what is still held and closes the port; failures throw DosError.
  void finish() { out_.finish(); }

  // Bytes that do not move the print head (control sequences): no line end, the
  // print position stays.
  void send(std::string_view bytes) { out_.append(bytes); }
  // Text at the current print position.
  void print(std::string_view item) {
    out_.append(item);
    position_ += static_cast<int>(item.size());
    if (!item.empty()) pageBegun_ = true;
  }
  // Text at a column (counted from 1): blanks up to the column, or, when the
  // print position is already past it, a line end first. A column below 1 is
  // column 1.
  void printAt(int column, std::string_view item) {
    if (column < 1) column = 1;
    if (position_ > column) endLine();
    out_.appendBlanks(static_cast<size_t>(column - position_));
    position_ = column;
    print(item);
  }
  // CR LF; the print position goes back to column 1.
  void endLine() {
    out_.append("\r\n");
    position_ = 1;
  }
  void emptyLines(int count);
  int position() const { return position_; }
  // 80, or 132 between Condensed On and Condensed Off.
  int lineWidth() const { return lineWidth_; }

  void condensedOn();
  void condensedOff();
  // Byte 12, no line end.
  void formFeed();
  // The Form Feed Code of the settings, no line end.
  void ejectWithFormFeedCode();

  // The printer language's page set-up, before the job's first form.
  void pageSetup() { language_->pageSetup(out_); }
  // Before the first form of a page, as the printer language places it.
  void pageTopSetup(int formType);
  // One-Per-Page Mode (the condensed W-2): every form on a page of its own.
  void setOnePerPage(bool on) { onePerPage_ = on; }
  // `place` is the number of forms (Subtotal Forms included) already printed in
  // the run: the place the next form takes on the stationery.
  void pageTopCheck(int formType, int place);
  void afterFormSpacing(int formType, int place);
  // A partly printed page is ejected at the end of a Form Run, if the printer
  // language holds one.
  void endOfRunEject();

  // Once per record of every print loop: what the job holds goes to the printer
  // first; then the keys of the Pause Check. Returns whether the job is stopped
  // (Esc now or at an earlier Pause Check).
  bool pauseCheck();
  bool stopped() const { return stopped_; }

  // How far the job is, for the terminal's window title ("W-2 412 of 5000").
  void showProgress(std::string_view what, int done, int total) { title_.show(what, done, total); }
  void showProgress(std::string_view what) { title_.show(what); }

  // The pages and bytes of the job so far into its outcome.
  void count(PrintOutcome& outcome) const;

 private:
  void ejected();
  Printer& printer_;
  PrintBuffer out_;
  std::unique_ptr<PrinterLanguage> language_;
  ProgressTitle title_;
  int position_ = 1;
  int lineWidth_ = 80;
  bool stopped_ = false;
  bool onePerPage_ = false;
  // A page of the stationery holds a form the next one shares it with.
  bool pageStarted_ = false;
  // Pages ended by an eject, and whether text stands on the page after them.
  int ejects_ = 0;
  bool pageBegun_ = false;
};

}  // namespace formsmith

#pragma once
// The printer layer every print job shares: one job's bytes to the printer port,
// print positions, the condensed and PCL sequences, the page handling for
// pre-printed forms, the Pause Check, and the status messages on rows 23 to 25.
//
// A job is a PrintJob object: the port is opened when the job sends its first
// byte and closed when the object goes (on every way out, a DosError unwinding
// included). A job that ends normally calls finish(), which reports a failure of
// the close (a printer command that exits non-zero) as a DosError.
//
// The run-time printer state (Abort Flag, Printed Count, Page Started Flag, the
// Condensed W-2 Choice that is One-Per-Page Mode) lives in Formgen::printJob,
// which the normal error handler resets.
#include <cstdint>
#include <optional>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "formgen/formgen.h"
#include "platform/background_worker.h"

namespace formsmith {

inline constexpr char kFormFeed = 12;

// Laser Flag "Y": PCL sequences; anything else: dot-matrix text.
bool laserPrinting(const SharedSettings& s);
// The move text of the laser Page Top Set-up (without its ESC): "*p-123Y" for
// n = offset - 123 = 0, "*p<n>Y" with the minus sign for n < 0, "*p<n>Y" digits only
// for n > 0.
std::string laserMoveText(int laserVerticalOffset);

// Forms on one page of stationery: 2 for the W-2, 3 for every other Form Type.
int formsPerPage(int formType);

class PrintJob {
 public:
  explicit PrintJob(Formgen& g);
  ~PrintJob();  // closes the port if the job opened it; never throws
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  // Sends what is still held and closes the port; failures throw DosError.
  void finish();

  // Bytes that do not move the print head (control sequences): no line end, the
  // print position stays.
  void send(std::string_view bytes);
  void sendByte(uint8_t byte) { send(std::string_view(reinterpret_cast<const char*>(&byte), 1)); }
  // Text at the current print position.
  void print(std::string_view item);
  // Text at a column (counted from 1): blanks up to the column, or, when the
  // print position is already past it, a line end first. A column below 1 is
  // column 1.
  void printAt(int column, std::string_view item) {
    if (column < 1) column = 1;
    if (position_ > column) endLine();
    const auto blanks = static_cast<size_t>(column - position_);
    const size_t held = held_, n = blanks + item.size();
    if (n > kRoom - held) return printAtInPieces(column, item);
    // The state first: the copies below may alias it as far as the compiler knows.
    held_ = held + n;
    position_ = column + static_cast<int>(item.size());
    char* to = buffer_.get() + held;
    std::memset(to, ' ', blanks);
    if (!item.empty()) std::memcpy(to + blanks, item.data(), item.size());  // an empty view may hold no pointer
    if (held + n >= flushAt_) flush();
  }
  // CR LF; the print position goes back to column 1.
  void endLine() {
    position_ = 1;
    if (held_ + 2 > kRoom) return send("\r\n");
    buffer_[held_++] = '\r';
    buffer_[held_++] = '\n';
    if (held_ >= flushAt_) flush();
  }
  void emptyLines(int count);
  // Room for up to n bytes (n at most 64 KiB) after what the job holds, for a
  // caller that lays out whole lines itself; addLines(k) then takes the first k,
  // which end with a line end. Both need the print position at column 1.
  char* room(size_t n) {
    if (n > kRoom - held_) flush();
    return buffer_.get() + held_;
  }
  void addLines(size_t k) {
    held_ += k;
    position_ = 1;
    if (held_ >= flushAt_) flush();
  }
  int position() const { return position_; }
  // 80, or 132 between Condensed On and Condensed Off.
  int lineWidth() const { return lineWidth_; }

  void condensedOn();
  void condensedOff();
  // Byte 12, no line end.
  void formFeed();
  // The Form Feed Code of the settings, no line end.
  void ejectWithFormFeedCode();

  // PCL page length and text length, laser only.
  void laserPageSetup();
  // PCL cursor to row 1, laser only.
  void laserRowOne();
  // Before the first form of a page: Vertical Offset empty lines on dot-matrix;
  // on laser the cursor row (1 for Form Types 1 and 2, 3 for the others) and the
  // move of the Laser Vertical Offset.
  void pageTopSetup(int formType);
  // `place` is the number of forms (Subtotal Forms included) already printed in
  // the run: the place the next form takes on the stationery.
  void pageTopCheck(int formType, int place);
  void afterFormSpacing(int formType, int place);
  // A partly printed laser page is ejected at the end of a Form Run.
  void endOfRunEject();

  // Once per record of every print loop: Esc sets the Abort Flag; any other key
  // pauses until Enter with " PAUSING " on row 23. Returns the Abort Flag.
  bool pauseCheck();

 private:
  // Held bytes go out once a job has flushAt_ of them, and before a pause, so a
  // long run streams in large writes and a paused printer has every form sent so
  // far. The first handing over comes soon, so that the printer starts at once;
  // while the printer keeps up, each one after is twice the one before, up to
  // kMostFlush, so that a long run to a file or a spooler hands over (and wakes
  // the thread that feeds the printer) seldom. The buffer has room past that, so
  // that an item seldom goes out in two writes. A failure of the printer stops
  // the job at the next handing over, a piece after the bytes that failed.
  static constexpr size_t kFirstFlush = size_t{1} << 16;
  static constexpr size_t kMostFlush = size_t{1} << 19;
  static constexpr size_t kRoom = kMostFlush + kFirstFlush;
  // Hands the held bytes to the printer and goes on in the other buffer; a job
  // that outgrows one buffer feeds the printer from a second thread.
  void flush();
  // Everything held is at the printer when this returns.
  void sendAll();
  void printAtInPieces(int column, std::string_view item);
  // Adds n bytes to what the job holds, `fill` writing them piece by piece.
  template <class Fill>
  void hold(size_t n, Fill fill);
  Formgen& g_;
  std::unique_ptr<char[]> buffer_, spare_;  // the spare one is at the printer while this one fills
  std::unique_ptr<BackgroundWorker> feeder_;  // writes to the printer once the job outgrows a buffer
  size_t held_ = 0;
  size_t flushAt_ = kFirstFlush;
  bool opened_ = false;
  int position_ = 1;
  int lineWidth_ = 80;
};

// A print prompt's keys: waits until Esc (nothing) or one of `choices` (that
// key); every other key is ignored.
std::optional<char> waitForChoice(Console& console, std::string_view choices);

// Status rows, in the reverse colours from column 2.
enum class StatusRows {
  k23To25,    // 49 blanks on rows 23, 24 and 25
  k24To25,    // 79 blanks on rows 24 and 25 (before a print prompt)
  k25,        // 49 blanks on row 25
  kPauseArea  // 19 blanks on row 23
};
void clearStatusRows(Formgen& g, StatusRows rows);

// " PRINTING " on row 25 with its blinking marker.
void showPrinting(Formgen& g);
// The same, then the rest of row 25 blank in the normal colours.
void showPrintingForLabels(Formgen& g);
// " PROCESSING FORM " on row 25 (the pause area is left as it is).
void showProcessingForm(Formgen& g);

}  // namespace formsmith

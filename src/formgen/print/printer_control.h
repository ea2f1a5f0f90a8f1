#pragma once
// The printer layer every print job shares: one job's bytes to the printer port,
// print positions, the condensed and PCL sequences, the page handling for
// pre-printed forms, the Pause Check, and the status messages on rows 23 to 25.
//
// A job is a PrintJob object: the port is opened when the job hands over its
// first bytes and closed when the object goes (on every way out, a DosError
// unwinding included). A job that ends normally calls finish(), which reports a
// failure of the close (a printer command that exits non-zero, or before it read
// the whole job) as a DosError.
//
// The run-time printer state (Abort Flag, Printed Count, Page Started Flag, the
// Condensed W-2 Choice that is One-Per-Page Mode) lives in Printer::job,
// which the normal error handler resets.
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "formgen/state/session.h"
#include "formgen/ui/screen.h"
#include "settings/shared_settings.h"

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
  explicit PrintJob(Printer& printer);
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
  [[gnu::always_inline]] void print(std::string_view item) {
    copyBytes(room(item.size()), item.data(), item.size());
    position_ += static_cast<int>(item.size());
    added(item.size());
  }
  // Text at a column (counted from 1): blanks up to the column, or, when the
  // print position is already past it, a line end first. A column below 1 is
  // column 1.
  [[gnu::always_inline]] void printAt(int column, std::string_view item) {
    if (column < 1) column = 1;
    if (position_ > column) endLine();
    const auto blanks = static_cast<size_t>(column - position_);
    char* to = room(blanks + item.size());
    fillBlanks(to, blanks);
    copyBytes(to + blanks, item.data(), item.size());
    position_ = column + static_cast<int>(item.size());
    added(blanks + item.size());
  }
  // CR LF; the print position goes back to column 1.
  void endLine() {
    char* to = room(2);
    to[0] = '\r';
    to[1] = '\n';
    position_ = 1;
    added(2);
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

  // Once per record of every print loop: what the job holds goes to the printer
  // first; then Esc sets the Abort Flag, and any other key pauses until Enter with
  // " PAUSING " on row 23. Returns the Abort Flag.
  bool pauseCheck();

  // How far the job is, for the terminal's window title ("W-2 412 of 5000"); the
  // title is set a few times a second at most, and put back when the job ends.
  void showProgress(std::string_view what, int done, int total);
  void showProgress(std::string_view what);

 private:
  // The printer sets the pace: what a job lays out is handed to the port at the
  // next Pause Check, and the write returns when the port has taken it, so at most
  // the form in hand stands between the operator's Esc or pause and the end of
  // what the printer has been sent. A port that takes bytes at once (a file) is
  // handed them in pieces of kPiece instead: that costs it fewer writes and
  // delays nothing.
  static constexpr size_t kPiece = size_t{1} << 16;
  // A job's texts are mostly a few bytes (a field, a gap of blanks before its
  // column, a lead like ", "): they are copied here in a few moves, since a
  // call into the C library would cost more than they do. Nothing is read or
  // written outside the n bytes.
  static void copyBytes(char* to, const char* from, size_t n) {
    if (n > 32) {
      std::memcpy(to, from, n);
    } else if (n > 16) {
      // The first and the last 16 bytes, overlapping in the middle; the same
      // with 8 and 4 below.
      move<16>(to, from);
      move<16>(to + n - 16, from + n - 16);
    } else if (n >= 8) {
      move<8>(to, from);
      move<8>(to + n - 8, from + n - 8);
    } else if (n >= 4) {
      move<4>(to, from);
      move<4>(to + n - 4, from + n - 4);
    } else if (n > 0) {
      to[0] = from[0];
      to[n / 2] = from[n / 2];
      to[n - 1] = from[n - 1];
    }
  }
  static void fillBlanks(char* to, size_t n) {
    static constexpr char kBlanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    if (n > 16) {
      std::memset(to, ' ', n);
    } else if (n >= 8) {
      move<8>(to, kBlanks);
      move<8>(to + n - 8, kBlanks);
    } else if (n >= 4) {
      move<4>(to, kBlanks);
      move<4>(to + n - 4, kBlanks);
    } else if (n > 0) {
      to[0] = ' ';
      to[n / 2] = ' ';
      to[n - 1] = ' ';
    }
  }
  // N bytes through a local, so that the two moves of a copy may overlap.
  template <size_t N>
  static void move(char* to, const char* from) {
    char bytes[N];
    std::memcpy(bytes, from, N);
    std::memcpy(to, bytes, N);
  }
  void handOver();
  void write();
  // Room for n bytes after what the job holds; added(n) then takes them.
  char* room(size_t n) {
    if (n > capacity_ - held_) grow(n);
    return buffer_.get() + held_;
  }
  void added(size_t n) {
    held_ += n;
    if (held_ >= kPiece) write();
  }
  void grow(size_t n);
  bool titleDue() const;
  void setProgressTitle(const std::string& what);
  Printer& printer_;
  std::unique_ptr<char[]> buffer_;
  size_t held_ = 0, capacity_ = 0;
  bool opened_ = false;
  bool takesAtOnce_ = false;
  int position_ = 1;
  int lineWidth_ = 80;
  // The window title's progress.
  bool titleShown_ = false;
  std::chrono::steady_clock::time_point titleAt_{};
};

// Status rows, in the reverse colours from column 2.
enum class StatusRows {
  k23To25,    // 49 blanks on rows 23, 24 and 25
  k24To25,    // 79 blanks on rows 24 and 25 (before a print prompt)
  k25,        // 49 blanks on row 25
  kPauseArea  // 19 blanks on row 23
};
void clearStatusRows(const Screen& screen, StatusRows rows);

// " PRINTING " on row 25 with its blinking marker.
void showPrinting(const Screen& screen);
// The same, then the rest of row 25 blank in the normal colours.
void showPrintingForLabels(const Screen& screen);
// " PROCESSING FORM " on row 25 (the pause area is left as it is).
void showProcessingForm(const Screen& screen);

}  // namespace formsmith

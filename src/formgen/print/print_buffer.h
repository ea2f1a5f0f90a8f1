#pragma once
// One job's bytes on their way to the printer port. The port is opened when the
// first bytes are handed over and closed when the buffer goes (on every way out,
// a DosError unwinding included); finish() closes it at a job's normal end and
// reports a failure of the close (a printer command that exits non-zero, or
// before it read the whole job) as a DosError.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/printer_port.h"

namespace formsmith {

class PrintBuffer {
 public:
  explicit PrintBuffer(PrinterPort& port);
  ~PrintBuffer();  // closes the port if it was opened; never throws
  PrintBuffer(const PrintBuffer&) = delete;
  PrintBuffer& operator=(const PrintBuffer&) = delete;

  void append(std::string_view bytes) {
    held_.append(bytes);
    if (held_.size() >= kPiece) write();
  }
  void appendBlanks(size_t n) {
    held_.append(n, ' ');
    if (held_.size() >= kPiece) write();
  }
  // At a Pause Check: what is held goes to a port that may take its time at
  // once, and to one that takes bytes at once (a file) when a piece is full.
  void handOver();
  // Everything held to the port now.
  void write();
  // Writes what is held and closes the port.
  void finish();
  // Bytes the port has taken.
  int64_t bytesTaken() const { return taken_; }

 private:
  // The printer sets the pace: what a job lays out is handed to the port at the
  // next Pause Check, and the write returns when the port has taken it, so at
  // most the form in hand stands between the operator's Esc or pause and the end
  // of what the printer has been sent. A port that takes bytes at once is handed
  // them in pieces of kPiece instead: that costs it fewer writes and delays
  // nothing.
  static constexpr size_t kPiece = size_t{1} << 16;
  PrinterPort& port_;
  std::string held_;
  bool opened_ = false;
  bool takesAtOnce_ = false;
  int64_t taken_ = 0;
};

}  // namespace formsmith

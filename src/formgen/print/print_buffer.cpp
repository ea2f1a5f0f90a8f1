#include "formgen/print/print_buffer.h"

namespace formsmith {

PrintBuffer::PrintBuffer(PrinterPort& port) : port_(port) { held_.reserve(kPiece + 4096); }

PrintBuffer::~PrintBuffer() {
  if (!opened_) return;
  try {
    port_.close();
  } catch (...) {
    // Already unwinding from the job's own failure, or abandoning it.
  }
}

void PrintBuffer::write() {
  if (held_.empty()) return;
  if (!opened_) {
    port_.open();
    opened_ = true;
    takesAtOnce_ = port_.takesAtOnce();
  }
  // The bytes are the printer's now, taken or failed.
  try {
    port_.write(held_);
  } catch (...) {
    held_.clear();
    throw;
  }
  taken_ += static_cast<int64_t>(held_.size());
  held_.clear();
}

void PrintBuffer::handOver() {
  if (!opened_ || !takesAtOnce_ || held_.size() >= kPiece) write();
}

void PrintBuffer::finish() {
  write();
  if (!opened_) return;
  opened_ = false;
  port_.close();
}

}  // namespace formsmith

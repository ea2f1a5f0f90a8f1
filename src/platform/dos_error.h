#pragma once
#include <stdexcept>
#include <string>

namespace formsmith {

// A failed file or printer operation, carrying its DOS error number (the
// handlers show messages by it). Nothing below the error handlers tests for failure; they catch this.
struct DosError : std::runtime_error {
  explicit DosError(int n, const std::string& what = "")
      : std::runtime_error(what.empty() ? "DOS error " + std::to_string(n) : what), number(n) {}
  int number;
  int systemError = 0;      // the errno of the failed system call behind it; 0 when none
  bool plainWords = false;  // what() is the reason in plain words
};

namespace dos {
inline constexpr int kSubscriptOutOfRange = 9;
inline constexpr int kDeviceTimeout = 24;
inline constexpr int kDeviceFault = 25;
inline constexpr int kOutOfPaper = 27;
inline constexpr int kFileNotFound = 53;
inline constexpr int kDeviceIoError = 57;
inline constexpr int kDiskFull = 61;
inline constexpr int kBadRecordNumber = 63;
inline constexpr int kBadFileName = 64;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;

// The DOS number for a C errno value.
int fromErrno(int err);
}  // namespace dos

// A failed system call as a DosError: its DOS number, with the errno kept, so a
// message outside the screens can give the system's own reason.
inline DosError systemError(int err, const std::string& what) {
  DosError e(dos::fromErrno(err), what);
  e.systemError = err;
  return e;
}

// The reason for a failure in plain words, for what a command-line job prints:
// the system's own words where a system call failed, never a DOS number.
std::string plainReason(const DosError& e);

// A failure whose text is its reason in plain words.
struct PlainError : DosError {
  PlainError(int n, const std::string& why) : DosError(n, why) { plainWords = true; }
};

}  // namespace formsmith

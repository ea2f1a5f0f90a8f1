#pragma once
// Where the PDF goes, written as it is made.
//
// A device or a FIFO (/dev/null, a named pipe, /dev/stdout on a pipe) is written
// in place. A regular file is replaced whole: the PDF is written under a fresh
// temporary name beside it and renamed over it at the end, so a reader never sees
// half a file and a link at the name is replaced, never followed. A name holding
// "%n" stands for the first of NAME-001, NAME-002, ... that no file has yet, so
// that one prnview per print job keeps every job ("%%" is a percent sign).
#include <string>
#include <string_view>

namespace formsmith::prnview {

class OutputFile {
 public:
  // "-" is standard output. Throws std::runtime_error naming the path and the
  // reason; std::invalid_argument for a name with a "%" other than "%n" or "%%".
  explicit OutputFile(const std::string& name);
  ~OutputFile();  // an output not committed leaves no file behind
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // False when the bytes could not be written; error() then says why.
  bool write(std::string_view bytes);
  // Puts a replaced file in place; throws std::runtime_error.
  void commit();

  const std::string& error() const { return error_; }
  // The name written: the number of "%n" chosen once committed.
  const std::string& name() const { return name_; }

 private:
  void openReplacement();
  void fail(const std::string& what);
  void installNumbered();

  std::string pattern_;  // as given
  std::string name_;
  std::string temp_;  // the replacement being written, or empty
  std::string error_;
  int fd_ = -1;
  bool ownFd_ = false;
  bool numbered_ = false;
};

// NAME with "%n" made the number n (at least three digits) and "%%" a "%".
// Throws std::invalid_argument for any other "%".
std::string numberedName(std::string_view pattern, int n);

}  // namespace formsmith::prnview

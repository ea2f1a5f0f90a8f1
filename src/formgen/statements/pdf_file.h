#pragma once
// The PDF file of a command that draws from the data disk (the statements, the
// corrections), through the one output routine: a regular file is put in place
// whole when complete, a device or FIFO is written as the PDF is drawn, and a
// name that cannot be written is refused before any work.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/output_file.h"

namespace formsmith {

// A failure writing the PDF, told apart from one reading the data disk: the
// system's reason in plain words.
struct OutputError {
  std::string reason;
};

class PdfFile {
 public:
  // Throws OutputError, as do the two below.
  explicit PdfFile(const std::filesystem::path& name);
  void write(std::string_view bytes);
  // Puts a regular file in place; a device has had every byte already.
  void commit();

 private:
  std::optional<hostfs::OutputFile> file_;
};

}  // namespace formsmith

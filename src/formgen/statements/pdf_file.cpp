/*
 * Passes opening, writing and committing on to an OutputFile, each wrapped so that a DosError
 * leaves as an OutputError holding its plain reason.
 */
#include "formgen/statements/pdf_file.h"

#include "platform/dos_error.h"

namespace formsmith {

namespace {

template <class Work>
void guarded(Work work) {
  try {
    work();
  } catch (const DosError& e) {
    throw OutputError{plainReason(e)};
  }
}

}  // namespace

PdfFile::PdfFile(const std::filesystem::path& name) {
  guarded([&] { file_.emplace(name); });
}

void PdfFile::write(std::string_view bytes) {
  guarded([&] { file_->write(bytes); });
}

void PdfFile::commit() {
  guarded([&] { file_->commit(); });
}

}  // namespace formsmith

#include "formgen/statements/pdf_file.h"

#include <stdexcept>

#include "formgen/store/record_store.h"

namespace formsmith {

namespace {

std::string outputReason(int number) {
  switch (number) {
    case dos::kFileNotFound: return "its directory does not exist";
    case dos::kDiskFull: return "the disk is full";
    case dos::kPermissionDenied: return "permission denied";
    case dos::kBadFileName: return "it cannot be a file";
    default: return "input/output error";
  }
}

template <class Work>
void guarded(Work work) {
  try {
    work();
  } catch (const DosError& e) {
    throw OutputError{e.number};
  }
}

}  // namespace

void OutputFile::write(std::string_view bytes) {
  buffer_ += bytes;
  if (buffer_.size() >= kChunk) flush();
}

void OutputFile::commit() {
  flush();
  guarded([&] {
    tmp_->finish();
    tmp_->renameOver(path_);
  });
}

void OutputFile::flush() {
  guarded([&] {
    if (!tmp_) tmp_.emplace(path_);
    tmp_->write(buffer_);
  });
  buffer_.clear();
}

void openToDraw(RecordStore& store, SharedSettings& settings, bool toWrite, std::ostream& err) {
  store.lockDisk(toWrite);
  store.recover();
  if (std::string kept = store.takeKeptJournal(); !kept.empty())
    err << "formgen: an unfinished change on the data disk failed its check and was kept as " << kept << "\n";
  try {
    store.readEmployerCount();
  } catch (const DosError& e) {
    if (e.number != dos::kFileNotFound) throw;
    settings.employerCount = 0;
  }
}

int toldFailures(const std::string& file, std::string_view drawn, std::ostream& err, const std::function<int()>& run) {
  try {
    return run();
  } catch (const OutputError& e) {
    err << "formgen: cannot write " << file << ": " << outputReason(e.number) << " (DOS error " << e.number << ")\n";
  } catch (const DiskInUse& e) {
    err << "formgen: the data disk " << e.directory
        << " is in use by another FORMGEN; run this again when it has quit\n";
  } catch (const JournalPending& e) {
    err << "formgen: the last change on the data disk could not be finished (DOS error " << e.number
        << "); run FORMGEN to finish it\n";
  } catch (const DosError& e) {
    err << "formgen: the data disk cannot be read: " << e.what() << " (DOS error " << e.number << ")\n";
  } catch (const std::runtime_error& e) {
    err << "formgen: " << drawn << " cannot be drawn: " << e.what() << "\n";
  }
  return 1;
}

}  // namespace formsmith

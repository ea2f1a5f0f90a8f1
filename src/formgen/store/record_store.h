#pragma once
// The record files of the data drive and the operations on them.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "formgen/store/field_tables.h"
#include "formgen/store/record_file.h"
#include "formgen/store/record_layouts.h"
#include "formgen/store/record_views.h"
#include "formgen/store/transaction.h"
#include "platform/dos_error.h"
#include "platform/drives.h"
#include "settings/shared_settings.h"

namespace formsmith {

// The Employer Count as EMPDAT.90 holds it: the first number, 0 when there is none
// or it is negative.
int16_t parseEmployerCount(const std::string& text);
// The text EMPDAT.90 is written with for a count.
std::string employerCountText(int count);

// The data disk is held by another FORMGEN (its directory is locked).
struct DiskInUse : DosError {
  explicit DiskInUse(std::string dir)
      : DosError(dos::kPermissionDenied, "data disk in use: " + dir), directory(std::move(dir)) {}
  std::string directory;
};

// The data directory is no longer the one opened (moved away, another in its
// place): treated as a changed disk, never written with the records in hand.
struct DiskChanged : DosError {
  DiskChanged() : DosError(dos::kDiskNotReady, "the data disk was changed") {}
  // What the change cost, said once the new disk is open: the message of a save
  // it stopped, or empty.
  std::string notSaved;
};

// A committed operation could not be finished; the number says why. Nothing
// else is written until it is.
struct JournalPending : DosError {
  explicit JournalPending(int n) : DosError(n, "an operation is not finished") {}
};

// The Form Type and Form Record Number of an index record's bytes.
FormRef formRefOf(std::string_view indexBytes);
// Whether a Form File holding `formRecords` records holds the record of `ref`: a
// known Form Type and a number 1 .. formRecords. Index records come from a disk
// anyone may have written; every reader of a form record asks this first.
bool isStoredForm(FormRef ref, int formRecords);

class RecordStore {
 public:
  RecordStore(const Drives& drives, SharedSettings& settings);

  const Drives& drives() const { return drives_; }
  char drive() const { return settings_.dataDriveLetter(); }
  // The Employer Count of the settings: the live records of the Employer File.
  int employerCount() const { return settings_.employerCount; }

  // Opening sequence steps, in order (the caller runs them under the opening
  // handler, which decides what a failure means).
  void closeAll();
  // Locks the data disk for this process (nothing when it already holds that
  // directory); DiskInUse when another process holds it. A run that only reads
  // (toWrite false) leaves the lock file untouched.
  void lockDisk(bool toWrite = true);
  void releaseDisk() { lock_.release(); }
  // DiskChanged when the data directory is not the one locked.
  void checkDisk() const;
  // Finishes or clears an operation a kill interrupted; JournalPending when the
  // journal is there but cannot be replayed.
  void recover();
  // The name a journal that failed its check was kept under by the last
  // recovery, once; empty when there was none.
  std::string takeKeptJournal() { return std::exchange(keptJournal_, {}); }
  // The count from EMPDAT.90 into the settings; DosError 53 when it is missing.
  void readEmployerCount();
  // Whether EMPDAT.90, as last read, already holds the count in the form written.
  bool countOnDisk() const { return countOnDisk_; }
  // Refused (DosError 57) while an operation is not finished.
  void writeEmployerCount();
  void openRecordFiles();
  // The same for a pass that writes nothing: a record file missing from the disk
  // is not created but left closed, and holds no records.
  void openRecordFilesToRead();
  bool isOpen() const { return employers_ != nullptr; }
  bool hasFormFile(int formType) const;

  // After a failure in the middle of an operation: finish or drop it, reopen the
  // files, and take the Employer Count from the disk again, so memory and disk
  // agree. Throws only JournalPending; a disk that cannot be read now (or was
  // changed) is left for the next operation to report.
  void resync();

  RecordFile& employers();
  RecordFile& formFile(int formType);
  // The open Recipient Index File; opened for the given employer record.
  RecordFile& openRecipientIndex(const Record& employer);
  RecordFile* recipientIndex() { return recipients_.get(); }

  Record readEmployer(int n) { return employers().read(n); }
  Record readRecipient(int n);
  int nextFormRecordNumber(int formType);
  // The records the Form File of a Form Type holds.
  int formRecords(int formType) { return nextFormRecordNumber(formType) - 1; }
  // The form record an index record names, or nothing when it names none on the
  // disk (an unknown Form Type, a number outside the Form File).
  std::optional<Record> formRecordOf(const Record& index);
  bool namesStoredForm(const Record& index);

  Transaction begin() {
    return Transaction(drives_, drive(), [this] { checkDisk(); });
  }
  // Puts the Employer Count of the settings into a transaction, so that the count
  // on the disk moves together with the records.
  void stageEmployerCount(Transaction& tx) const;

 private:
  const Drives& drives_;
  SharedSettings& settings_;
  std::unique_ptr<RecordFile> employers_;
  std::array<std::unique_ptr<RecordFile>, kFormTypes> forms_;
  std::unique_ptr<RecordFile> recipients_;
  DriveLock lock_;
  std::string keptJournal_;
  bool countOnDisk_ = false;
};

}  // namespace formsmith

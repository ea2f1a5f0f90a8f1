#pragma once
// The record files of the data drive and the operations on them.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "formgen/store/record_file.h"
#include "formgen/store/transaction.h"
#include "settings/shared_settings.h"

namespace formsmith {

inline constexpr const char* kEmployerCountName = "EMPDAT.90";

// The Recipient Index File of a Recipient File Name as stored (trailing zero bytes
// and blanks removed, ".90" added). Only "ER" and 1-7 digits may name a file: any
// other name read from a disk throws DosError 64 (bad file name).
std::string recipientIndexFileName(std::string_view storedName);
// The Employer Count as EMPDAT.90 holds it: the first number, 0 when there is none
// or it is negative.
int16_t parseEmployerCount(const std::string& text);

class RecordStore {
 public:
  RecordStore(const Drives& drives, SharedSettings& settings);

  const Drives& drives() const { return drives_; }
  char drive() const { return settings_.dataDriveLetter(); }

  // Opening sequence steps, in order (the caller runs them under the opening
  // handler, which decides what a failure means).
  void closeAll();
  // Finishes or clears an operation a kill interrupted.
  void recover();
  // The count from EMPDAT.90 into the settings; DosError 53 when it is missing.
  void readEmployerCount();
  void writeEmployerCount();
  void openRecordFiles();
  bool isOpen() const { return employers_ != nullptr; }

  // After a failure in the middle of an operation: finish or drop it, reopen the
  // files, and take the Employer Count from the disk again, so memory and disk
  // agree. Never throws.
  void resync();

  RecordFile& employers();
  RecordFile& formFile(int formType);
  // The open Recipient Index File; opened for the given employer record.
  RecordFile& openRecipientIndex(const Record& employer);
  RecordFile* recipientIndex() { return recipients_.get(); }

  Record readEmployer(int n) { return employers().read(n); }
  Record readRecipient(int n);
  Record readForm(int formType, int n) { return formFile(formType).read(n); }
  int nextFormRecordNumber(int formType);

  Transaction begin() { return Transaction(drives_, drive()); }
  // Puts the Employer Count of the settings into a transaction, so that the count
  // on the disk moves together with the records.
  void stageEmployerCount(Transaction& tx) const;

 private:
  const Drives& drives_;
  SharedSettings& settings_;
  std::unique_ptr<RecordFile> employers_;
  std::array<std::unique_ptr<RecordFile>, 9> forms_;
  std::unique_ptr<RecordFile> recipients_;
};

}  // namespace formsmith

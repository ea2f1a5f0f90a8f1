/*
 * Opens, locks and recovers the record files of the data drive, and carries the Employer Count
 * between the settings and its text file. Opening fills employers_ and forms_; employers() and
 * formFile() throw while the file they are asked for is closed. An index record leads to a form
 * record through formRefOf and isStoredForm, so its number is checked before it is used to read.
 */
#include "formgen/store/record_store.h"

#include <cstdlib>

#include "formgen/store/catalogue.h"
#include "formgen/store/file_names.h"

namespace formsmith {

int16_t parseEmployerCount(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
  const char* start = text.c_str() + i;
  char* end = nullptr;
  long v = std::strtol(start, &end, 10);
  // No digits leaves end at start. A number too long for a long comes back from strtol as its
  // largest value, so the cap below covers it too: 40000 gives 32767.
  if (end == start || v < 0) return 0;
  return static_cast<int16_t>(v > kHighest16Bit ? kHighest16Bit : v);
}

std::string employerCountText(int count) { return printedNumber(count) + "\r\n"; }

RecordStore::RecordStore(const Drives& drives, SharedSettings& settings) : drives_(drives), settings_(settings) {}

void RecordStore::closeAll() {
  employers_.reset();
  for (auto& f : forms_) f.reset();
  recipients_.reset();
}

void RecordStore::lockDisk(bool toWrite) {
  if (lock_.held() && lock_.sameDirectory(drives_, drive())) return;
  if (!lock_.acquire(drives_, drive(), toWrite)) {
    throw DiskInUse(drives_.shownDirectory(drive()));
  }
}

void RecordStore::checkDisk() const {
  // Without a lock there is no directory to compare with, and the check passes.
  if (lock_.held() && !lock_.sameDirectory(drives_, drive())) throw DiskChanged();
}

namespace {
bool journalThere(const Drives& d, char drive) {
  try {
    return dosfs::exists(d, drive, kJournalName);
  } catch (const DosError&) {
    // A disk that cannot be asked counts as having no journal, so recover passes on the error it
    // first met instead of JournalPending.
    return false;
  }
}
}  // namespace

void RecordStore::recover() {
  std::string kept;
  try {
    // Stray temporary files are looked for when no lock is held, since nothing then tells how the
    // last run ended, or when the lock's previous holder may have crashed.
    recoverJournal(drives_, drive(), &kept, !lock_.held() || lock_.previousHolderMayHaveCrashed());
  } catch (const DosError& e) {
    if (journalThere(drives_, drive())) throw JournalPending(e.number);
    throw;
  }
  if (!kept.empty()) keptJournal_ = kept;
}

void RecordStore::readEmployerCount() {
  // Cleared first, so a read that throws does not leave an earlier true standing.
  countOnDisk_ = false;
  const std::string text = dosfs::readAll(drives_, drive(), kEmployerCountName);
  settings_.employerCount = parseEmployerCount(text);
  // The whole text is compared, not the number: a file that parses to the right count but is
  // written differently gives false.
  countOnDisk_ = text == employerCountText(settings_.employerCount);
}

void RecordStore::writeEmployerCount() {
  countOnDisk_ = false;
  checkDisk();
  // A waiting journal may hold a count text of its own, and its replay would put that over the one
  // written here.
  if (journalThere(drives_, drive())) throw DosError(dos::kDeviceIoError, "an earlier operation is not finished");
  dosfs::replace(drives_, drive(), kEmployerCountName, employerCountText(settings_.employerCount));
  countOnDisk_ = true;
}

void RecordStore::stageEmployerCount(Transaction& tx) const {
  tx.replaceText(kEmployerCountName, employerCountText(settings_.employerCount));
}

void RecordStore::openRecordFiles() {
  closeAll();
  employers_ =
      std::make_unique<RecordFile>(drives_, drive(), std::string(kEmployerLayout.fileName), kEmployerLayout.length);
  for (int t = 1; t <= kFormTypes; ++t) {
    const RecordLayout& l = formLayout(t);
    forms_[t - 1] = std::make_unique<RecordFile>(drives_, drive(), std::string(l.fileName), l.length);
  }
}

void RecordStore::openRecordFilesToRead() {
  closeAll();
  const auto open = [this](std::string_view name, int length) {
    return RecordFile::openExisting(drives_, drive(), std::string(name), length);
  };
  employers_ = open(kEmployerLayout.fileName, kEmployerLayout.length);
  for (int t = 1; t <= kFormTypes; ++t) forms_[t - 1] = open(formLayout(t).fileName, formLayout(t).length);
}

bool RecordStore::hasFormFile(int formType) const { return isFormType(formType) && forms_[formType - 1] != nullptr; }

void RecordStore::resync() {
  try {
    checkDisk();
    // Taken now because openRecordFiles closes the Recipient Index File too.
    std::string recipientName = recipients_ ? recipients_->name() : "";
    // Recovery comes before opening, as a replay can rename a rebuilt file over a record file, and
    // before the count is read, as it can replace that text.
    recover();
    openRecordFiles();
    if (!recipientName.empty())
      recipients_ = std::make_unique<RecordFile>(drives_, drive(), recipientName, kRecipientLayout.length);
    readEmployerCount();
  } catch (const JournalPending&) {
    // Has to stand before the catch-all, which would swallow it.
    throw;
  } catch (...) {
    // The disk is not usable now; the next operation reports that itself.
  }
}

RecordFile& RecordStore::employers() {
  if (!employers_) throw DosError(dos::kDiskNotReady, "record files not open");
  return *employers_;
}

RecordFile& RecordStore::formFile(int formType) {
  if (!isFormType(formType)) throw DosError(dos::kBadFileName, "Form Type");
  if (!forms_[formType - 1]) throw DosError(dos::kDiskNotReady, "record files not open");
  return *forms_[formType - 1];
}

RecordFile& RecordStore::openRecipientIndex(const Record& employer) {
  // Closed first: if the new file fails to open, readRecipient throws instead of reading the
  // previous employer's recipients.
  recipients_.reset();
  std::string name = recipientIndexFileName(employer.text(employer::kRecipientFileName));
  recipients_ = std::make_unique<RecordFile>(drives_, drive(), name, kRecipientLayout.length);
  return *recipients_;
}

Record RecordStore::readRecipient(int n) {
  if (!recipients_) throw DosError(dos::kFileNotFound, "no Recipient Index File open");
  return recipients_->read(n);
}

int RecordStore::nextFormRecordNumber(int formType) {
  RecordFile& f = formFile(formType);
  // The division drops a last record cut short, so the next record is written over it: 1250 bytes
  // of 500-byte records give number 3, at byte 1000.
  return static_cast<int>(f.byteLength() / f.recordLength()) + 1;
}

FormRef formRefOf(std::string_view indexBytes) { return IndexView(indexBytes).formRef(); }

bool isStoredForm(FormRef ref, int formRecords) {
  return isFormType(ref.formType) && ref.number >= 1 && ref.number <= formRecords;
}

bool RecordStore::namesStoredForm(const Record& index) {
  const FormRef ref = formRefOf(index.bytes());
  // The type is tested before formRecords is called, because formFile throws on an unknown one and
  // a damaged index record should just give false.
  return isFormType(ref.formType) && isStoredForm(ref, formRecords(ref.formType));
}

std::optional<Record> RecordStore::formRecordOf(const Record& index) {
  if (!namesStoredForm(index)) return std::nullopt;
  const FormRef ref = formRefOf(index.bytes());
  return formFile(ref.formType).read(ref.number);
}

}  // namespace formsmith

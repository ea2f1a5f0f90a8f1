// EMPDAT.90 and the journal.
#include <system_error>

#include "formgen/store/file_names.h"
#include "formgen/store/record_store.h"
#include "formgen/store/transaction.h"
#include "fuzz_support.h"

namespace formsmith::fuzz {

void employerCount(const uint8_t* data, size_t size) {
  const int16_t n = parseEmployerCount(bytesOf(data, size));
  FUZZ_CHECK(n >= 0);
  // What the program writes back reads as the same count.
  FUZZ_CHECK(parseEmployerCount(printedNumber(n) + "\r\n") == n);
}

namespace {

// No record file is longer than 32,767 records of the longest record (W-2).
constexpr uintmax_t kLongestFile = 32767u * 252u;

}  // namespace

void journal(const uint8_t* data, size_t size) {
  static Scratch scratch;
  scratch.clear();
  if (size == 0) return;
  const uint8_t flags = data[0];
  std::string journal = bytesOf(data + 1, size - 1);
  if ((flags & 1) && journal.size() >= 8) {
    const uint64_t sum = journalChecksum(std::string_view(journal).substr(0, journal.size() - 8));
    for (int i = 0; i < 8; ++i) journal[journal.size() - 8 + i] = static_cast<char>((sum >> (8 * i)) & 0xFF);
  }
  scratch.write(kJournalName, journal);
  // Something for the entries to write over, and a rebuilt file to rename into place.
  scratch.write(std::string(kEmployerLayout.fileName), std::string(static_cast<size_t>(kEmployerLayout.length), ' '));
  if (flags & 2)
    scratch.write(std::string(formLayout(1).fileName) + ".NEW",
                  std::string(static_cast<size_t>(formLayout(1).length), 'N'));
  Drives drives;
  drives.map('C', scratch.path());
  try {
    recoverJournal(drives, 'C');
  } catch (const DosError&) {
    // Reported to the operator by the opening handler.
  }
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(scratch.path(), ec)) {
    const std::string name = entry.path().filename().string();
    FUZZ_CHECK(isDataDiskName(name));
    if (entry.is_regular_file(ec)) FUZZ_CHECK(entry.file_size(ec) <= kLongestFile);
  }
}

}  // namespace formsmith::fuzz

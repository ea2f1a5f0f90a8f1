/*
 * Builds and recognises the names of the store's files. A stored Recipient File Name is trimmed
 * and checked before it yields a number or a file name on disk. The journal and store checks
 * compare whole names, case included, against the names the program uses.
 */
#include "formgen/store/file_names.h"

#include <algorithm>
#include <cctype>

#include "formgen/store/record_layouts.h"
#include "platform/dos_error.h"

namespace formsmith {

namespace {

constexpr std::string_view kRecipientFilePrefix = "ER";
constexpr std::string_view kRecordFileEnding = ".90";
// With the two-letter prefix this makes 9 characters, the width of the employer record's
// recipient_file_name field.
constexpr size_t kMostDigits = 7;

// "ER" and 1-7 digits.
bool isRecipientFileName(std::string_view name) {
  if (!name.starts_with(kRecipientFilePrefix)) return false;
  const std::string_view digits = name.substr(kRecipientFilePrefix.size());
  return !digits.empty() && digits.size() <= kMostDigits &&
         std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

std::string recipientFileName(long number) { return std::string(kRecipientFilePrefix) + std::to_string(number); }

std::optional<long> recipientFileNumber(std::string_view storedName) {
  const std::string_view name = trimmedField(storedName);
  if (!isRecipientFileName(name)) return std::nullopt;
  const std::string_view digits = name.substr(kRecipientFilePrefix.size());
  // std::to_string writes no leading zeros, so "ER007" can't be a name made here and must not
  // count as number 7. Seven digits at most also keep std::stol within range.
  if (digits.size() > 1 && digits[0] == '0') return std::nullopt;
  return std::stol(std::string(digits));
}

std::string recipientIndexFileName(std::string_view storedName) {
  const std::string_view name = trimmedField(storedName);
  if (!isRecipientFileName(name)) throw DosError(dos::kBadFileName, "bad Recipient File Name");
  return std::string(name) + std::string(kRecordFileEnding);
}

std::string keptJournalName(int n) {
  if (n == 0) return kBadJournalName;
  std::string name = kBadJournalName;
  // Replaces the last character with one digit, so n must stay within 1 to 9 here.
  name.back() = static_cast<char>('0' + n);
  return name;
}

bool isJournalName(std::string_view name) {
  if (name == kJournalName) return true;
  for (int n = 0; n < kKeptJournalNames; ++n)
    if (name == keptJournalName(n)) return true;
  return false;
}

bool isStoreFileName(std::string_view name) {
  if (name == kEmployerCountName || name == kEmployerLayout.fileName) return true;
  for (int t = 1; t <= kFormTypes; ++t)
    if (name == formLayout(t).fileName) return true;
  // The ending is tested first, so the subtraction can't wrap around on a name shorter than it.
  return name.ends_with(kRecordFileEnding) &&
         isRecipientFileName(name.substr(0, name.size() - kRecordFileEnding.size()));
}

}  // namespace formsmith

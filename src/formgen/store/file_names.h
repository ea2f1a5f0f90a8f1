#pragma once
// The names of the files on a data disk: the fixed ones from the catalogue,
// the Recipient Index Files named by "ER" and a number, and the journal's.
// Every name the store makes or accepts is made or checked here.
#include <optional>
#include <string>
#include <string_view>

namespace formsmith {

inline constexpr const char* kEmployerCountName = "EMPDAT.90";
inline constexpr const char* kJournalName = "FORMSMTH.JNL";
// Where a journal that fails its check is kept: the first of FORMSMTH.BAD and
// FORMSMTH.BA1 .. BA9 that is free, the last when none is.
inline constexpr const char* kBadJournalName = "FORMSMTH.BAD";
inline constexpr int kKeptJournalNames = 10;
// Name n of those, from 0.
std::string keptJournalName(int n);
// The journal, or a name one that failed its check may be kept under.
bool isJournalName(std::string_view name);

// The Recipient File Name numbered n: "ER" and the digits of n.
std::string recipientFileName(long number);
// The number of a Recipient File Name as recipientFileName makes it ("ER" and 1-7
// digits without a leading zero, trailing zero bytes and blanks removed);
// nothing for any other name.
std::optional<long> recipientFileNumber(std::string_view storedName);
// The Recipient Index File of a Recipient File Name as stored (trailing zero bytes
// and blanks removed, ".90" added). Only "ER" and 1-7 digits may name a file: any
// other name read from a disk throws DosError 64 (bad file name).
std::string recipientIndexFileName(std::string_view storedName);
// Whether a name is one the record store writes: EMPDAT.90, the Employer File,
// a Form File or a Recipient Index File (a journal naming anything else is not
// ours and is not obeyed).
bool isStoreFileName(std::string_view name);

}  // namespace formsmith

#pragma once
// The names of the record files on a data disk: the fixed ones from the
// catalogue, and the Recipient Index Files named by "ER" and a number. Every
// name the store makes or accepts is made or checked here.
#include <optional>
#include <string>
#include <string_view>

namespace formsmith {

inline constexpr const char* kEmployerCountName = "EMPDAT.90";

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

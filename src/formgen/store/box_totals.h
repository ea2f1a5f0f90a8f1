#pragma once
// The Box Totals: 25 sums indexed like the Entry Buffer, kept in whole cents so
// that a printed total is exactly the sum of the printed amounts.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace formsmith {

class BoxTotals {
 public:
  static constexpr int kEntries = 25;

  // Entries 1..25 back to 0.
  void clear() { cents_.fill(0); }
  // Adds the leading number of a stored amount text, rounded to the cent.
  void add(int entry, std::string_view amountText);
  void addCents(int entry, int64_t cents) { cents_[static_cast<size_t>(checked(entry))] += cents; }
  int64_t cents(int entry) const { return cents_[static_cast<size_t>(checked(entry))]; }
  bool isZero(int entry) const { return cents(entry) == 0; }

 private:
  static int checked(int entry) {
    if (entry < 1 || entry > kEntries) outOfRange();
    return entry;
  }
  [[noreturn]] static void outOfRange();
  std::array<int64_t, kEntries + 1> cents_{};
};

// The leading number of an amount text in whole cents. The common stored form
// (blanks, an optional minus, digits, a point and two decimals, blanks) is read
// exactly in one pass, here, since a Form Run reads a dozen a form; anything else
// through the one number reading.
int64_t otherAmountCents(std::string_view amountText);
inline int64_t amountCents(std::string_view amountText) {
  const char* p = amountText.data();
  const char* const end = p + amountText.size();
  if constexpr (std::endian::native == std::endian::little) {
    // Leading blanks eight at a time.
    for (uint64_t word; end - p >= 8; p += 8) {
      std::memcpy(&word, p, 8);
      if ((word ^= 0x2020202020202020ULL) != 0) {
        p += std::countr_zero(word) / 8;
        break;
      }
    }
  }
  while (p != end && *p == ' ') ++p;
  if (p == end) return 0;  // an empty box
  const bool negative = *p == '-';
  if (negative) ++p;
  const char* const most = end - p > 15 ? p + 15 : end;
  int64_t cents = 0;
  unsigned digit;
  while (p != most && (digit = static_cast<unsigned>(*p) - '0') < 10) {
    cents = cents * 10 + digit;
    ++p;
  }
  unsigned tenths, hundredths;
  if (end - p >= 3 && p[0] == '.' && (tenths = static_cast<unsigned>(p[1]) - '0') < 10 &&
      (hundredths = static_cast<unsigned>(p[2]) - '0') < 10) {
    const char* rest = p + 3;
    while (rest != end && *rest == ' ') ++rest;
    if (rest == end) {
      cents = cents * 100 + tenths * 10 + hundredths;
      return negative ? -cents : cents;
    }
  }
  return otherAmountCents(amountText);
}

// The shortest decimal text of a sum completed to two decimals: 1234.5 is
// "1234.50", 1234 "1234.00", 0.5 ".50" (no digit before the point below 1). A
// negative sum keeps its "-" in front.
std::string totalText(int64_t cents);

}  // namespace formsmith

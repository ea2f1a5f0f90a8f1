#pragma once
// The Box Totals: 25 sums indexed like the Entry Buffer, kept in whole cents so
// that a printed total is exactly the sum of the printed amounts.
#include <array>
#include <cstdint>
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
  // An entry outside 1..25 is a DosError kSubscriptOutOfRange, never a write
  // past the sums.
  static int checked(int entry) {
    if (entry < 1 || entry > kEntries) outOfRange(entry);
    return entry;
  }
  [[noreturn]] static void outOfRange(int entry);
  std::array<int64_t, kEntries + 1> cents_{};
};

// The leading number of an amount text in whole cents, rounded to the cent as
// the one number reading rounds it. The stored form (blanks, an optional minus,
// digits, a point and two decimals, blanks) is read exactly, digit by digit.
int64_t amountCents(std::string_view amountText);

// The shortest decimal text of a sum completed to two decimals: 1234.5 is
// "1234.50", 1234 "1234.00", 0.5 ".50" (no digit before the point below 1). A
// negative sum keeps its "-" in front.
std::string totalText(int64_t cents);

}  // namespace formsmith

#pragma once
// The check of a data disk before printing: what would get an employer's forms
// rejected or looks wrong, employer by employer, and the counts and amounts each
// employer's W-3 and 1096 will show. It reads the records and writes nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formgen/store/record_store.h"

namespace formsmith {

enum class Severity { kWarning, kError };

// Whom a group of findings is about: an employer, or (number 0) the data disk.
struct EmployerId {
  int number = 0;               // the record in EPLR.90
  std::string name, federalId;  // trimmed, in UTF-8
};

struct Finding {
  Severity severity = Severity::kError;
  int recipient = 0;          // the record in the Recipient Index File; 0 for the employer record
  std::string recipientName;  // first and last name
  int formType = 0;           // as the index record holds it; 0 for the employer record
  std::string_view field;     // the field's column name in the exchange files; empty for none
  std::string value;          // the field's value: a text trimmed, in UTF-8; an amount as 1234.50
  std::string what;           // what is wrong, in plain words
};

// What one transmittal will show: the W-3 for Form Type 1 or 2, the 1096 for 3..9.
struct TransmittalTotals {
  struct Box {
    int entry;  // of the Box Totals
    std::string_view field, label;
    int64_t cents;
  };
  int formType = 0;
  int statements = 0;
  std::vector<Box> boxes;  // the amounts the form prints, in its order
};

// Receives the results in order: a group, its findings, its totals, the next group.
class CheckReport {
 public:
  virtual ~CheckReport() = default;
  virtual void group(const EmployerId& who) = 0;
  virtual void finding(const Finding& f) = 0;
  virtual void totals(const TransmittalTotals& t) = 0;
};

struct CheckSummary {
  int employers = 0, recipients = 0, errors = 0, warnings = 0;
};

// Checks employers 1..employerCount, or employer `only` alone when it is not 0, of
// a store opened to read (RecordStore::openRecordFilesToRead). The data disk's
// own findings come first, in a group of number 0, when there are any.
CheckSummary checkDisk(RecordStore& store, int employerCount, int only, CheckReport& report);

// A Form Type as the report names it: "W-2", "1099-MISC", or "Form Type 12".
std::string formLabel(int formType);
// Whole cents as dollars and cents: "1234.50", "0.50", "-3.00".
std::string dollars(int64_t cents);

}  // namespace formsmith

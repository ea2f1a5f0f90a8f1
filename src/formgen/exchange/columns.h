#pragma once
// The columns of the exchange files: employers.csv, and recipients-<FORM>.csv per
// Form Type. Each column names the record field it carries by entry number.
#include <string>
#include <string_view>
#include <vector>

#include "formgen/store/field_tables.h"

namespace formsmith {

inline constexpr std::string_view kEmployersFileName = "employers.csv";
// recipients-<FORM>.csv
inline constexpr std::string_view kRecipientsFilePrefix = "recipients-";
inline constexpr std::string_view kExchangeFileEnding = ".csv";

enum class ColumnSource {
  kEmployer,   // a field of the employer record
  kRecipient,  // an Entry Buffer element: 1-5 the index fields, 6 on the form's
};

struct Column {
  std::string name;
  ColumnSource source;
  int entry;
  bool amount;
  int length;  // the most characters a value may have, as typing leaves them

  // Whether the column carries this field: one of the employer record's, or
  // of the recipient's edit buffer (its index fields and its form's).
  constexpr bool carries(ColumnSource s, const Field& f) const { return source == s && entry == f.entry; }
};

// The trimmed Form Name, as it appears in a file name: "W-2", "1099-MISC".
std::string formTag(int formType);
std::string recipientsFileName(int formType);

// employers.csv: the employer fields the screen edits, in record order.
const std::vector<Column>& employerColumns();
// recipients-<FORM>.csv: the employer's name and Federal identification number,
// then the Entry Buffer elements 1 .. Field Count.
const std::vector<Column>& recipientColumns(int formType);
// How many leading columns of recipientColumns name the employer.
inline constexpr int kEmployerKeyColumns = 2;

std::vector<std::string> headerOf(const std::vector<Column>& columns);
// The place among the columns of the one that carries the field; columns.size()
// when none does.
size_t columnOf(const std::vector<Column>& columns, ColumnSource source, const Field& f);

}  // namespace formsmith

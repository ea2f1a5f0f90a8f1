/*
 * Builds the column lists of the exchange files from the field tables, so that names, entry
 * numbers and greatest lengths follow the record layouts. Each list is built on first use and
 * shared from then on, and callers get a reference to it. columnOf finds a field's place in a
 * list, and headerOf takes out the names.
 */
#include "formgen/exchange/columns.h"

#include <algorithm>
#include <array>

#include "formgen/store/catalogue.h"
#include "formgen/store/record_layouts.h"

namespace formsmith {

namespace {

// A text typed into fewer columns than its field holds fills only those; one
// typed into more is cut to the field.
int typedLength(const Field& f) { return f.isAmount() ? f.length : std::min(f.length, f.width); }

Column employerColumn(std::string name, const Field& f) {
  return {std::move(name), ColumnSource::kEmployer, f.entry, f.isAmount(), typedLength(f)};
}

}  // namespace

std::string formTag(int formType) {
  std::string_view name = formInfo(formType).name;
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return std::string(name);
}

std::string recipientsFileName(int formType) {
  return std::string(kRecipientsFilePrefix) + formTag(formType) + std::string(kExchangeFileEnding);
}

const std::vector<Column>& employerColumns() {
  static const std::vector<Column> columns = [] {
    std::vector<Column> c;
    // Fields not on the screen get no column, so a place in this list need not follow from the
    // entry number; columnOf finds it.
    for (const Field& f : kEmployerLayout.fields)
      if (f.onScreen()) c.push_back(employerColumn(std::string(f.name), f));
    return c;
  }();
  return columns;
}

const std::vector<Column>& recipientColumns(int formType) {
  static const std::array<std::vector<Column>, kFormTypes> all = [] {
    std::array<std::vector<Column>, kFormTypes> a;
    for (int t = 1; t <= kFormTypes; ++t) {
      std::vector<Column>& c = a[t - 1];
      // These two must stay in front and agree with kEmployerKeyColumns. Entry 1 of the recipient
      // then stands at place 2, entry 2 at place 3.
      for (const Field& key : {employer::kName, employer::kFedId})
        c.push_back(employerColumn("employer_" + std::string(key.name), key));
      const FormInfo& info = formInfo(t);
      for (int entry = 1; entry <= info.fieldCount; ++entry) {
        const Field& f = info.field(entry);
        c.push_back({std::string(f.name), ColumnSource::kRecipient, entry, f.isAmount(), typedLength(f)});
      }
    }
    return a;
  }();
  // A Form Type outside 1..kFormTypes throws std::out_of_range; 0 becomes a huge subscript and is
  // caught as well.
  return all.at(static_cast<size_t>(formType - 1));
}

// The source is compared along with the entry number, since employer and recipient entries are
// numbered separately and may coincide.
size_t columnOf(const std::vector<Column>& columns, ColumnSource source, const Field& f) {
  return static_cast<size_t>(
      std::find_if(columns.begin(), columns.end(), [&](const Column& c) { return c.carries(source, f); }) -
      columns.begin());
}

std::vector<std::string> headerOf(const std::vector<Column>& columns) {
  std::vector<std::string> h;
  for (const Column& c : columns) h.push_back(c.name);
  return h;
}

}  // namespace formsmith

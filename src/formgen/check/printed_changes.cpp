#include "formgen/check/printed_changes.h"

#include <algorithm>

#include "formgen/store/box_totals.h"
#include "formgen/store/catalogue.h"
#include "platform/cp437.h"

namespace formsmith {

namespace {

// A value as the report shows it: a text trimmed, in UTF-8, "(blank)" for none;
// an amount as 1234.50.
std::string valueOf(const Field& f, std::string_view stored) {
  if (f.isAmount()) return dollars(amountCents(stored));
  std::string text = cp437::toUtf8(trimField(stored));
  return text.empty() ? "(blank)" : text;
}

std::string nameOf(std::string_view index) {
  std::string name = cp437::toUtf8(trimField(fieldBytes(index, recipient::kFirstName)));
  const std::string last = cp437::toUtf8(trimField(fieldBytes(index, recipient::kLastName)));
  return name + (name.empty() || last.empty() ? "" : " ") + last;
}

}  // namespace

std::vector<Finding> printedChanges(const PrintedForms& printed, FormReaders& forms, std::string_view employerRecord,
                                    const RecordFile& index, int recipientCount) {
  std::vector<Finding> findings;
  const std::vector<int> candidates = printed.formsOfEmployer(employerRecord);
  if (candidates.empty()) return findings;
  const CurrentRecipients recipients(index, recipientCount);
  const std::vector<CurrentRecipient>& current = recipients.list();
  const int count = static_cast<int>(current.size());
  const std::vector<int> places = printed.match(candidates, current);
  for (int r = 0; r < count; ++r) {
    const int place = places[static_cast<size_t>(r)];
    if (place < 0) continue;
    const CurrentRecipient& c = current[static_cast<size_t>(r)];
    const std::optional<std::string_view> form = forms.form(formRefOf(c.index));
    if (!form) continue;  // the check reports the missing form record itself
    const PrintedForm& was = printed.forms()[static_cast<size_t>(place)];
    for (const Field* f : changedFields(c.formType, was, c.index, *form)) {
      const std::string before = valueOf(*f, printedBytes(was, *f));
      const std::string now = valueOf(*f, fieldBytes(f->entry <= kIndexEntries ? c.index : *form, *f));
      findings.push_back({Severity::kWarning, r + 1, nameOf(c.index), c.formType, f->name, now,
                          "changed since its form was printed on " + printed.jobOf(was).when.substr(0, 10) + ": " +
                              std::string(f->name) + " " + before + " → " + now + "; a corrected form is due"});
    }
  }
  return findings;
}

}  // namespace formsmith

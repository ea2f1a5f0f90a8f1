/*
 * Compares the values last printed on an employer's forms with the record bytes now on the disk
 * and makes a warning of each difference. WentOut::read gathers the printed forms, the history and
 * the employer keys, and printedChanges then uses them for one employer at a time. There each
 * recipient is first matched to a printed form. A matched one gives a warning for each changed
 * field; an unmatched one gives a warning only when the history shows that the W-3 or 1096 of its
 * Form Type went out.
 */
#include "formgen/check/printed_changes.h"

#include <algorithm>
#include <array>

#include "formgen/store/box_totals.h"
#include "formgen/store/catalogue.h"
#include "platform/cp437.h"

namespace formsmith {

namespace {

// A value as the report shows it: a text trimmed, in UTF-8, "(blank)" for none;
// an amount as 1234.50.
std::string valueOf(const Field& f, std::string_view stored) {
  // Both sides of a comparison pass through here, so the value printed and the value now appear in
  // the same format.
  if (f.isAmount()) return dollars(amountCents(stored));
  std::string text = cp437::toUtf8(trimField(stored));
  return text.empty() ? "(blank)" : text;
}

std::string nameOf(std::string_view index) {
  std::string name = cp437::toUtf8(trimField(fieldBytes(index, recipient::kFirstName)));
  const std::string last = cp437::toUtf8(trimField(fieldBytes(index, recipient::kLastName)));
  // The space goes in only between two names that are both there: "Ann" with a blank last name
  // gives "Ann", without a space behind it.
  return name + (name.empty() || last.empty() ? "" : " ") + last;
}

// A W-3 or 1096 the history says went out whole on stationery, the last for
// each Form Type: its entry, or null.
using TransmittalsOut = std::array<const HistoryEntry*, kFormTypes + 1>;

// An employer of the history is the one of its federal ID; one without an ID
// by its name.
TransmittalsOut transmittalsOut(const WentOut& wentOut, int employer) {
  // All slots start as null, and a later entry overwrites an earlier one in the loop. The pointers
  // lead into wentOut.history, which must stay unchanged while they are used.
  TransmittalsOut out{};
  for (const HistoryEntry& e : wentOut.history) {
    if ((e.job != "W-3" && e.job != "1096") || e.preview || e.ending != JobEnding::kComplete || e.forms == 0) continue;
    if (employerNow({e.federalId, e.employerName}, wentOut.employersText) != employer) continue;
    // The spaces at both ends make the search below match whole labels: " W-2 " is found in " W-2
    // ALL " but not in " W-2X ".
    const std::string forms = " " + e.form + " " + e.selection + " ";
    for (int t = 1; t <= kFormTypes; ++t)
      if (forms.find(" " + formLabel(t) + " ") != std::string::npos) out[static_cast<size_t>(t)] = &e;
  }
  return out;
}

}  // namespace

WentOut WentOut::read(RecordStore& store, int employerCount) {
  WentOut w{PrintedForms::read(store.drives(), store.drive()), {}, {}, {}};
  try {
    w.history = readHistory(store.drives(), store.drive()).entries;
  } catch (const DosError&) {}  // a history that cannot be read tells nothing
  // The keys serve only to tell whose a printed form or history entry is, so with neither on the
  // disk the employer records are not read.
  if (!w.empty()) {
    w.employers = employerKeysNow(store, employerCount);
    w.employersText = employerKeysNow(store, employerCount, true);
  }
  return w;
}

std::vector<Finding> printedChanges(const WentOut& wentOut, FormReaders& forms, int employer, const RecordFile& index,
                                    int recipientCount) {
  std::vector<Finding> findings;
  const PrintedForms& printed = wentOut.forms;
  // Printed forms are matched by the employer keys as stored, history entries by the keys in the
  // history's own writing; the two lists cannot stand in for each other.
  const std::vector<int> candidates = printed.formsOfEmployer(employer, wentOut.employers);
  const TransmittalsOut transmittals = transmittalsOut(wentOut, employer);
  const bool anyTransmittal =
      std::any_of(transmittals.begin(), transmittals.end(), [](const HistoryEntry* e) { return e != nullptr; });
  // With no printed form and no transmittal no finding is possible, so the recipients need not be
  // gone through.
  if (candidates.empty() && !anyTransmittal) return findings;
  const CurrentRecipients recipients(index, recipientCount);
  const std::vector<CurrentRecipient>& current = recipients.list();
  const int count = static_cast<int>(current.size());
  const std::vector<int> places = printed.match(candidates, current);
  // The subscript r is shared by current and places and counts from 0. Findings carry r + 1,
  // because recipient 0 in a finding means the employer record.
  for (int r = 0; r < count; ++r) {
    const int place = places[static_cast<size_t>(r)];
    const CurrentRecipient& c = current[static_cast<size_t>(r)];
    const std::optional<std::string_view> form = forms.form(formRefOf(c.index));
    if (!form) continue;  // the check reports the missing form record itself
    if (place < 0) {
      if (const HistoryEntry* t = transmittals[static_cast<size_t>(c.formType)])
        findings.push_back({Severity::kWarning, r + 1, nameOf(c.index), c.formType, "", "",
                            "the " + t->job + " for the " + formLabel(c.formType) + " was printed on " +
                                t->when.substr(0, 10) + ", but this recipient's form never was"});
      continue;
    }
    const PrintedForm& was = printed.forms()[static_cast<size_t>(place)];
    for (const Field* f : changedFields(c.formType, was, c.index, *form)) {
      const std::string before = valueOf(*f, printedBytes(was, *f));
      // Entries up to kIndexEntries lie in the index record and the later ones in the form record,
      // so the entry number decides which bytes are read.
      const std::string now = valueOf(*f, fieldBytes(f->entry <= kIndexEntries ? c.index : *form, *f));
      findings.push_back({Severity::kWarning, r + 1, nameOf(c.index), c.formType, f->name, now,
                          "changed since its form was printed on " + printed.jobOf(was).when.substr(0, 10) + ": " +
                              std::string(f->name) + " " + before + " → " + now + "; a corrected form is due"});
    }
  }
  return findings;
}

}  // namespace formsmith

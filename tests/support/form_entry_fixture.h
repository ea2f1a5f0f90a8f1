#pragma once
// The form entry screen run on its own, with the selection state the employer or
// recipient screen hands over, and records written straight to the files.
#include <optional>
#include <string>
#include <vector>

#include "formgen/manage/form_entry_screen.h"
#include "formgen/state/session.h"
#include "formgen/store/catalogue.h"
#include "support/formgen_harness.h"

namespace formsmith::testing {

// A form record of blanks with some fields set at their offsets.
inline Record formRecord(int formType, std::initializer_list<std::pair<int, std::string>> fields) {
  Record r(std::string(static_cast<size_t>(formLayout(formType).length), ' '));
  for (const auto& [offset, text] : fields) r.bytes().replace(static_cast<size_t>(offset), text.size(), text);
  return r;
}

// A W-2 form record with these wages (offset 38, right-aligned) and the
// record's end marker.
inline Record w2(const std::string& wages) {
  return formRecord(1, {{38, std::string(10 - wages.size(), ' ') + wages}, {170, "@@"}});
}

// Employer 1 "ACME WIDGETS INTERNATIONAL" with file ER1.90 holding these index
// records, and the Form Files holding these records.
inline void writeAcme(Harness& h, const std::vector<Record>& recipients,
                      const std::vector<std::pair<int, Record>>& forms = {}) {
  h.writeEmployers({employerRecord("ACME WIDGETS INTERNATIONAL", "ER1", static_cast<int>(recipients.size()))});
  std::string idx;
  for (const Record& r : recipients) idx += r.bytes();
  h.dir.write("ER1.90", idx);
  std::string bytes[10];
  for (const auto& [t, r] : forms) bytes[t] += r.bytes();
  for (int t = 1; t <= kFormTypes; ++t)
    if (!bytes[t].empty()) h.dir.write(std::string(formLayout(t).fileName), bytes[t]);
}

// Types one value per Entry Buffer element from the first, each followed by
// Enter unless it fills its field (the editor then moves on by itself).
inline void typeElements(Harness& h, int formType, const std::vector<std::string>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    h.type(values[i]);
    if (static_cast<int>(values[i].size()) < formInfo(formType).field(static_cast<int>(i) + 1).length)
      h.keys({keys::kEnter});
  }
}

// The state the calling screens leave, built over the harness's drive.
struct EntryRun {
  Harness& h;
  Session session;

  EntryRun(Harness& harness, int currentRecipient, int formType)
      : h(harness), session(harness.machine.of(harness.hc.console, harness.drives), harness.settings) {
    session.store.recover();
    session.store.readEmployerCount();
    session.store.openRecordFiles();
    session.selection.employers.select(1);
    session.refreshEmployer();
    session.store.openRecipientIndex(session.employer.record);
    session.selection.takeRecipientCount(session.employer.record);
    session.selection.recipients.select(currentRecipient);
    session.selection.selectedFormType = formType;
  }

  // The screen's answer, or nothing when the script ran out first.
  std::optional<Next> newMode() {
    session.lastCommandKey = keys::kF1;
    try {
      return formEntryNewMode(session);
    } catch (const EndOfRun&) {
      return std::nullopt;
    }
  }
  std::optional<Next> editMode() {
    session.lastCommandKey = keys::kF2;
    try {
      return formEntryEditMode(session);
    } catch (const EndOfRun&) {
      return std::nullopt;
    }
  }
};

// The live recipients' last names as a fresh start of the program reads them,
// and the employer's Recipient Count.
struct DiskRecipients {
  int count = 0;
  std::vector<Record> records;
  std::vector<std::string> lastNames() const {
    std::vector<std::string> v;
    for (const Record& r : records) v.push_back(trimField(r.text(recipient::kLastName)));
    return v;
  }
};

inline DiskRecipients readDiskRecipients(Harness& h) {
  SharedSettings s = h.settings;
  RecordStore store(h.drives, s);
  store.recover();
  store.openRecordFiles();
  Record e = store.readEmployer(1);
  store.openRecipientIndex(e);
  DiskRecipients d;
  d.count = e.integer(employer::kRecipientCount);
  for (int i = 1; i <= d.count; ++i) d.records.push_back(store.readRecipient(i));
  return d;
}

}  // namespace formsmith::testing

#pragma once
// Employers with recipients and their forms written straight to the files, and a
// FORMGEN state with one of them current, as the PRINT menu hands it to a job.
#include <map>
#include <string>
#include <vector>

#include "formgen/store/catalogue.h"
#include "support/formgen_harness.h"
#include "support/print_data.h"

namespace formsmith::testing {

// A recipient whose form holds these entries (print_data.h's formRecord).
inline Recipient payee(const std::string& last, const std::string& first, int formType,
                       const std::map<int, std::string>& values, const std::string& id = "123-45-6789") {
  return {first, last, "", "", id, formType, formRecord(formType, values)};
}

struct EmployerData {
  Record record;
  std::vector<Recipient> recipients;
};

struct TransmittalFixture : PrintFixture {
  // Employer i gets file ER<i>; the form records go to the Form Files in order.
  void write(std::vector<EmployerData> employers, int current = 1) {
    std::string eplr, forms[kFormTypes + 1];
    int formCount[kFormTypes + 1] = {};
    for (size_t i = 0; i < employers.size(); ++i) {
      EmployerData& e = employers[i];
      const std::string file = "ER" + std::to_string(i + 1);
      e.record.setText(employer::kRecipientFileName, file);
      e.record.setInteger(employer::kRecipientCount, static_cast<int16_t>(e.recipients.size()));
      eplr += e.record.bytes();
      std::string index;
      for (const Recipient& r : e.recipients) {
        forms[r.formType] += r.form.bytes();
        Record indexRecord = recipientRecord(r.last, r.first, r.formType, ++formCount[r.formType], r.id);
        indexRecord.setText(recipient::kStreet, r.street);
        indexRecord.setText(recipient::kCityStateZip, r.city);
        index += indexRecord.bytes();
      }
      dir.write(file + ".90", index);
    }
    dir.write("EPLR.90", eplr);
    dir.write("EMPDAT.90", printedNumber(static_cast<long>(employers.size())) + "\r\n");
    for (int t = 1; t <= kFormTypes; ++t) dir.write(std::string(formLayout(t).fileName), forms[t]);
    session->store.readEmployerCount();
    session->store.openRecordFiles();
    session->selection.employers.select(current);
    session->refreshEmployer();
  }

  // Runs a job; false when the key script ran out before it ended.
  template <typename Job>
  bool run(Job job) {
    try {
      job(*session);
      return true;
    } catch (const EndOfRun&) {
      return false;
    }
  }

  std::string employerOnDisk(int n, int offset, int width) {
    return dir.read("EPLR.90").substr(static_cast<size_t>(n - 1) * kEmployerLayout.length + offset, width);
  }
};

// An employer with every field of the transmittals filled.
inline Record fullEmployer(const std::string& name, const std::string& fedId = "12-3456789",
                           const std::string& kind = "5", const std::string& control = "0041") {
  Record r = employerRecord(name, "", 0, fedId);
  r.setText(employer::kCityStateZip, "SPRINGFIELD IL 62701");
  r.setText(employer::kStateId, "IL-5550123");
  r.setText(employer::kEstablishmentNumber, "EST-07");
  r.setText(employer::kKindOfPayer, kind);
  r.setText(employer::kThirdPartyTax, "      150.00");
  r.setText(employer::kControlNumber, control);
  r.setText(employer::kSecondStateId, "");
  return r;
}

}  // namespace formsmith::testing

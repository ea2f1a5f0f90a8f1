#pragma once
// A data disk for the recipient statements: records written straight to the
// files, every field of a recipient's form holding a value of its own.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formgen/store/catalogue.h"
#include "formgen/store/entry_buffer.h"
#include "formgen/store/record_layouts.h"
#include "settings/shared_settings.h"

namespace formsmith::testing {

// The value of entry k of a recipient of Form Type t, told apart from every other
// one on its sheet: amounts t·1000 + k + .25 (a loss in box 6 of the 1099-B),
// texts "T<t>E<k>" cut to their field, except where the field is narrow or a
// marker (the W-2 box 6 and W-2P box 7 markers name their third and second check
// box; any other marker holds a "Y").
inline std::string statementValue(int t, int k) {
  const Field& f = formInfo(t).field(k);
  if (f.isAmount()) {
    std::string a = std::to_string(t * 1000 + k) + ".25";
    if (t == 7 && k == 14) a = "-" + a;
    return std::string(static_cast<size_t>(f.length) - a.size(), ' ') + a;
  }
  switch (k) {
    case 1: return "FIRST" + std::to_string(t);
    case 2: return "LAST" + std::to_string(t);
    case 3: return std::to_string(t) + "0 MAIN ST";
    case 4: return "TOWN" + std::to_string(t) + ", ST 0000" + std::to_string(t);
    case 5: return "12" + std::to_string(t) + "-45-678" + std::to_string(t);
    default: break;
  }
  if (f.width == 1) return t == 1 ? "3" : t == 2 ? "2" : "Y";
  if (f.width == 2) return t == 2 ? "PA" : k == 24 ? "NY" : "NJ";
  if (f.width == 3) return "25";
  if (f.width == 5) return "50";
  std::string text = "T" + std::to_string(t) + "E" + std::to_string(k);
  return text.substr(0, static_cast<size_t>(f.width));
}

struct StatementRecipient {
  int formType;
  std::vector<std::string> values;  // Entry Buffer elements 1 .. Field Count, [0] unused
  int formRecord = 0;               // 0: the next record of its Form File
};

inline StatementRecipient recipientOf(int formType) {
  StatementRecipient r{formType, {""}};
  for (int k = 1; k <= formInfo(formType).fieldCount; ++k) r.values.push_back(statementValue(formType, k));
  return r;
}

struct StatementEmployer {
  std::string name, fileName;
  std::vector<StatementRecipient> recipients;  // in the order of its Recipient Index File
};

class StatementsDisk {
 public:
  explicit StatementsDisk(std::filesystem::path dir) : dir_(std::move(dir)) {}

  // The employers in record order, with EMPDAT.90; the Form Files get the records
  // in the order the recipients come.
  void write(const std::vector<StatementEmployer>& employers) {
    std::string employerBytes, forms[kFormTypes + 1];
    int next[kFormTypes + 1] = {};
    for (const StatementEmployer& e : employers) {
      Record er(kEmployerLayout.length);
      for (const Field& f : kEmployerLayout.fields)
        if (f.encoding != Encoding::kInteger) er.setText(f, "");
      const char* values[] = {"",       "",    "1 ACME WAY", "SPRINGFIELD, IL 62701", "36-1234567",
                              "ST-111", "",    "",           "        0.00",          "",
                              "",       "C-1", "ST-222"};
      for (int entry = 2; entry <= 12; ++entry)
        if (entry != 9 && entry != 10) er.setField(kEmployerLayout, entry, values[entry]);
      er.setText(employer::kName, e.name);
      er.setText(employer::kRecipientFileName, e.fileName);
      er.setInteger(employer::kRecipientCount, static_cast<int16_t>(e.recipients.size()));
      employerBytes += er.bytes();
      std::string index;
      for (const StatementRecipient& r : e.recipients) {
        EntryBuffer b(r.formType);
        for (int k = 1; k <= b.fieldCount(); ++k) b[k] = r.values[static_cast<size_t>(k)];
        const int number = r.formRecord > 0 ? r.formRecord : ++next[r.formType];
        if (r.formRecord == 0) forms[r.formType] += b.newFormRecord().bytes();
        index += b.indexRecord(number).bytes();
      }
      put(e.fileName + ".90", index);
    }
    put("EPLR.90", employerBytes);
    put("EMPDAT.90", printedNumber(static_cast<long>(employers.size())) + "\r\n");
    for (int t = 1; t <= kFormTypes; ++t) put(std::string(formLayout(t).fileName), forms[t]);
  }

 private:
  void put(const std::string& name, const std::string& bytes) { std::ofstream(dir_ / name, std::ios::binary) << bytes; }
  std::filesystem::path dir_;
};

// One employer ACME with one recipient of every Form Type, W-2 first.
inline std::vector<StatementEmployer> everyFormDisk() {
  StatementEmployer acme{"ACME WIDGETS", "ER1", {}};
  for (int t = 1; t <= kFormTypes; ++t) acme.recipients.push_back(recipientOf(t));
  return {acme};
}

}  // namespace formsmith::testing

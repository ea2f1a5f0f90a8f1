#pragma once
// Employers, recipients and form records written to a print fixture's data drive.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "formgen/store/catalogue.h"
#include "support/print_fixture.h"

namespace formsmith::testing {

// An amount right-aligned in its field as the amount editor stores it.
inline std::string amount(const std::string& value, int width) {
  return std::string(static_cast<size_t>(width) - value.size(), ' ') + value;
}

// A form record: every field blank, amounts "0.00" right-aligned, then the values
// given by entry number (amount values are right-aligned to the field).
inline Record formRecord(int formType, const std::map<int, std::string>& values) {
  const RecordLayout& layout = formLayout(formType);
  Record r(std::string(static_cast<size_t>(layout.length), ' '));
  for (const Field& f : layout.fields) {
    if (f.entry == 0) continue;
    const bool isAmount = f.encoding == Encoding::kAmount;
    auto it = values.find(f.entry);
    std::string v = it != values.end() ? it->second : (isAmount ? "0.00" : "");
    r.setText(f, isAmount && v.size() < static_cast<size_t>(f.width) ? amount(v, f.width) : v);
  }
  return r;
}

struct Recipient {
  std::string first, last, street, city, id;
  int formType;
  Record form;
};

inline Record testEmployer(int recipients) {
  Record e = employerRecord("ACME TOOL COMPANY", "ER1", recipients, "36-1234567");
  e.setText(employer::kStreet, "100 MAIN STREET");
  e.setText(employer::kCityStateZip, "SPRINGFIELD IL 62701");
  e.setText(employer::kStateId, "IL-99887766");
  e.setText(employer::kControlNumber, "C-00042");
  e.setText(employer::kSecondStateId, "WI-44556677");
  return e;
}

// Writes one employer with these recipients (index records in the order given,
// each form appended to its Form File).
inline void writePrintFiles(const TempDir& dir, const std::vector<Recipient>& people) {
  std::string index;
  std::map<int, std::string> forms;
  std::map<int, int> next;
  for (const Recipient& p : people) {
    const int n = ++next[p.formType];
    Record r = recipientRecord(p.last, p.first, p.formType, n, p.id);
    r.setText(recipient::kStreet, p.street);
    r.setText(recipient::kCityStateZip, p.city);
    index += r.bytes();
    forms[p.formType] += p.form.bytes();
  }
  dir.write("EPLR.90", testEmployer(static_cast<int>(people.size())).bytes());
  dir.write("EMPDAT.90", " 1 \r\n");
  dir.write("ER1.90", index);
  for (auto& [t, bytes] : forms) dir.write(std::string(formLayout(t).fileName), bytes);
}

// The same, with the store of the fixture opened on them.
inline void writePrintData(PrintFixture& f, const std::vector<Recipient>& people) {
  writePrintFiles(f.dir, people);
  f.session->store.readEmployerCount();
  f.session->store.openRecordFiles();
  f.session->selection.employers.select(1);
  f.session->refreshEmployer();
  f.session->store.openRecipientIndex(f.session->employer.record);
  f.session->selection.takeRecipientCount(f.session->employer.record);
}

// n W-2 recipients numbered from 1 with a control number R0001.. and small amounts.
inline std::vector<Recipient> numberedW2s(int n, const std::map<int, std::string>& values = {}) {
  std::vector<Recipient> v;
  for (int i = 1; i <= n; ++i) {
    char last[24], control[24];
    std::snprintf(last, sizeof last, "PERSON%04d", i);
    std::snprintf(control, sizeof control, "R%04d", i);
    std::map<int, std::string> vals = values;
    vals[6] = control;
    v.push_back({"PAT", last, "1 ELM ST", "PEORIA IL 61602", "000-00-0000", 1, formRecord(1, vals)});
  }
  return v;
}

// Compares printer bytes, shown readable, with a file under tests/golden/print;
// FORMSMITH_UPDATE_GOLDEN=1 writes the file instead.
inline void expectGolden(const std::string& bytes, const std::string& name) {
  const std::filesystem::path path = std::filesystem::path(FORMSMITH_SOURCE_DIR) / "tests/golden/print" / name;
  const std::string shown = readablePrint(bytes);
  if (const char* u = std::getenv("FORMSMITH_UPDATE_GOLDEN"); u && std::string(u) == "1") {
    std::ofstream(path, std::ios::binary) << shown;
    return;
  }
  EXPECT_EQ(shown, golden("print/" + name)) << "golden " << name;
}

}  // namespace formsmith::testing

#pragma once
// Data disks for the check: the transmittal fixture's employers and recipients,
// with recipients that have an address, and the check's results collected.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "formgen/check/disk_check.h"
#include "support/transmittal_fixture.h"

namespace formsmith::testing {

// A recipient with an address, so that only what a case changes is found.
inline Recipient addressed(const std::string& last, int formType, const std::map<int, std::string>& values,
                           const std::string& id = "123-45-6789") {
  Recipient r = payee(last, "ANN", formType, values, id);
  r.street = "1 ELM ST";
  r.city = "PEORIA IL 61602";
  return r;
}

// A W-2 that breaks no rule, with `changes` on top: wages 10,000.00 and the
// social security tax on them to the cent, one state line.
inline Recipient cleanW2(const std::string& last, const std::map<int, std::string>& changes = {},
                         const std::string& id = "123-45-6789") {
  std::map<int, std::string> v = {{10, "1000.00"}, {11, "10000.00"}, {12, "765.00"}, {13, "10000.00"},
                                  {22, "300.00"},  {23, "10000.00"}, {24, "IL"}};
  for (const auto& [entry, value] : changes) v[entry] = value;
  return addressed(last, 1, v, id);
}

// Results of a check as they arrive.
struct CollectedReport : CheckReport {
  struct Got {
    int employer;
    Finding finding;
  };
  std::vector<EmployerId> groups;
  std::vector<Got> findings;
  std::vector<std::pair<int, TransmittalTotals>> transmittals;
  CheckSummary summary;

  void group(const EmployerId& who) override { groups.push_back(who); }
  void finding(const Finding& f) override { findings.push_back({groups.back().number, f}); }
  void totals(const TransmittalTotals& t) override { transmittals.push_back({groups.back().number, t}); }

  // Each finding as "error 1/2 social_security_wages": severity, employer record,
  // recipient record (0 for the employer record), field ("-" for none).
  std::vector<std::string> brief() const {
    std::vector<std::string> out;
    for (const Got& g : findings)
      out.push_back(std::string(g.finding.severity == Severity::kError ? "error " : "warning ") +
                    std::to_string(g.employer) + "/" + std::to_string(g.finding.recipient) + " " +
                    (g.finding.field.empty() ? "-" : std::string(g.finding.field)));
    return out;
  }
};

// The check of a fixture's disk through a store opened to read, as --check opens it.
inline CollectedReport checkOf(PrintFixture& f, int only = 0) {
  SharedSettings settings = f.settings;
  RecordStore store(f.drives, settings);
  store.readEmployerCount();
  store.openRecordFilesToRead();
  CollectedReport report;
  report.summary = checkDisk(store, settings.employerCount, only, report);
  return report;
}

// Rewrites record n of a record file in the fixture's directory.
inline void editRecord(PrintFixture& f, const std::string& file, int length, int n,
                       const std::function<void(Record&)>& edit) {
  std::string bytes = f.dir.read(file);
  Record r(bytes.substr(static_cast<size_t>(n - 1) * static_cast<size_t>(length), static_cast<size_t>(length)));
  edit(r);
  bytes.replace(static_cast<size_t>(n - 1) * static_cast<size_t>(length), static_cast<size_t>(length), r.bytes());
  f.dir.write(file, bytes);
}

}  // namespace formsmith::testing

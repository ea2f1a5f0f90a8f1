#include "formgen/check/printed_changes.h"

#include <gtest/gtest.h>

#include "support/check_fixture.h"

namespace formsmith::testing {
namespace printed_changes_test {

// What the check says of each recipient changed since printing: "recipient
// field value: what".
std::vector<std::string> changesOf(const CollectedReport& report) {
  std::vector<std::string> out;
  for (const auto& g : report.findings)
    if (g.finding.what.find("since its form was printed") != std::string::npos)
      out.push_back(std::to_string(g.finding.recipient) + " " + std::string(g.finding.field) + " " + g.finding.value +
                    ": " + g.finding.what);
  return out;
}

TEST(PrintedChanges, EachChangedBoxWithItsPrintedValueAndItsValueNow) {
  TransmittalFixture f;
  const Record acme = fullEmployer("ACME");
  f.write({{acme, {cleanW2("ADAMS", {}, "111-11-1111"), cleanW2("BAKER", {}, "222-22-2222")}}});
  const int printed[] = {1, 2};
  recordPrintedForms(f.session->store, 1, 1, printed, {"1991-01-15 09:30:00", "form run"});
  EXPECT_TRUE(changesOf(checkOf(f)).empty()) << "nothing changed yet";

  // A recipient sorted in before them, ADAMS's wages and BAKER's number changed.
  f.write({{acme,
            {cleanW2("AARON", {}, "333-33-3333"), cleanW2("ADAMS", {{11, "10500.00"}}, "111-11-1111"),
             cleanW2("BAKER", {}, "222-22-2223")}}});
  const CollectedReport report = checkOf(f);
  EXPECT_EQ(changesOf(report),
            (std::vector<std::string>{
                "2 wages_tips_other 10500.00: changed since its form was printed on 1991-01-15: wages_tips_other "
                "10000.00 → 10500.00; a corrected form is due",
                "3 id_number 222-22-2223: changed since its form was printed on 1991-01-15: id_number 222-22-2222 → "
                "222-22-2223; a corrected form is due"}));
  for (const auto& g : report.findings) {
    if (g.finding.what.find("since its form") != std::string::npos) {
      EXPECT_EQ(g.finding.severity, Severity::kWarning) << "a correction is due, the form is not rejected";
    }
  }

  // Printed again as it is now: nothing left to correct.
  const int again[] = {2, 3};
  recordPrintedForms(f.session->store, 1, 1, again, {"1991-02-01 10:00:00", "form run"});
  EXPECT_TRUE(changesOf(checkOf(f)).empty());
}

TEST(PrintedChanges, ARecipientLeftOffPaperWhileItsTransmittalWentOut) {
  TransmittalFixture f;
  f.write({{fullEmployer("ACME"), {cleanW2("ADAMS", {}, "111-11-1111"), cleanW2("BAKER", {}, "222-22-2222")}}});
  const int printed[] = {1};  // BAKER's form never went out
  recordPrintedForms(f.session->store, 1, 1, printed, {"1991-01-15 09:30:00", "form run"});
  HistoryEntry w3{.when = "1991-01-20 10:00:00",
                  .job = "W-3",
                  .employer = 1,
                  .employerName = "ACME",
                  .federalId = "12-3456789",
                  .form = "W-2",
                  .forms = 1};
  HistoryEntry preview = w3;
  preview.preview = true;
  ASSERT_TRUE(appendHistory(f.drives, 'C', preview).written);
  EXPECT_TRUE(checkOf(f).findings.empty()) << "a preview spends nothing";
  ASSERT_TRUE(appendHistory(f.drives, 'C', w3).written);
  const CollectedReport report = checkOf(f);
  ASSERT_EQ(report.findings.size(), 1u);
  EXPECT_EQ(report.findings[0].finding.recipient, 2);
  EXPECT_EQ(report.findings[0].finding.severity, Severity::kWarning);
  EXPECT_EQ(report.findings[0].finding.what,
            "the W-3 for the W-2 was printed on 1991-01-20, but this recipient's form never was");
}

// Two employers of one federal ID (two plants of one company), the same person
// on the payroll of both: each plant's printed form stays its own, for the
// check and when the other plant's forms are printed.
TEST(PrintedChanges, TwoEmployersOfOneFederalIdKeepTheirFormsApart) {
  TransmittalFixture f;
  const Record plant1 = fullEmployer("ACME PLANT 1"), plant2 = fullEmployer("ACME PLANT 2");
  const int first[] = {1};
  f.write({{plant1, {cleanW2("ADAMS", {}, "111-11-1111")}}, {plant2, {cleanW2("ADAMS", {}, "111-11-1111")}}});
  recordPrintedForms(f.session->store, 2, 1, first, {"1991-01-15 09:30:00", "form run"});
  f.write({{plant1, {cleanW2("ADAMS", {{11, "10500.00"}}, "111-11-1111")}},
           {plant2, {cleanW2("ADAMS", {{11, "20500.00"}}, "111-11-1111")}}});
  const auto employersChanged = [&] {
    std::vector<int> out;
    for (const auto& g : checkOf(f).findings)
      if (g.finding.what.find("since its form was printed") != std::string::npos) out.push_back(g.employer);
    return out;
  };
  EXPECT_EQ(employersChanged(), std::vector<int>{2}) << "plant 1's form never went out";
  // Plant 1's printed now: plant 2's form as printed stays as it was.
  recordPrintedForms(f.session->store, 1, 1, first, {"1991-01-16 09:30:00", "form run"});
  EXPECT_EQ(employersChanged(), std::vector<int>{2});
}

}  // namespace printed_changes_test
}  // namespace formsmith::testing

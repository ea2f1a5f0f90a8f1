// formgen --check and --corrections after forms went out and their records were
// edited: a W-2 and a 1099-MISC printed by a Form Run each, the values as
// printed kept as the end of each run keeps them, a W-2 amount and the
// 1099-MISC recipient's number changed; the PDF read back with pdftotext.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "formgen/check/check_command.h"
#include "formgen/history/print_history.h"
#include "formgen/print/form_run.h"
#include "formgen/statements/corrections_command.h"
#include "formgen/store/printed_forms.h"
#include "prnview/prnview_support.h"
#include "support/check_fixture.h"

namespace formsmith::testing {
namespace corrections_test {

struct Ran {
  int rc;
  std::string out, err;
};

struct CorrectionsDisk : TransmittalFixture {
  TempDir out;
  std::string pdf() const { return (out / "corrections.pdf").string(); }

  // A Form Run of each Form Type over every recipient, kept as printed.
  void printAll() {
    for (const int t : {1, 3}) {
      formRun(session->printContext(), t, 1, 3);
      const int all[] = {1, 2, 3};
      recordPrintedForms(session->store, 1, t, all, {"1991-01-15 09:30:00", "form run"});
    }
  }
  Ran check() {
    CheckRequest request;
    request.ask();
    std::ostringstream o, e;
    const int rc = checkCommand(drives, settings, request, true, o, e);
    return {rc, o.str(), e.str()};
  }
  Ran corrections() {
    SharedSettings s = settings;
    std::ostringstream o, e;
    const int rc = correctionsCommand(drives, s, pdf(), "", o, e);
    return {rc, o.str(), e.str()};
  }
  std::string pdfText() { return shell(out, "pdftotext -layout '" + pdf() + "' -").out; }
};

void write(CorrectionsDisk& f, const std::string& wages, const std::string& bakerId) {
  f.write({{fullEmployer("ACME"),
            {cleanW2("ADAMS", {{11, wages}}, "111-11-1111"),
             addressed("BAKER", 3, {{8, "500.00"}, {13, "1200.00"}}, bakerId), cleanW2("COLE", {}, "333-33-3333")}}});
}

TEST(Corrections, ChangedAfterPrintingCheckedThenCorrectedOnce) {
  CorrectionsDisk f;
  write(f, "10000.00", "222-22-2222");
  f.printAll();
  ASSERT_FALSE(f.printed().empty());
  Ran nothing = f.corrections();
  EXPECT_EQ(nothing.rc, 1);
  EXPECT_NE(nothing.err.find("nothing to correct"), std::string::npos) << nothing.err;
  EXPECT_FALSE(std::filesystem::exists(f.pdf()));

  write(f, "10500.00", "222-22-2229");  // as the form entry screen saves them
  const Ran check = f.check();
  EXPECT_NE(check.out.find("recipient 1, ANN ADAMS, W-2: changed since its form was printed on 1991-01-15: "
                           "wages_tips_other 10000.00 → 10500.00; a corrected form is due"),
            std::string::npos)
      << check.out;
  EXPECT_NE(check.out.find("recipient 2, ANN BAKER, 1099-MISC: changed since its form was printed on 1991-01-15: "
                           "id_number 222-22-2222 → 222-22-2229"),
            std::string::npos)
      << check.out;
  EXPECT_EQ(check.out.find("COLE, W-2: changed"), std::string::npos) << "COLE's form is as printed";

  const Ran ran = f.corrections();
  ASSERT_EQ(ran.rc, 0) << ran.err;
  EXPECT_NE(ran.out.find("2 recipients corrected"), std::string::npos) << ran.out;
  const std::string text = f.pdfText();
  // The W-2 statement of correction: the box with both values on each of the
  // three copies, and once more in the employer's totals.
  const std::regex wagesRow(R"(10\s+Wages, tips, other compensation\s+10000\.00\s+10500\.00)");
  EXPECT_EQ(std::distance(std::sregex_iterator(text.begin(), text.end(), wagesRow), std::sregex_iterator()), 4) << text;
  for (const char* copy : {"Copy B", "Copy C", "Copy 2"}) EXPECT_NE(text.find(copy), std::string::npos) << copy;
  // The employer's totals: one statement, and a box no correction changed.
  EXPECT_NE(text.find("Number of corrected statements: 1"), std::string::npos) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex(R"(9\s+Federal income tax withheld\s+1000\.00\s+1000\.00)")));
  // The 1099-MISC with the number changed: the printed form with nothing in
  // its amounts marked CORRECTED, then the new one with its amounts.
  const size_t old = text.find("222-22-2222"), now = text.find("222-22-2229");
  ASSERT_NE(old, std::string::npos) << text;
  ASSERT_NE(now, std::string::npos) << text;
  EXPECT_LT(old, now);
  const std::string first = text.substr(old > 2000 ? old - 2000 : 0, now - (old > 2000 ? old - 2000 : 0));
  EXPECT_NE(first.find("CORRECTED"), std::string::npos);
  EXPECT_EQ(text.find("1200.00"), text.rfind("1200.00")) << "the amounts on the new form alone";
  EXPECT_GT(text.find("1200.00"), old);

  const std::vector<HistoryEntry> history = readHistory(f.drives, 'C').entries;
  ASSERT_FALSE(history.empty());
  EXPECT_EQ(history.back().job, "corrections");
  EXPECT_EQ(history.back().forms, 2);
  EXPECT_EQ(history.back().destination, f.pdf());
  EXPECT_EQ(history.back().bytes, static_cast<int64_t>(std::filesystem::file_size(f.pdf())));

  // What was drawn is what was last printed now.
  EXPECT_TRUE(f.check().out.find("since its form was printed") == std::string::npos);
  // Again, as typed: formgen hands the run to formgen-statements.
  const std::string formgen = "FORMSMITH_DRIVE_C='" + f.dir.path().string() +
                              "' '" FORMSMITH_BUILD_DIR "/formgen' --settings=" + formatHandOver(f.settings) + " ";
  const Outcome again = shell(f.out, formgen + "--corrections again.pdf");
  EXPECT_EQ(again.status, 1) << again.err;
  EXPECT_NE(again.err.find("nothing to correct"), std::string::npos) << again.err;
  EXPECT_FALSE(f.out.exists("again.pdf"));
  EXPECT_EQ(shell(f.out, formgen + "--corrections x.pdf --statements y.pdf").status, 2);
}

TEST(Corrections, AnAmountOfA1099IsCorrectedOnItsOwnCopy) {
  CorrectionsDisk f;
  write(f, "10000.00", "222-22-2222");
  f.printAll();
  f.write(
      {{fullEmployer("ACME"),
        {cleanW2("ADAMS", {}, "111-11-1111"), addressed("BAKER", 3, {{8, "750.00"}, {13, "1200.00"}}, "222-22-2222"),
         cleanW2("COLE", {}, "333-33-3333")}}});
  const Ran ran = f.corrections();
  ASSERT_EQ(ran.rc, 0) << ran.err;
  const std::string text = f.pdfText();
  EXPECT_NE(text.find("CORRECTED"), std::string::npos);
  EXPECT_NE(text.find("750.00"), std::string::npos);
  EXPECT_EQ(text.find("500.00 "), std::string::npos) << "one form, with the correct values";
  EXPECT_EQ(text.find("Form W-2c"), std::string::npos) << "no W-2 changed";
}

}  // namespace corrections_test
}  // namespace formsmith::testing

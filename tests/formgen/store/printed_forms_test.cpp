#include "formgen/store/printed_forms.h"

#include <gtest/gtest.h>

#include <numeric>

#include "formgen/store/record_reader.h"
#include "support/transmittal_fixture.h"

namespace formsmith::testing {
namespace printed_forms_test {

const PrintedBy kRun{"1991-01-15 09:30:00", "form run"};

Recipient w2(const std::string& last, const std::string& id, const std::string& wages) {
  return payee(last, "ANN", 1, {{11, wages}}, id);
}

// The disk's recipients of employer 1 as a lookup takes them.
struct Current {
  std::string bytes;
  std::vector<CurrentRecipient> list;
};
Current currentOf(TransmittalFixture& f) {
  Current c{f.dir.read("ER1.90"), {}};
  for (size_t at = 0; at + kRecipientLayout.length <= c.bytes.size(); at += kRecipientLayout.length) {
    const std::string_view index = std::string_view(c.bytes).substr(at, kRecipientLayout.length);
    c.list.push_back({formRefOf(index).formType, index});
  }
  return c;
}

// For each current recipient of employer 1, the last name and wages it was
// printed with, or "-".
std::vector<std::string> printedFor(TransmittalFixture& f) {
  const PrintedForms p = PrintedForms::read(f.drives, 'C');
  const Current c = currentOf(f);
  std::vector<std::string> out;
  const std::vector<EmployerKey> now = employerKeysNow(f.session->store, f.session->store.employerCount());
  for (const int place : p.match(p.formsOfEmployer(1, now), c.list)) {
    if (place < 0) {
      out.emplace_back("-");
      continue;
    }
    const PrintedForm& form = p.forms()[static_cast<size_t>(place)];
    const std::string wages = trimField(fieldBytes(form.form(), formField(1, "wages_tips_other")));
    out.push_back(trimField(fieldBytes(form.index(), recipient::kLastName)) + " " +
                  wages.substr(wages.find_first_not_of(' ')));
  }
  return out;
}

TEST(PrintedForms, FoundAgainAfterInsertionsRenamesAndChangedNumbers) {
  TransmittalFixture f;
  f.write({{fullEmployer("ACME"),
            {w2("ADAMS", "111-11-1111", "100.00"), w2("BAKER", "222-22-2222", "200.00"), w2("COLE", "", "300.00"),
             w2("DOYLE", "444-44-4444", "400.00")}}});
  const int printed[] = {1, 2, 3};  // DOYLE's form did not go out
  recordPrintedForms(f.session->store, 1, 1, printed, kRun);

  // The employer renamed, a recipient sorted in before them all, ADAMS renamed,
  // BAKER's number changed, COLE still without one.
  f.write({{fullEmployer("ACME WIDGETS INC"),
            {w2("AARON", "999-99-9999", "1.00"), w2("ADAMS-BYRD", "111-11-1111", "150.00"),
             w2("BAKER", "222-22-2223", "200.00"), w2("COLE", "", "300.00"), w2("DOYLE", "444-44-4444", "400.00")}}});
  EXPECT_EQ(printedFor(f), (std::vector<std::string>{"-", "ADAMS 100.00", "BAKER 200.00", "COLE 300.00", "-"}));

  // Printing again keeps the new values in place of the old, one form each.
  const int again[] = {2};
  recordPrintedForms(f.session->store, 1, 1, again, {"1991-02-01 10:00:00", "single form"});
  EXPECT_EQ(printedFor(f)[1], "ADAMS-BYRD 150.00");
  EXPECT_EQ(PrintedForms::read(f.drives, 'C').forms().size(), 3u);
}

TEST(PrintedForms, ANamesakeNeverTakesAnotherRecipientsForm) {
  TransmittalFixture f;
  f.write({{fullEmployer("ACME"), {w2("LEE", "111-11-1111", "100.00")}}});
  const int printed[] = {1};
  recordPrintedForms(f.session->store, 1, 1, printed, kRun);
  // A second ANN LEE, never printed, sorted in before the first.
  f.write({{fullEmployer("ACME"), {w2("LEE", "555-55-5555", "9.00"), w2("LEE", "111-11-1111", "100.00")}}});
  EXPECT_EQ(printedFor(f), (std::vector<std::string>{"-", "LEE 100.00"}));
}

TEST(PrintedForms, AnotherEmployerAndAnotherFormTypeAreNotMatched) {
  TransmittalFixture f;
  f.write({{fullEmployer("ACME", "12-3456789"), {w2("ADAMS", "111-11-1111", "100.00")}}});
  const int printed[] = {1};
  recordPrintedForms(f.session->store, 1, 1, printed, kRun);
  f.write({{fullEmployer("ACME", "98-7654321"), {w2("ADAMS", "111-11-1111", "100.00")}}});
  EXPECT_EQ(printedFor(f), (std::vector<std::string>{"-"})) << "same name, another federal ID";
  f.write({{fullEmployer("ACME", "12-3456789"), {payee("ADAMS", "ANN", 3, {}, "111-11-1111")}}});
  EXPECT_EQ(printedFor(f), (std::vector<std::string>{"-"})) << "same number on a 1099-MISC";
  // An employer printed without a federal ID is found by its name.
  f.write({{fullEmployer("SOLO", ""), {w2("ADAMS", "111-11-1111", "100.00")}}});
  recordPrintedForms(f.session->store, 1, 1, printed, kRun);
  f.write({{fullEmployer("SOLO", ""), {w2("ADAMS", "111-11-1111", "120.00")}}});
  EXPECT_EQ(printedFor(f), (std::vector<std::string>{"ADAMS 100.00"}));
}

TEST(PrintedForms, AListAsPrintedOrChangedInPlaceFindsItsForms) {
  // Printed: two sharing a number, one without; then the list as it is now.
  const std::vector<Recipient> printedList = {w2("ADAMS", "111-11-1111", "100.00"),
                                              w2("BAKER", "111-11-1111", "200.00"), w2("COLE", "", "300.00")};
  const struct {
    const char* what;
    std::vector<Recipient> now;
    std::vector<std::string> found;
  } cases[] = {
      {"as printed", printedList, {"ADAMS 100.00", "BAKER 200.00", "COLE 300.00"}},
      {"two sorted the other way",
       {w2("BAKER", "111-11-1111", "2.00"), w2("ADAMS", "111-11-1111", "1.00"), w2("COLE", "", "3.00")},
       {"ADAMS 100.00", "BAKER 200.00", "COLE 300.00"}},
      {"a number taken off: the one left with it takes its first form",
       {w2("ADAMS", "", "1.00"), w2("BAKER", "111-11-1111", "2.00"), w2("COLE", "", "3.00")},
       {"-", "ADAMS 100.00", "COLE 300.00"}},
      {"one more, never printed",
       {w2("ADAMS", "111-11-1111", "1.00"), w2("BAKER", "111-11-1111", "2.00"), w2("COLE", "", "3.00"),
        w2("DOYLE", "", "4.00")},
       {"ADAMS 100.00", "BAKER 200.00", "COLE 300.00", "-"}},
      {"a name changed where no number holds it",
       {w2("ADAMS", "111-11-1111", "1.00"), w2("BAKER", "111-11-1111", "2.00"), w2("CROSS", "", "3.00")},
       {"ADAMS 100.00", "BAKER 200.00", "-"}},
      {"the form types swapped",
       {w2("ADAMS", "111-11-1111", "1.00"), payee("BAKER", "ANN", 3, {}, "111-11-1111"), w2("COLE", "", "3.00")},
       {"ADAMS 100.00", "-", "COLE 300.00"}},
  };
  for (const auto& c : cases) {
    TransmittalFixture f;
    f.write({{fullEmployer("ACME"), printedList}});
    const int printed[] = {1, 2, 3};
    recordPrintedForms(f.session->store, 1, 1, printed, kRun);
    f.write({{fullEmployer("ACME"), c.now}});
    EXPECT_EQ(printedFor(f), c.found) << c.what;
  }
}

TEST(PrintedForms, AFileOfManyPiecesIsCopiedWholeAndStopsAtDamage) {
  // Enough forms that the file is read and written in several pieces.
  std::vector<Recipient> many;
  for (int i = 0; i < 2000; ++i) many.push_back(w2("P" + std::to_string(i), "", std::to_string(i) + ".00"));
  TransmittalFixture f;
  f.write({{fullEmployer("ACME", "12-3456789"), many},
           {fullEmployer("BOLT", "98-7654321"), {w2("ADAMS", "111-11-1111", "1.00")}}});
  std::vector<int> all(many.size());
  std::iota(all.begin(), all.end(), 1);
  recordPrintedForms(f.session->store, 1, 1, all, kRun);
  const int first[] = {1};
  recordPrintedForms(f.session->store, 2, 1, first, kRun);
  const std::string whole = f.dir.read(kPrintedFormsName);
  ASSERT_GT(whole.size(), size_t{1} << 19);
  // The other employer's form printed again as it was: every byte as before.
  recordPrintedForms(f.session->store, 2, 1, first, kRun);
  EXPECT_EQ(f.dir.read(kPrintedFormsName), whole);

  // Cut short past the first piece: what stands before the cut is kept, and
  // the form printed now is added after it.
  const std::string cut = whole.substr(0, (size_t{1} << 18) + 1000);
  f.dir.write(kPrintedFormsName, cut);
  recordPrintedForms(f.session->store, 2, 1, first, kRun);
  const PrintedForms before = PrintedForms::parse(cut), after = PrintedForms::read(f.drives, 'C');
  ASSERT_EQ(after.forms().size(), before.forms().size() + 1);
  for (size_t i = 0; i < before.forms().size(); ++i) ASSERT_EQ(after.forms()[i].records, before.forms()[i].records);
  EXPECT_EQ(trimField(fieldBytes(after.forms().back().index(), recipient::kLastName)), "ADAMS");
}

TEST(PrintedForms, KeepsEveryRecordByteAndStopsAtDamage) {
  TransmittalFixture f;
  f.write({{fullEmployer("ACME"), {w2("ADAMS", "111-11-1111", "100.00"), w2("BAKER", "222-22-2222", "200.00")}}});
  const int printed[] = {1, 2};
  recordPrintedForms(f.session->store, 1, 1, printed, kRun);
  const std::string file = f.dir.read(kPrintedFormsName);
  const PrintedForms p = PrintedForms::parse(file);
  ASSERT_EQ(p.forms().size(), 2u);
  EXPECT_EQ(p.employers()[static_cast<size_t>(p.forms()[1].employer)], f.dir.read("EPLR.90"));
  EXPECT_EQ(p.forms()[1].index(), f.dir.read("ER1.90").substr(kRecipientLayout.length));
  EXPECT_EQ(p.forms()[1].form(), f.dir.read(std::string(formLayout(1).fileName)).substr(formLayout(1).length));
  EXPECT_EQ(p.jobOf(p.forms()[1]).when, kRun.when);
  EXPECT_EQ(p.jobOf(p.forms()[1]).job, kRun.job);
  EXPECT_EQ(p.serialize(), file);
  // A file cut anywhere in the second form gives the first alone.
  for (size_t cut = file.size() - 100; cut < file.size(); cut += 33)
    EXPECT_EQ(PrintedForms::parse(std::string_view(file).substr(0, cut)).forms().size(), 1u) << cut;
  EXPECT_TRUE(PrintedForms::parse("not ours\n").empty());
  // An entry far longer than any record: damage, so what stands before it.
  const std::string header = file.substr(0, file.find('\n') + 1);
  const std::string huge = header + "E 70000\n" + std::string(70000, ' ') + "\n";
  EXPECT_TRUE(PrintedForms::parse(huge).employers().empty());
  EXPECT_EQ(PrintedForms::parse(file + huge.substr(header.size())).forms().size(), 2u);
}

}  // namespace printed_forms_test
}  // namespace formsmith::testing

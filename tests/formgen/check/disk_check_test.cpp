// The check of a data disk: one crafted record per finding beside a clean
// neighbour, the report as text, and the totals against what the W-3 and 1096
// jobs print from the same disk.
#include "formgen/check/disk_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "formgen/check/check_report.h"
#include "formgen/check/id_numbers.h"
#include "formgen/menus/print_prompts.h"
#include "formgen/print/transmittal_layouts.h"
#include "formgen/store/employer_record.h"
#include "formgen/store/form_totals.h"
#include "support/check_fixture.h"

namespace formsmith::testing {
namespace {

// Writes small disks through the fixture, checks them and compares the findings, the report text
// and the totals with what is expected. The helpers build one employer with a few recipients that
// are clean unless a value is changed, so a case shows just the fault it is about. The order is
// fixed: the disk is written first, then damaged in its files, then checked. The later tests take
// the totals from another side, by running the W-3 and 1096 jobs and reading their printed lines
// back, and by calling the adding-up pass itself.
EmployerData acme(std::vector<Recipient> recipients) { return {fullEmployer("ACME WIDGETS"), std::move(recipients)}; }
// ACME with one employer field changed.
EmployerData acmeWith(int entry, const std::string& value, std::vector<Recipient> recipients) {
  // The field is changed in memory before the disk is written, so the employer record is stored
  // with it. Faults that the fixture would not write, such as a wrong Recipient Count, are made
  // afterwards with editedEmployer.
  EmployerData e = acme(std::move(recipients));
  e.record.setField(kEmployerLayout, entry, value);
  return e;
}
// The default number is the same on each call. That is what lets a W-2 and a 1099 for one person
// stand on a disk without a warning for a repeated number.
Recipient other(const std::string& last, int formType, const std::map<int, std::string>& values,
                const std::string& id = "123-45-6789") {
  return addressed(last, formType, values, id);
}

// `want` is the complete list in the short form "severity employer/recipient field", where
// recipient 0 is the employer record and 0/0 the disk as a whole. An empty list means no findings
// at all. `damage` runs on the written files and may be left out.
struct Case {
  const char* name;
  std::vector<EmployerData> disk;
  std::vector<std::string> want;
  std::function<void(TransmittalFixture&)> damage = {};
};

// Record 1 of ER1.90 changed.
std::function<void(TransmittalFixture&)> indexRecord1(const std::function<void(Record&)>& edit) {
  // `edit` is captured by value, because the function returned is kept in the table and called
  // long after the argument is gone.
  return [edit](TransmittalFixture& f) { editRecord(f, "ER1.90", kRecipientLayout.length, 1, edit); };
}
std::function<void(TransmittalFixture&)> editedEmployer(int n, const std::function<void(Record&)>& edit) {
  // Like the index edit, this holds copies of the number and the edit. Record n is employer n, so
  // 2 changes the second employer and leaves the first one clean.
  return [n, edit](TransmittalFixture& f) { editRecord(f, "EPLR.90", kEmployerLayout.length, n, edit); };
}

// Limits are tried from both sides with a cent between them. For example, wages of 50,000.00 leave
// 1,300.00 of the 51,300.00 base for tips: 1300.00 passes and 1300.01 is an error on the tips, not
// on the wages. The 7.65% applies to wages and tips together, so 10,000.00 and 1,000.00 give
// 841.50. Each row expects its own finding and no other, so a value that also broke a second rule
// would fail its row.
TEST(DiskCheck, OneFindingForEachCraftedRecord) {
  // 1990: social security wage base 51,300.00, tax 7.65% of it at most 3,924.45.
  const std::map<int, std::string> atBase = {{11, "51300.00"}, {12, "3924.45"}, {13, "51300.00"}, {23, "51300.00"}};
  // `base` is a copy, and assigning through [] replaces a value already in it, so w2(atBase, {{13,
  // "51300.01"}}) differs from atBase in entry 13 alone. Inserting would keep the old value.
  auto w2 = [&](std::map<int, std::string> base, const std::map<int, std::string>& more) {
    for (const auto& [k, v] : more) base[k] = v;
    return cleanW2("ADAMS", base);
  };
  // clang-format off
  const Case cases[] = {
      {"a clean W-2", {acme({cleanW2("ADAMS")})}, {}},
      // Social security wages: the base passes, a cent more does not.
      {"wages at the base", {acme({w2(atBase, {})})}, {}},
      {"wages a cent above the base", {acme({w2(atBase, {{13, "51300.01"}})})}, {"error 1/1 social_security_wages"}},
      {"tax a cent above its most", {acme({w2(atBase, {{12, "3924.46"}})})}, {"error 1/1 social_security_tax_withheld"}},
      // 7.65% of 10,000.00 is 765.00: 1.00 off passes, 1.01 warns, either way.
      {"tax 1.00 above 7.65%", {acme({cleanW2("ADAMS", {{12, "766.00"}})})}, {}},
      {"tax 1.00 below 7.65%", {acme({cleanW2("ADAMS", {{12, "764.00"}})})}, {}},
      {"tax 1.01 above 7.65%", {acme({cleanW2("ADAMS", {{12, "766.01"}})})}, {"warning 1/1 social_security_tax_withheld"}},
      {"tax 1.01 below 7.65%", {acme({cleanW2("ADAMS", {{12, "763.99"}})})}, {"warning 1/1 social_security_tax_withheld"}},
      {"7.65% of wages and tips", {acme({cleanW2("ADAMS", {{12, "841.50"}, {14, "1000.00"}})})}, {}},
      // Tips fill the base up to the wages, no further.
      {"tips up to the base", {acme({w2(atBase, {{13, "50000.00"}, {14, "1300.00"}})})}, {}},
      {"tips a cent beyond", {acme({w2(atBase, {{13, "50000.00"}, {14, "1300.01"}})})}, {"error 1/1 social_security_tips"}},
      {"state tax without a state", {acme({cleanW2("ADAMS", {{24, ""}})})}, {"error 1/1 state_1"}},
      {"state wages without a state, second line", {acme({cleanW2("ADAMS", {{29, "5.00"}})})}, {"error 1/1 state_2"}},
      {"state wages with a state, second line", {acme({cleanW2("ADAMS", {{29, "5.00"}, {30, "WI"}})})}, {}},
      {"local tax without a locality", {acme({cleanW2("ADAMS", {{25, "12.00"}})})}, {"error 1/1 locality_1"}},
      {"local tax with a locality", {acme({cleanW2("ADAMS", {{25, "12.00"}, {27, "PEORIA"}})})}, {}},
      {"local wages without a locality, second line", {acme({cleanW2("ADAMS", {{32, "80.00"}})})}, {"error 1/1 locality_2"}},
      {"federal tax as large as the wages", {acme({cleanW2("ADAMS", {{10, "10000.00"}})})}, {}},
      {"federal tax a cent larger", {acme({cleanW2("ADAMS", {{10, "10000.01"}})})}, {"warning 1/1 federal_tax_withheld"}},
      // Every form: amounts below zero, none at all, a form record that is not there.
      {"a negative W-2 amount", {acme({cleanW2("ADAMS", {{17, "-5.00"}})})}, {"error 1/1 fringe_benefits"}},
      {"a negative 1099-MISC amount", {acme({other("ADAMS", 3, {{8, "-0.01"}})})}, {"error 1/1 rents"}},
      {"a 1099-B loss", {acme({other("ADAMS", 7, {{8, "100.00"}, {14, "-50.00"}, {17, "-50.00"}})})}, {}},
      {"a negative 1099-B bartering", {acme({other("ADAMS", 7, {{11, "-1.00"}})})}, {"error 1/1 bartering"}},
      {"a W-2 of zeros", {acme({addressed("ADAMS", 1, {})})}, {"warning 1/1 -"}},
      {"a 1098 of one cent", {acme({other("ADAMS", 9, {{6, ".01"}})})}, {}},
      {"a form record past its file",
       {acme({cleanW2("ADAMS")})},
       {"error 1/1 form_record_number"},
       indexRecord1([](Record& r) { r.setInteger(recipient::kFormRecordNumber, 2); })},
      {"form record 0",
       {acme({cleanW2("ADAMS")})},
       {"error 1/1 form_record_number"},
       indexRecord1([](Record& r) { r.setInteger(recipient::kFormRecordNumber, 0); })},
      {"no Form Type of the nine",
       {acme({cleanW2("ADAMS")})},
       {"error 1/1 form_type"},
       indexRecord1([](Record& r) { r.setInteger(recipient::kFormType, 12); })},
      {"a Form File not on the disk",
       {acme({cleanW2("ADAMS")})},
       {"error 1/1 form_record_number"},
       [](TransmittalFixture& f) { std::filesystem::remove(f.dir / "W2.90"); }},
      // Identification numbers.
      {"nine digits", {acme({cleanW2("ADAMS", {}, "123456789")})}, {}},
      {"area 899", {acme({cleanW2("ADAMS", {}, "899-99-9999")})}, {}},
      {"no number", {acme({cleanW2("ADAMS", {}, "")})}, {"error 1/1 id_number"}},
      {"a digit short", {acme({cleanW2("ADAMS", {}, "123-45-678")})}, {"error 1/1 id_number"}},
      {"blanks for dashes", {acme({cleanW2("ADAMS", {}, "123 45 6789")})}, {"error 1/1 id_number"}},
      {"area 000", {acme({cleanW2("ADAMS", {}, "000-45-6789")})}, {"error 1/1 id_number"}},
      {"area 666", {acme({cleanW2("ADAMS", {}, "666-45-6789")})}, {"error 1/1 id_number"}},
      {"area 900", {acme({cleanW2("ADAMS", {}, "900456789")})}, {"error 1/1 id_number"}},
      {"group 00", {acme({cleanW2("ADAMS", {}, "123-00-6789")})}, {"error 1/1 id_number"}},
      {"serial 0000", {acme({cleanW2("ADAMS", {}, "123-45-0000")})}, {"error 1/1 id_number"}},
      {"a business's number on a 1099", {acme({other("ADAMS", 3, {{8, "5.00"}}, "12-3456789")})}, {}},
      {"a business's number on a W-2", {acme({cleanW2("ADAMS", {}, "12-3456789")})}, {"error 1/1 id_number"}},
      {"prefix 00 on a 1099", {acme({other("ADAMS", 3, {{8, "5.00"}}, "00-3456789")})}, {"error 1/1 id_number"}},
      {"the same number twice on W-2s",
       {acme({cleanW2("ADAMS"), cleanW2("BAKER", {}, "123456789"), cleanW2("COLE", {}, "321-65-4987")})},
       {"warning 1/2 id_number"}},
      {"the same number on a W-2 and a 1099", {acme({cleanW2("ADAMS"), other("BAKER", 5, {{6, "1.00"}})})}, {}},
      {"the same number under two employers", {acme({cleanW2("ADAMS")}), acme({cleanW2("ADAMS")})}, {}},
      // Names and addresses.
      {"no last name", {acme({cleanW2("")})}, {"error 1/1 last_name"}},
      {"no street", {acme({[] { Recipient r = cleanW2("ADAMS"); r.street = ""; return r; }()})}, {"warning 1/1 street_address"}},
      {"no city", {acme({[] { Recipient r = cleanW2("ADAMS"); r.city = ""; return r; }()})}, {"warning 1/1 city_state_zip"}},
      {"no employer name", {acmeWith(1, "", {cleanW2("ADAMS")})}, {"error 1/0 name"}},
      {"no employer street", {acmeWith(2, "", {cleanW2("ADAMS")})}, {"error 1/0 street_address"}},
      {"no employer city", {acmeWith(3, "", {cleanW2("ADAMS")})}, {"error 1/0 city_state_zip"}},
      // The employer's federal identification number.
      {"no federal ID", {acmeWith(4, "", {cleanW2("ADAMS")})}, {"error 1/0 federal_id"}},
      {"federal ID without its dash", {acmeWith(4, "123456789", {cleanW2("ADAMS")})}, {"error 1/0 federal_id"}},
      {"federal ID prefix 00", {acmeWith(4, "00-3456789", {cleanW2("ADAMS")})}, {"error 1/0 federal_id"}},
      {"a person's number for W-2s", {acmeWith(4, "123-45-6789", {cleanW2("ADAMS")})}, {"error 1/0 federal_id"}},
      {"a person's number for 1099s", {acmeWith(4, "123-45-6789", {other("ADAMS", 5, {{6, "1.00"}})})}, {}},
      {"a person's number never issued", {acmeWith(4, "666-45-6789", {other("ADAMS", 5, {{6, "1.00"}})})}, {"error 1/0 federal_id"}},
      // The employer record: its control number, count and Recipient File Name.
      {"control number at its last", {acmeWith(11, "9999998", {cleanW2("ADAMS")})}, {}},
      {"control number past its last", {acmeWith(11, "9999999", {cleanW2("ADAMS")})}, {"warning 1/0 control_number"}},
      {"control number 0", {acmeWith(11, "0", {cleanW2("ADAMS")})}, {}},
      {"Recipient Count above the index file",
       {acme({cleanW2("ADAMS")})},
       {"error 1/0 recipient_count"},
       editedEmployer(1, [](Record& r) { r.setInteger(employer::kRecipientCount, 2); })},
      {"Recipient Count below zero",
       {acme({cleanW2("ADAMS")})},
       {"error 1/0 recipient_count"},
       editedEmployer(1, [](Record& r) { r.setInteger(employer::kRecipientCount, -1); })},
      {"an index file not on the disk",
       {acme({cleanW2("ADAMS")})},
       {"error 1/0 recipient_count"},
       [](TransmittalFixture& f) { std::filesystem::remove(f.dir / "ER1.90"); }},
      {"a damaged Recipient File Name",
       {acme({cleanW2("ADAMS")})},
       {"error 1/0 recipient_file_name"},
       editedEmployer(1, [](Record& r) { r.setText(employer::kRecipientFileName, "../EPLR"); })},
      {"two employers with one Recipient File Name",
       {acme({cleanW2("ADAMS")}), acme({cleanW2("ADAMS")})},
       {"error 2/0 recipient_file_name"},
       editedEmployer(2, [](Record& r) { r.setText(employer::kRecipientFileName, "ER1"); })},
      {"an Employer Count above the Employer File",
       {acme({cleanW2("ADAMS")})},
       {"error 0/0 employer_count"},
       [](TransmittalFixture& f) { f.dir.write("EMPDAT.90", " 2 \r\n"); }},
      {"an Employer File not on the disk",
       {acme({cleanW2("ADAMS")})},
       {"error 0/0 employer_count"},
       [](TransmittalFixture& f) { std::filesystem::remove(f.dir / "EPLR.90"); }},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each row, so that no file or damage is carried into the next.
    TransmittalFixture f;
    f.write(c.disk);
    // An empty function means that the disk is checked as written. Calling it without this test
    // would throw std::bad_function_call.
    if (c.damage) c.damage(f);
    const CollectedReport got = checkOf(f);
    // The whole list is compared, in order, so an extra finding fails as surely as a missing one.
    EXPECT_EQ(got.brief(), c.want);
    // The summary is counted apart from the list of findings; its errors and warnings must add up
    // to the same number.
    EXPECT_EQ(got.summary.errors + got.summary.warnings, static_cast<int>(c.want.size()));
  }
}

// Shape and issue are two questions. ssnDigits and einDigits strip the dashes from a well-formed
// number and return nothing for another shape; the NeverIssued functions take nine digits and give
// the reason, or an empty text when there is none.
TEST(DiskCheck, IdentificationNumberShapes) {
  EXPECT_EQ(ssnDigits("123-45-6789"), "123456789");
  EXPECT_EQ(ssnDigits("123456789"), "123456789");
  EXPECT_EQ(einDigits("12-3456789"), "123456789");
  // The dashes must be in the right places or absent altogether, and nothing may follow the
  // digits: the last entry is a good number with one blank after it.
  for (const char* bad : {"12-3456789", "123-456-789", "1234567890", "12345678", "123-45-678x", "", "123-45-6789 "})
    EXPECT_EQ(ssnDigits(bad), std::nullopt) << bad;
  // Nine digits without a dash are refused here although ssnDigits takes them. Without its dash
  // after the second digit an employer's number could not be told from a person's.
  for (const char* bad : {"123-45-6789", "123456789", "1-23456789", "12-345678"})
    EXPECT_EQ(einDigits(bad), std::nullopt) << bad;
  // clang-format off
  const std::pair<const char*, const char*> never[] = {{"000456789", "area 000"},    {"666456789", "area 666"},
                                                       {"999456789", "area 900-999"}, {"123006789", "group 00"},
                                                       {"123450000", "serial 0000"},  {"001010001", ""},
                                                       {"665999999", ""},             {"899010001", ""}};
  // clang-format on
  for (auto [digits, why] : never) EXPECT_EQ(ssnNeverIssued(digits), why) << digits;
  // The two prefixes on either side of the limit: 00 is refused with its reason, 01 passes. The
  // person's numbers above do the same with areas 001, 665 and 899 beside 000, 666 and 900.
  EXPECT_EQ(einNeverIssued("003456789"), "prefix 00");
  EXPECT_EQ(einNeverIssued("013456789"), "");
}

// The whole text report of the fixture's disk.
std::string textReportOf(TransmittalFixture& f) {
  std::ostringstream out;
  TextReport text(out);
  // A copy, so that the store works on its own settings and the fixture's stay as they are. It is
  // declared before the store and so outlives it.
  SharedSettings settings = f.settings;
  RecordStore store(f.drives, settings);
  // The count is read and the files are opened before checkDisk is called, which is given the
  // employer count and the open store.
  store.readEmployerCount();
  store.openRecordFilesToRead();
  // checkDisk reports to `text` while it runs and returns the summary. As it is an argument, it
  // has finished before end is called, so the closing line comes after the last employer. The 0
  // asks for each employer on the disk.
  text.end(checkDisk(store, settings.employerCount, 0, text));
  return out.str();
}

// The limits of the rules are written as the rules write them.
TEST(DiskCheck, TheLimitsReadAsTheRulesWriteThem) {
  TransmittalFixture f;
  // The wages are exactly at the base, so they pass, and the tax is one cent above 3,924.45. That
  // leaves the tax limit as the message to look at.
  f.write({acme({cleanW2("ADAMS", {{11, "51300.00"}, {12, "3924.46"}, {13, "51300.00"}, {23, "51300.00"}})})});
  const std::string report = textReportOf(f);
  // The amount from the record appears as it was entered, 3924.46, while the limits carry a comma.
  // The line break at the end of the text makes sure that nothing follows the closing bracket.
  EXPECT_NE(report.find("social security tax withheld 3924.46 is above what may be withheld, at most 3,924.45 "
                        "in 1990 (7.65% of 51,300.00)\n"),
            std::string::npos)
      << report;
}

// The whole report of a small disk as a terminal shows it.
TEST(DiskCheck, TheTextReport) {
  TransmittalFixture f;
  // Each recipient adds one finding. ADAMS is a cent above the wage base, yet 3924.45 is still
  // within 1.00 of 7.65% of the wages, so the tax draws no second one. BAKER has no number, and
  // COLE's tax is 1.01 above 765.00.
  EmployerData acmeCo = acmeWith(11, "9999999",
                                 {cleanW2("ADAMS", {{13, "51300.01"}, {12, "3924.45"}}),
                                  other("BAKER", 5, {{6, "120.40"}, {8, "10.10"}, {9, "12.00"}}, ""),
                                  cleanW2("COLE", {{12, "766.01"}}, "321-65-4987")});
  // The second employer has no recipients. It still gets a heading and the two lines that say
  // there is nothing to show, and it is counted in the closing line.
  f.write({acmeCo, {fullEmployer("EMPTY CO", "98-7654321"), {}}});
  // Amounts with findings stay in the totals: the social security tax is 3924.45 + 766.01 =
  // 4690.46 and the wages 51300.01 + 10000.00 = 61300.01. The 1096 reports 120.40 + 10.10 =
  // 130.50. The whole text is compared, so a change of wording, order or column width has to be
  // made here too.
  EXPECT_EQ(textReportOf(f),
            "Employer 1: ACME WIDGETS, federal ID 12-3456789\n"
            "  warning  employer record: control number 9999999 no longer fits its 7 characters once a W-3 adds 1 "
            "to it; the W-3 leaves it as it is\n"
            "  error    recipient 1, ANN ADAMS, W-2: social security wages 51300.01 are above the 1990 wage base of "
            "51300.00\n"
            "  error    recipient 2, ANN BAKER, 1099-INT: no identification number\n"
            "  warning  recipient 3, ANN COLE, W-2: social security tax withheld 766.01 differs by 1.01 from 7.65% of "
            "the social security wages and tips (765.00)\n"
            "  W-3 for the W-2: 2 statements\n"
            "    allocated tips                              0.00\n"
            "    advance EIC payment                         0.00\n"
            "    federal income tax withheld              2000.00\n"
            "    wages, tips, other compensation         20000.00\n"
            "    social security tax withheld             4690.46\n"
            "    social security wages                   61300.01\n"
            "    social security tips                        0.00\n"
            "    nonqualified plans                          0.00\n"
            "    dependent care benefits                     0.00\n"
            "    fringe benefits                             0.00\n"
            "  1096 for the 1099-INT: 1 statement\n"
            "    federal income tax withheld                12.00\n"
            "    total amount reported                     130.50\n"
            "\n"
            "Employer 2: EMPTY CO, federal ID 98-7654321\n"
            "  no findings\n"
            "  no forms for a W-3 or a 1096\n"
            "\n"
            "Checked 2 employers and 3 recipients: 2 errors, 2 warnings.\n");
}

// A total text as a transmittal prints it, in cents: blank is 0.
int64_t printedCents(std::string text) {
  // Blanks go first, since a total is set in a wider field than it fills.
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  if (text.empty()) return 0;
  const size_t point = text.find('.');
  EXPECT_NE(point, std::string::npos) << text;
  const std::string whole = text.substr(0, point);
  // Whole cents avoid the rounding of floating point. "1200.50" gives 1200 * 100 + 50 = 120050,
  // and ".25" has no whole part and gives 25. The digits after the point are taken as cents, so
  // there must be two of them.
  return (whole.empty() ? 0 : std::stoll(whole)) * 100 + std::stoll(text.substr(point + 1));
}

// The printed lines of each form of a job (they end with a form feed).
std::vector<std::vector<std::string>> printedForms(const std::string& bytes) {
  // Starts with one empty form to collect lines in. Each form feed opens another one, so a job of
  // seven forms leaves eight entries, the last of them empty.
  std::vector<std::vector<std::string>> forms(1);
  std::istringstream in(readablePrint(bytes));
  for (std::string line; std::getline(in, line);) {
    if (line == "<FF>")
      forms.emplace_back();
    else
      forms.back().push_back(line);
  }
  // Drops the entry opened by the final form feed. A job that did not end with one would lose its
  // last form here and fail the count that the callers expect.
  forms.pop_back();
  return forms;
}

// What a transmittal job printed where its layout puts each total and the count.
struct PrintedTotals {
  int statements = 0;
  // Keyed by the layout item's `arg`, which is compared below with the `entry` of the check's
  // boxes.
  std::map<int, int64_t> byEntry;
};
// `countWidth`: the W-3 counts in a number text (sign, digits, blank), the 1096
// in "####".
PrintedTotals readTransmittal(const std::vector<std::string>& lines, const PrintLayout& layout, size_t countWidth) {
  PrintedTotals p;
  // Lines and columns in a layout count from 1, strings from 0. A line that ends before the column
  // gives an empty text, which printedCents reads as 0. A line that is missing altogether makes
  // `at` throw, which fails the test.
  auto at = [&](const PrintItem& item, size_t width) {
    const std::string& line = lines.at(static_cast<size_t>(item.line - 1));
    return line.size() < static_cast<size_t>(item.column) ? std::string()
                                                          : line.substr(static_cast<size_t>(item.column - 1), width);
  };
  for (const PrintItem& item : layout.items) {
    // Uses the job's own layout to find each total, so the test follows when a box is moved. Items
    // from other sources are passed over.
    if (item.source == ItemSource::kMade) p.byEntry[item.arg] = printedCents(at(item, 13));
    // std::stoi skips leading blanks but throws when there is no digit, so a count that was not
    // printed fails the test and does not pass for 0.
    if (item.source == ItemSource::kStatements) p.statements = std::stoi(at(item, countWidth));
  }
  return p;
}

// The check's totals and the W-3s and 1096s that the print jobs make of the same
// disk, with a second employer's forms in the same Form Files and index records
// that name no form, which both leave out.
TEST(DiskCheck, TotalsAreWhatTheTransmittalsPrint) {
  TransmittalFixture f;
  // The first employer has each of the nine forms, and more than one W-2, W-2P style second form
  // and 1099-INT, so that adding up is tested as well as copying.
  EmployerData first{fullEmployer("ACME WIDGETS"),
                     {payee("ADAMS", "AL", 1,
                            {{8, "100.00"},
                             {9, "5.55"},
                             {10, "1200.50"},
                             {11, "25000.00"},
                             {12, "1912.50"},
                             {13, "25000.00"},
                             {14, "10.01"},
                             {15, "300.00"},
                             {16, "500.00"},
                             {17, ".25"},
                             {19, "40.00"},
                             {21, "7.00"}}),
                      payee("BAKER", "BO", 2, {{8, "30.00"}, {10, "12000.00"}, {11, "11000.00"}, {12, "1500.00"}}),
                      payee("CLARK", "CY", 1, {{8, "50.50"}, {10, "800.00"}, {11, "15000.00"}, {17, ".25"}}),
                      payee("DUNN", "DI", 3, {{6, "5.00"}, {8, "700.00"}, {13, "1.10"}, {16, "2.00"}, {17, "9.00"}}),
                      payee("EVANS", "EV", 4, {{6, "3.00"}, {8, "400.00"}, {9, "300.00"}, {15, "20.00"}, {16, "1.00"}}),
                      payee("FOX", "FI", 5, {{6, "120.40"}, {7, "3.00"}, {8, "10.10"}, {9, "12.00"}}),
                      payee("GRAY", "GU", 5, {{6, "79.60"}, {8, ".90"}, {9, "8.00"}}),
                      payee("HILL", "HA", 6, {{6, "150.00"}, {8, "1500.00"}, {9, "1000.00"}}),
                      payee("IVES", "IO", 7, {{8, "250.00"}, {11, "25.00"}, {12, "2.50"}, {14, "-10.00"}}),
                      payee("JONES", "JO", 8, {{7, "99000.00"}}), payee("KING", "KI", 9, {{6, "900.00"}}),
                      payee("LANE", "LU", 2, {{10, "500.25"}, {11, "500.25"}, {12, "49.75"}}),
                      payee("MOSS", "MO", 1, {{11, "999.00"}}), payee("NASH", "NA", 5, {{6, "55.00"}})}};
  // These amounts lie in the same Form Files as the first employer's. If the 7777.00 turned up in
  // the first employer's W-2 wages, forms would be added up by file and not by index record.
  EmployerData second{fullEmployer("BETA CO"),
                      {payee("OWEN", "OL", 1, {{11, "7777.00"}}), payee("POPE", "PE", 5, {{6, "1.00"}})}};
  f.write({first, second});
  // MOSS's W-2 and NASH's 1099-INT are named by records the Form Files do not hold.
  editRecord(f, "ER1.90", kRecipientLayout.length, 13,
             [](Record& r) { r.setInteger(recipient::kFormRecordNumber, 40); });
  editRecord(f, "ER1.90", kRecipientLayout.length, 14, [](Record& r) { r.setInteger(recipient::kFormType, 0); });

  // Checked after the two edits, from the same files that the print jobs read below. For the
  // 1099-INT it has to find FOX and GRAY only: 2 statements, 20.00 of tax and 120.40 + 10.10 +
  // 79.60 + 0.90 = 211.00 reported.
  const CollectedReport check = checkOf(f);
  // Holds pointers into check.transmittals, which is const and lives to the end of the test, so
  // they stay valid.
  std::map<int, const TransmittalTotals*> checked;
  for (const auto& [employer, t] : check.transmittals)
    if (employer == 1) checked[t.formType] = &t;
  // ASSERT, because checked[t] on a missing form would add a null pointer and the comparison would
  // follow it.
  ASSERT_EQ(checked.size(), 9u);

  auto expectSame = [](const TransmittalTotals& t, const PrintedTotals& printed, int formType) {
    SCOPED_TRACE(formLabel(formType));
    EXPECT_EQ(t.statements, printed.statements);
    // Both sides become maps by entry, so the order of the boxes does not matter, but a box that
    // one side lacks does.
    std::map<int, int64_t> checkedBoxes;
    for (const TransmittalTotals::Box& b : t.boxes) checkedBoxes[b.entry] = b.cents;
    // The 1099-S and 1098 leave the federal tax place of the 1096 blank.
    std::map<int, int64_t> want = printed.byEntry;
    // For forms 8 and 9 the check has no federal tax box, while the layout still has a place for
    // it, read back as 0. That place must be blank, and it is then taken out so that the maps can
    // be equal.
    if (formType >= 8) {
      EXPECT_EQ(want[k1096FederalTax], 0);
      want.erase(k1096FederalTax);
    }
    EXPECT_EQ(checkedBoxes, want);
  };
  for (int t : {1, 2}) {
    // The printer's output piles up from job to job. Emptied here, it holds this W-3 alone, which
    // the single form expected below relies on.
    f.machine.printer.output.clear();
    // The first key follows the form, 1 or 2, so the two runs print one W-3 for each kind.
    f.keys({t == 1 ? "1" : "2", "1"});
    ASSERT_TRUE(f.run(printW3));
    const auto forms = printedForms(f.printed());
    ASSERT_EQ(forms.size(), 1u);
    // The count is read 6 characters wide here and 4 wide for the 1096, as the two jobs print it
    // differently.
    expectSame(*checked[t], readTransmittal(forms[0], w3Layout(t), 6), t);
  }
  f.machine.printer.output.clear();
  // The seven forms from 3 to 9 are keyed in turn in one job, which prints a 1096 for each of them
  // in that order.
  f.keys({"1", "3", "4", "5", "6", "7", "8", "9", keys::kF1});
  ASSERT_TRUE(f.run(print1096));
  const auto forms = printedForms(f.printed());
  ASSERT_EQ(forms.size(), 7u);
  for (int t = 3; t <= kFormTypes; ++t) {
    // The first 1096 is for form 3, so form t is at t - 3. The seven forms asserted above keep the
    // index in range.
    const std::vector<std::string>& lines = forms[static_cast<size_t>(t - 3)];
    // Looks for the first X on the 21st line, so a mark in an earlier box fails too. It is
    // asserted before the totals, since they would mean nothing if this were the 1096 of another
    // form.
    ASSERT_EQ(lines.at(20).find('X'), static_cast<size_t>(formCheckColumn(t) - 3)) << t;  // the form's own box
    expectSame(*checked[t], readTransmittal(lines, form1096Layout(), 4), t);
  }
  // The second employer's totals are its own.
  int betaStatements = 0;
  // OWEN's W-2 and POPE's 1099-INT make two statements under employer 2. Together with the nine
  // comparisons above this shows that the forms are divided between the employers and not dropped.
  for (const auto& [employer, t] : check.transmittals)
    if (employer == 2) betaStatements += t.statements;
  EXPECT_EQ(betaStatements, 2);
}

// The pass a transmittal job adds up with: its Pause Check is asked before each
// statement, and a "stop" still counts the statement it was asked for.
TEST(DiskCheck, AddingUpStopsAfterThePauseChecksStatement) {
  TransmittalFixture f;
  // Three W-2s at records 1, 3 and 4 with a 1099-INT between them, so that the number of a record
  // and the number of a statement differ.
  f.write({acme({cleanW2("ADAMS"), other("BAKER", 5, {{6, "1.00"}}), cleanW2("COLE"), cleanW2("DUNN")})});
  SharedSettings settings = f.settings;
  RecordStore store(f.drives, settings);
  store.openRecordFilesToRead();
  // The index is opened under its file name and gives a null pointer when it is not there, hence
  // the assertion before it is used. It must outlive the pass, which is built on it.
  const std::unique_ptr<RecordFile> index = RecordFile::openExisting(f.drives, 'C', "ER1.90", kRecipientLayout.length);
  ASSERT_TRUE(index);
  // One pass serves all the calls below. Each starts again at its own first record, so a call that
  // was stopped early must leave nothing behind for the next.
  RecipientPass pass(store, *index);
  for (int stopAt : {1, 2, 3, 4}) {
    // The question count and the totals start afresh for each stop, or the amounts of earlier
    // rounds would be added in.
    int asked = 0;
    BoxTotals totals;
    // The answer turns false at question number stopAt. With 2, the first question is answered
    // true and the second false, and the result is still 2. With 4 there is no stop, as the three
    // W-2s ask three questions. If the 1099-INT asked one as well, stopping at 2 would give a
    // single statement.
    EXPECT_EQ(addUpStatements(pass, 1, 1, 4, totals, [&](int) { return ++asked < stopAt; }), std::min(stopAt, 3));
    // Each W-2 has wages of 10,000.00 in entry 11, which is 1,000,000 cents. The totals must hold
    // the statement at which the pass stopped, not just count it.
    EXPECT_EQ(totals.cents(11), std::min(stopAt, 3) * 1000000) << stopAt;
  }
  BoxTotals range;
  // Both ends of the range belong to it: record 3 is the W-2 that is counted, and record 2 is
  // passed over because it is another form. Without a Pause Check the pass runs to the end of the
  // range.
  EXPECT_EQ(addUpStatements(pass, 1, 2, 3, range), 1);  // records 2 and 3: one W-2
}

}  // namespace
}  // namespace formsmith::testing

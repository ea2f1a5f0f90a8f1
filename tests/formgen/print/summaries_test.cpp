// The summary sheets: sheets per employer with their ejects, sections, recipient
// lines and totals against golden bytes, the page break, and Esc.
#include <gtest/gtest.h>

#include <algorithm>

#include "formgen/menus/form_selection.h"
#include "formgen/menus/print_menus.h"
#include "formgen/menus/print_prompts.h"
#include "formgen/print/summaries.h"
#include "support/transmittal_fixture.h"

namespace formsmith::testing {
namespace {

std::vector<std::string> linesOf(const std::string& readable) {
  std::vector<std::string> lines;
  for (size_t p = 0, q; (q = readable.find('\n', p)) != std::string::npos; p = q + 1)
    lines.push_back(readable.substr(p, q - p));
  return lines;
}

// Three employers; only the second has W-2s (and a 1099-INT that is not chosen).
std::vector<EmployerData> threeEmployers() {
  return {{fullEmployer("ALPHA SUPPLY"), {payee("NOLAN", "NED", 5, {{6, "10.00"}})}},
          {fullEmployer("BETA BUILDERS"),
           {payee("WASHINGTONSK", "GEORGE", 1,
                  {{8, "100.00"},
                   {9, "1.00"},
                   {10, "1200.50"},
                   {11, "25000.00"},
                   {12, "1912.50"},
                   {13, "99.99"},
                   {14, "20.00"},
                   {22, "12.50"},
                   {28, "7.25"},
                   {25, "3.00"}}),
            payee("KIM", "", 5, {{6, "5.00"}}),
            payee("LEE", "ANN", 1, {{10, "800.00"}, {11, "15000.00"}, {12, "-1147.50"}, {31, "2.00"}})}},
          {fullEmployer("GAMMA GRAIN"), {}}};
}

TEST(Summaries, AllEmployersGivesEachItsSheetAndEject) {
  TransmittalFixture f;
  f.write(threeEmployers(), 2);
  f.keys({"x", "1", "1", keys::kF1});
  ASSERT_TRUE(f.run(printSummaries));
  expectGolden(f.printed(), "summary_all_w2.txt");
  EXPECT_EQ(f.machine.printer.jobs, 1);
  EXPECT_EQ(f.session->screen.video.text(23, 2, 7), " PRINT ");
  EXPECT_EQ(f.session->screen.video.text(22, 52, 3), "<1>");
  // The Current Employer's index file is open again, its record in hand.
  EXPECT_EQ(trimField(f.session->employer.record.bytes().substr(0, 30)), "BETA BUILDERS");
  EXPECT_EQ(f.session->store.readRecipient(1).bytes().substr(14, 12), "WASHINGTONSK");
}

TEST(Summaries, TheW2StateTaxColumnAddsBothLines) {
  TransmittalFixture f;
  f.write(threeEmployers(), 2);
  f.keys({"2", "1", keys::kF1});
  ASSERT_TRUE(f.run(printSummaries));
  const auto lines = linesOf(readablePrint(f.printed()));
  const auto it =
      std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("WASHINGTON,"); });
  ASSERT_NE(it, lines.end());
  // The 12-letter last name is cut to 10; state tax 12.50 + 7.25 after 2 blanks.
  EXPECT_EQ(it->substr(0, 27), "WASHINGTON, G. 123-45-6789 ");
  EXPECT_EQ(it->substr(104, 13), "        19.75");
  EXPECT_EQ(it->substr(117, 13), "         3.00");
  EXPECT_EQ(it->size(), 130u);
}

TEST(Summaries, SectionsInFormTypeOrderEachWithItsTotals) {
  TransmittalFixture f;
  f.write(threeEmployers(), 2);
  f.keys({"2", "5", "1", keys::kF1});
  ASSERT_TRUE(f.run(printSummaries));
  std::vector<std::string> shown;
  for (const std::string& l : linesOf(readablePrint(f.printed())))
    if (l.starts_with("SUMMARY") || l.find("TOTALS") != std::string::npos) shown.push_back(l.substr(0, 30));
  EXPECT_EQ(shown,
            (std::vector<std::string>{"SUMMARY SHEET for BETA BUILDER", "SUMMARY: W-2      ",
                                      std::string(19, ' ') + "TOTALS" + std::string(5, ' '), "SUMMARY: 1099-INT ",
                                      std::string(19, ' ') + "TOTALS" + std::string(5, ' ')}));
  // The 1099-INT line and its five totals; "KIM" has no first name.
  const auto lines = linesOf(readablePrint(f.printed()));
  const auto kim = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("KIM"); });
  ASSERT_NE(kim, lines.end());
  EXPECT_EQ(*kim, "KIM,  .        123-45-6789         5.00         0.00         0.00         0.00         0.00");
  EXPECT_EQ(lines[lines.size() - 3].size(), 26u + 5 * 13);
}

TEST(Summaries, ASectionOf55LinesBreaksAfterItsFifty3rd) {
  TransmittalFixture f;
  EmployerData e{fullEmployer("LENDERS TRUST"), {}};
  for (int i = 1; i <= 55; ++i)
    e.recipients.push_back(payee("PAYEE" + std::to_string(100 + i), "P", 9, {{6, std::to_string(i) + ".00"}}));
  f.write({e});
  f.keys({"2", "9", keys::kF1});
  ASSERT_TRUE(f.run(printSummaries));
  expectGolden(f.printed(), "summary_page_break.txt");
  // Active Only: the one eject of the employer after the break's own.
  const std::string out = f.printed();
  EXPECT_EQ(std::count(out.begin(), out.end(), '\f'), 2);
}

TEST(Summaries, TheDividendLinePrintsTheAmountEachHeadingNames) {
  TransmittalFixture f;
  f.write({{fullEmployer("DIVCO"),
            {payee("OWENS", "OLGA", 4,
                   {{6, "1.00"},
                    {8, "200.00"},
                    {9, "150.00"},
                    {10, "30.00"},
                    {11, "20.00"},
                    {12, "4.00"},
                    {13, "        5.00 "} /* 12 columns and a blank, as the screen stores it */,
                    {14, "CANADA"},
                    {15, "60.00"},
                    {16, "70.00"}}),
             payee("PRICE", "PAT", 4, {{6, "2.00"}, {8, "100.00"}, {13, "        1.50 "}, {16, "0.50"}})}}});
  f.keys({"2", "4", keys::kF1});
  ASSERT_TRUE(f.run(printSummaries));
  const auto lines = linesOf(readablePrint(f.printed()));
  ASSERT_GE(lines.size(), 12u);
  EXPECT_EQ(lines[4], "SUMMARY: 1099-DIV ");
  const char* headings[] = {" Fed Tax W/H", "  Gross Divd", "  Invest Exp", "  Cap Gain D",
                            "  NonTax Dis", "  Foreign Tx", "        Cash", "  Noncash FM"};
  ASSERT_EQ(lines[5].size(), 27u + 8 * 13 - 1);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(lines[5].substr(27 + 13 * i, 12), headings[i]) << i;
  // Federal tax, gross dividends, investment expenses, capital gain, nontaxable,
  // foreign tax paid, cash and noncash liquidation: each column ends 13 on.
  EXPECT_EQ(lines[8],
            "OWENS, O.      123-45-6789         1.00       200.00         4.00        30.00"
            "        20.00         5.00        60.00        70.00");
  EXPECT_EQ(lines[11], std::string(19, ' ') + "TOTALS" + std::string(1, ' ') +
                           "         3.00       300.00         4.00        30.00        20.00"
                           "         6.50        60.00        70.50");
}

TEST(Summaries, ATotalTooWideIsPrintedAfterAPercentSign) {
  TransmittalFixture f;
  EmployerData e{fullEmployer("LAND SALES"), {}};
  for (int i = 0; i < 11; ++i)
    e.recipients.push_back(payee("SELLER" + std::to_string(i), "S", 8, {{7, "999999999.99"}}));
  f.write({e});
  f.keys({"2", "8", keys::kF1});
  ASSERT_TRUE(f.run(printSummaries));
  const auto lines = linesOf(readablePrint(f.printed()));
  const auto it = std::find_if(lines.begin(), lines.end(),
                               [](const std::string& l) { return l.find("TOTALS") != std::string::npos; });
  ASSERT_NE(it, lines.end());
  // The 1099-S line has its one total only.
  EXPECT_EQ(*it, std::string(19, ' ') + "TOTALS %10999999999.89");
}

TEST(Summaries, EscStopsPrintingButEveryEmployerIsEjected) {
  TransmittalFixture f;
  f.write(threeEmployers(), 1);
  // All Employers: Pause Checks follow the reads. The first employer has one
  // recipient, checked once per Form Type section: Esc in its second section.
  f.keyboard.ahead[2] = keys::kEsc;
  f.keys({"1", "1", "5", keys::kF1});
  ASSERT_TRUE(f.run(printSummaries));
  const std::string out = readablePrint(f.printed());
  EXPECT_EQ(out.find("BETA"), std::string::npos) << out;
  EXPECT_EQ(out.find("NOLAN"), std::string::npos) << out;
  EXPECT_EQ(f.printed().find("SUMMARY SHEET for ALPHA SUPPLY"), 4u);
  const std::string raw = f.printed();
  EXPECT_EQ(std::count(raw.begin(), raw.end(), '\f'), 3);
  // Condensed Off still ends the job.
  EXPECT_TRUE(raw.ends_with("\f\x1b\x12\x80\r\n"));
  // Every record of every section still passes its Pause Check: 9 sections of
  // ALPHA's one recipient and of BETA's three.
  EXPECT_EQ(f.keyboard.looks, 9 * (1 + 3));
}

TEST(Summaries, NothingChosenOrEscPrintsNothing) {
  for (auto script : {std::vector<keys::KeyText>{keys::kEsc}, std::vector<keys::KeyText>{"1", "3", "3", keys::kF1}}) {
    TransmittalFixture f;
    f.write(threeEmployers(), 2);
    for (const auto& k : script) f.keys({k});
    ASSERT_TRUE(f.run(printSummaries));
    EXPECT_EQ(f.machine.printer.jobs, 0);
    EXPECT_EQ(f.session->screen.video.text(24, 31, 19), "<F5> OTHER PRINTING");
  }
}

TEST(Summaries, TheStatusRows) {
  TransmittalFixture f;
  f.write(threeEmployers(), 2);
  showPrintMenu(f.session->screen);
  EXPECT_FALSE(f.run(printSummaries));
  EXPECT_EQ(f.session->screen.video.text(24, 2, 25), " PRINT: SUMMARY OF FORMS ");
  EXPECT_EQ(f.session->screen.video.text(25, 2, 47), "<1> ALL EMPLOYERS  <2> ACTIVE ONLY  <ESC> EXIT ");
  const Cell& heading = f.session->screen.video.at(24, 2);
  const Cell& prompt = f.session->screen.video.at(25, 2);
  EXPECT_EQ(ColourPair(heading.fg, heading.bg), normalColours(f.settings));
  EXPECT_EQ(ColourPair(prompt.fg, prompt.bg), reverseColours(f.settings));
}

}  // namespace
}  // namespace formsmith::testing

#include "formgen/print/summary_layouts.h"

#include "formgen/store/catalogue.h"

namespace formsmith {

namespace {
using H = std::string_view;

const H kW2Headings[] = {"  Allct Tips", "  Advncd EIC", " Fed Tax W/H", "  Wages,Tips",
                         "  SS Tax W/H", "     SS Tips", "   State Tax", "   Local Tax"};
const H kW2Labels[] = {"(6)", "(7)", "(9)", "(10)", "(11)", "(16a)", "(17)", "(20)"};
const SummaryColumn kW2Columns[] = {{8},  {9},  {10}, {11},
                                    {12}, {14}, {22, 28}, {25, 31}};

const H kW2pHeadings[] = {"  St Tax W/H", "  Gross Amt.", " Taxable Amt", " Fed Tax W/H"};
const H kW2pLabels[] = {"(5)", "(9)", "(10)", "(11)"};
const SummaryColumn kW2pColumns[] = {{8}, {10}, {11}, {12}};

const H kMiscHeadings[] = {" Fed Tax W/H", "       Rents", "   Royalties", "      Prizes",
                           "  Fishing Pr", "  Med Health", "   Nonemp Cp", "   Sub Pymnt"};
const H kMiscLabels[] = {"(4)", "(1)", "(2)", "(3)", "(5)", "(6)", "(7)", "(8)"};
const SummaryColumn kMiscColumns[] = {{6},  {8},  {9},  {10},
                                      {11}, {12}, {13}, {14}};

// Each column holds the amount its heading names: federal tax withheld, gross
// dividends, investment expenses, capital gain distributions, nontaxable
// distributions, foreign tax paid, cash and noncash liquidation distributions.
const H kDivHeadings[] = {" Fed Tax W/H", "  Gross Divd", "  Invest Exp", "  Cap Gain D",
                          "  NonTax Dis", "  Foreign Tx", "        Cash", "  Noncash FM"};
const H kDivLabels[] = {"(4)", "(1)", "(2)", "(3)", "(5)", "(6)", "(8)", "(9)"};
const SummaryColumn kDivColumns[] = {{6},  {8},  {12}, {10},
                                     {11}, {13}, {15}, {16}};

const H kIntHeadings[] = {"    Earnings", "  Early W Pt", "  US Save Bd", " Fed Tax W/H", "  Foreign Tx"};
const H kIntLabels[] = {"(1)", "(2)", "(3)", "(4)", "(5)"};
const SummaryColumn kIntColumns[] = {{6}, {7}, {8}, {9}, {10}};

const H kRHeadings[] = {" Fed Tax W/H", "  Gross Dist", "  Taxabl Amt", "  Bx 3 CG El",
                        "  Emplye Ctb", "   Unrlzd Ap", "   Other    ", "   State W/H"};
const H kRLabels[] = {"(4)", "(1)", "(2)", "(3)", "(5)", "(6)", "(8)", "(10)"};
const SummaryColumn kRColumns[] = {{6},  {8},  {9},  {10},
                                   {11}, {12}, {14}, {17}};

const H kBHeadings[] = {"  Stock Bond", "   Bartering", " Fed Tax W/H", " Prft/Lss 88",
                        " Unrl P/L 87", " Unrl P/L 88", "  Aggreg P/L"};
const H kBLabels[] = {"(2)", "(3)", "(4)", "(6)", "(7)", "(8)", "(9)"};
const SummaryColumn kBColumns[] = {{8}, {11}, {12}, {14}, {15}, {16}, {17}};

const H kSHeadings[] = {"Gross Proceeds"};
const H kSLabels[] = {"(2)"};
const SummaryColumn kSColumns[] = {{7}};

const H k1098Headings[] = {"Mortg Intrst"};
const H k1098Labels[] = {"(1)"};
const SummaryColumn k1098Columns[] = {{6}};

const SummarySection kSections[kFormTypes] = {
    {kW2Headings, kW2Labels, kW2Columns},       {kW2pHeadings, kW2pLabels, kW2pColumns},
    {kMiscHeadings, kMiscLabels, kMiscColumns}, {kDivHeadings, kDivLabels, kDivColumns},
    {kIntHeadings, kIntLabels, kIntColumns},    {kRHeadings, kRLabels, kRColumns},
    {kBHeadings, kBLabels, kBColumns},          {kSHeadings, kSLabels, kSColumns},
    {k1098Headings, k1098Labels, k1098Columns},
};
}  // namespace

const SummarySection& summarySection(int formType) {
  formInfo(formType);  // range check
  return kSections[formType - 1];
}

}  // namespace formsmith

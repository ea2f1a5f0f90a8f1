#include "formgen/print/transmittal_layouts.h"

#include <array>
#include <stdexcept>

#include "formgen/store/form_totals.h"

namespace formsmith {

namespace {

using namespace items;

// The total of a W-2 or W-2P box: the Box Totals entry of its field.
constexpr PrintItem total(int line, int column, const Field& box) { return made(line, column, box.entry); }
consteval const Field& w2(std::string_view column) { return formField(1, column); }
consteval const Field& w2p(std::string_view column) { return formField(2, column); }

// The two places of the identification number on line 18 of the 1096.
constexpr int k1096SsnColumn = 22;
constexpr int k1096EinColumn = 7;

// Lines 1 to 6 are the same for both W-3 forms.
// clang-format off
constexpr PrintItem kW3Head[] = {
    employerField(1, 6, employer::kControlNumber),
    payerMark(3, 18, employer::kKindOfPayer, 1), employerField(3, 46, employer::kStateId),
    payerMark(5, 3, employer::kKindOfPayer, 4), employerField(5, 46, employer::kStateId), statements(5, 60),
};
// clang-format on

// clang-format off
constexpr PrintItem kW3ForW2[] = {
    employerField(7, 6, employer::kEstablishmentNumber), total(7, 23, w2("allocated_tips")),
        total(7, 47, w2("advance_eic_payment")),
    total(9, 6, w2("federal_tax_withheld")), total(9, 23, w2("wages_tips_other")),
        total(9, 47, w2("social_security_tax_withheld")),
    total(11, 6, w2("social_security_wages")), total(11, 23, w2("social_security_tips")),
        total(11, 47, w2("nonqualified_plans")),
    total(13, 6, w2("dependent_care_benefits")), total(13, 23, w2("fringe_benefits")),
    employerField(15, 17, employer::kFedId),
    employerField(17, 6, employer::kName),
    employerField(19, 6, employer::kStreet),
    employerField(20, 6, employer::kCityStateZip),
    employerField(21, 48, employer::kThirdPartyTax),
};
// clang-format on

// clang-format off
constexpr PrintItem kW3ForW2P[] = {
    employerField(7, 6, employer::kEstablishmentNumber),
    total(9, 6, w2p("federal_tax_withheld")),
    employerField(15, 17, employer::kFedId),
    employerField(17, 7, employer::kName), total(17, 47, w2p("gross_annuity_pension")),
    employerField(19, 7, employer::kStreet), total(19, 47, w2p("taxable_amount")),
    employerField(20, 7, employer::kCityStateZip),
    employerField(21, 48, employer::kThirdPartyTax),
};
// clang-format on

// clang-format off
constexpr PrintItem k1096[] = {
    employerField(7, 22, employer::kName),
    employerField(9, 22, employer::kStreet),
    employerField(11, 22, employer::kCityStateZip),
    idNumber(18, k1096EinColumn, k1096SsnColumn, employer::kFedId), statements(18, 38), made(18, 43, k1096FederalTax),
        made(18, 61, k1096TotalReported),
    formCheck(21, -2),
};
// clang-format on

// A W-3: its head, then the lines of its form.
template <size_t N>
constexpr std::array<PrintItem, std::size(kW3Head) + N> w3(const PrintItem (&body)[N]) {
  std::array<PrintItem, std::size(kW3Head) + N> all{};
  size_t i = 0;
  for (const PrintItem& item : kW3Head) all[i++] = item;
  for (const PrintItem& item : body) all[i++] = item;
  return all;
}

constexpr auto kW3ItemsForW2 = w3(kW3ForW2);
constexpr auto kW3ItemsForW2P = w3(kW3ForW2P);
constexpr PrintLayout kW3Layouts[] = {{21, kW3ItemsForW2}, {21, kW3ItemsForW2P}};
constexpr PrintLayout k1096Layout{21, k1096};

}  // namespace

const PrintLayout& w3Layout(int formType) {
  if (formType != 1 && formType != 2) throw std::out_of_range("W-3 form");
  return kW3Layouts[formType - 1];
}

const PrintLayout& form1096Layout() { return k1096Layout; }

}  // namespace formsmith

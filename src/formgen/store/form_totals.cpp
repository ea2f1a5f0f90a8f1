#include "formgen/store/form_totals.h"

#include <array>
#include <initializer_list>

#include "formgen/store/catalogue.h"

namespace formsmith {

namespace {

// The totalled fields of one Form Type, found in its layout once.
struct Totalled {
  std::array<const Field*, BoxTotals::kEntries> fields{};
  size_t count = 0;
};

Totalled fieldsOf(int formType, std::initializer_list<int> entries) {
  Totalled t;
  for (int entry : entries)
    if (const Field* f = formLayout(formType).byEntry(entry)) t.fields[t.count++] = f;
  return t;
}

void addFields(BoxTotals& totals, int entry, const Totalled& t, std::string_view form, bool byOwnEntry) {
  for (size_t i = 0; i < t.count; ++i) {
    const Field& f = *t.fields[i];
    totals.addCents(byOwnEntry ? f.entry : entry,
                    amountCents(form.substr(static_cast<size_t>(f.offset), static_cast<size_t>(f.width))));
  }
}

}  // namespace

void accumulateTotals(BoxTotals& totals, int formType, std::string_view form) {
  static const std::array<Totalled, 2> byType = {fieldsOf(1, {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 21}),
                                                 fieldsOf(2, {8, 10, 11, 12})};
  if (formType != 1 && formType != 2) return;
  addFields(totals, 0, byType[static_cast<size_t>(formType - 1)], form, true);
}

void accumulate1096Totals(BoxTotals& totals, int formType, std::string_view form) {
  struct Sums {
    Totalled federalTax, totalReported;
  };
  static const std::array<Sums, 7> byType = {
      Sums{fieldsOf(3, {6}), fieldsOf(3, {8, 9, 10, 11, 12, 13, 14, 16})},
      Sums{fieldsOf(4, {6}), fieldsOf(4, {8, 15, 16})},
      Sums{fieldsOf(5, {9}), fieldsOf(5, {6, 8})},
      Sums{fieldsOf(6, {6}), fieldsOf(6, {8})},
      Sums{fieldsOf(7, {12}), fieldsOf(7, {8, 11})},
      Sums{fieldsOf(8, {}), fieldsOf(8, {7})},
      Sums{fieldsOf(9, {}), fieldsOf(9, {6})},
  };
  if (formType < 3 || formType > kFormTypes) return;
  const Sums& s = byType[static_cast<size_t>(formType - 3)];
  addFields(totals, k1096FederalTax, s.federalTax, form, false);
  addFields(totals, k1096TotalReported, s.totalReported, form, false);
}

int addUpStatements(RecipientPass& pass, int formType, int first, int last, BoxTotals& totals,
                    const std::function<bool(int record)>& pauseCheck) {
  int statements = 0;
  for (int r = first; r <= last; ++r) {
    const RecipientPass::Recipient recipient = pass.recipient(r);
    if (recipient.ref.formType != formType) continue;
    const std::optional<std::string_view> form = pass.form(recipient.ref);
    if (!form) continue;
    const bool goOn = !pauseCheck || pauseCheck(r);
    if (formType <= 2) accumulateTotals(totals, formType, *form);
    else accumulate1096Totals(totals, formType, *form);
    ++statements;
    if (!goOn) break;
  }
  return statements;
}

}  // namespace formsmith

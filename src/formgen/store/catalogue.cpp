/*
 * Answers lookups about forms and employer screen fields from tables fixed at compile time. Each
 * form's field table is condensed into one FormInfo, stored at Form Type minus 1. formInfo and
 * formCheckColumn throw for a Form Type outside their range, while formNameOrBlanks returns blanks
 * instead.
 */
#include "formgen/store/catalogue.h"

#include <iterator>
#include <stdexcept>

namespace formsmith {

namespace {

constexpr int entryCount(std::span<const Field> fs) {
  int n = 0;
  for (const Field& f : fs) n += f.entry > 0;
  return n;
}

constexpr FormInfo info(const FormTable& t) {
  // The first five rows are left out of the length because their offsets lie in the index record,
  // not the form record.
  return {t.name, recordLength(t.fields.subspan(5)), entryCount(t.fields), t.fields, t.companyName};
}

constexpr FormInfo kForms[kFormTypes] = {
    info(kFormTables[0]), info(kFormTables[1]), info(kFormTables[2]), info(kFormTables[3]), info(kFormTables[4]),
    info(kFormTables[5]), info(kFormTables[6]), info(kFormTables[7]), info(kFormTables[8]),
};

// Form Types 3..9.
constexpr int kFormCheckColumns[7] = {47, 30, 41, 63, 24, 68, 13};

}  // namespace

bool isFormType(int formType) { return formType >= 1 && formType <= kFormTypes; }

std::string_view formNameOrBlanks(int formType) {
  constexpr std::string_view kNoFormName = "         ";
  static_assert(kNoFormName.size() == kFormTables[0].name.size());
  return isFormType(formType) ? formInfo(formType).name : kNoFormName;
}

const FormInfo& formInfo(int formType) {
  if (!isFormType(formType)) throw std::out_of_range("Form Type");
  return kForms[formType - 1];
}

const Field& employerScreenField(int entry) {
  if (entry < 1 || entry > static_cast<int>(std::size(fields::kEmployerFields)))
    throw std::out_of_range("employer screen entry");
  return fields::kEmployerFields[entry - 1];
}

const Field& FormInfo::field(int entry) const {
  if (entry >= 1 && entry <= 5) return fields[static_cast<size_t>(entry - 1)];
  // Searched by entry number because an unused row shifts those after it: W-2 entry 24 is at index
  // 24, not 23.
  for (const Field& f : fields.subspan(5))
    if (f.entry == entry && entry <= fieldCount) return f;
  throw std::out_of_range("field entry");
}

int formCheckColumn(int formType) {
  if (formType < 3 || formType > kFormTypes) throw std::out_of_range("Form Type");
  return kFormCheckColumns[formType - 3];
}

}  // namespace formsmith

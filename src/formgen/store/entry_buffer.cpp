/*
 * Gathers a recipient's texts from its index and form records into one numbered array, and splits
 * them back again. Reading and writing both ask inIndexRecord which record holds an element, so
 * the two directions agree.
 */
#include "formgen/store/entry_buffer.h"
#include "formgen/store/record_views.h"

#include <stdexcept>

#include "formgen/store/catalogue.h"
#include "settings/number_text.h"

namespace formsmith {

EntryBuffer::EntryBuffer(int formType) : formType_(formType), fieldCount_(formInfo(formType).fieldCount) {}

int EntryBuffer::checked(int element) const {
  // Element 0 is refused although the array has that slot, and so is one past this form's count,
  // even where the array is longer.
  if (element < 1 || element > fieldCount_) throw std::out_of_range("Entry Buffer element");
  return element;
}

EntryBuffer EntryBuffer::fromRecords(int formType, const Record& index, const Record& form) {
  EntryBuffer e(formType);
  const RecordLayout& layout = formLayout(formType);
  for (int i = 1; i <= e.fieldCount_; ++i)
    e[i] = trimField(inIndexRecord(i) ? index.field(kRecipientLayout, i) : form.field(layout, i));
  return e;
}

void EntryBuffer::showZeroAmounts() {
  const FormInfo& info = formInfo(formType_);
  for (int i = 1; i <= fieldCount_; ++i) {
    const Field& f = info.field(i);
    if (!f.isAmount() || leadingNumber(elements_[i]) != 0) continue;
    // The 4 is the length of "0.00": a screen length of 12 gives 8 blanks before it. A length
    // under 4 would wrap the unsigned subtraction.
    elements_[i] = std::string(static_cast<size_t>(f.length) - 4, ' ') + "0.00";
  }
}

Record EntryBuffer::indexRecord(int formRecordNumber) const {
  Record r(kRecipientLayout.length);
  for (int i = 1; i <= fieldCount_; ++i)
    if (inIndexRecord(i)) r.setField(kRecipientLayout, i, elements_[i]);
  // Both numbers are narrowed to 16 bits, so a record number above 32767 would not survive.
  r.setInteger(recipient::kFormType, static_cast<int16_t>(formType_));
  r.setInteger(recipient::kFormRecordNumber, static_cast<int16_t>(formRecordNumber));
  return r;
}

void EntryBuffer::storeInto(Record& form) const {
  const RecordLayout& layout = formLayout(formType_);
  for (int i = 1; i <= fieldCount_; ++i)
    if (!inIndexRecord(i)) form.setField(layout, i, elements_[i]);
}

Record EntryBuffer::newFormRecord() const {
  Record r(std::string(static_cast<size_t>(formLayout(formType_).length), ' '));
  storeInto(r);
  return r;
}

}  // namespace formsmith

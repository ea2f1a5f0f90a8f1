#pragma once
// Employer and Recipient Index records read by name: small views of a record's
// bytes, so that a reader says which field it means and where that field lies
// is written once, in its row of the field tables. A view holds no bytes of its
// own; it is valid while the bytes it views are.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "formgen/store/record_layouts.h"

namespace formsmith {

// What an index record says of its form, read from its bytes without trusting
// them: the Form Type and the Form Record Number.
struct FormRef {
  int formType = 0;
  int number = 0;
};

// The fields a record file is kept sorted by, in key order; each field's bytes
// at their full width, compared byte by byte.
template <size_t N>
struct SortFields {
  std::array<const Field*, N> fields;

  std::string keyOf(std::string_view record) const {
    std::string key;
    for (const Field* f : fields) key += fieldBytes(record, *f);
    return key;
  }
  // Whether an edit buffer element (an entry number) is one of the key's fields.
  constexpr bool holds(int entry) const {
    return std::any_of(fields.begin(), fields.end(), [&](const Field* f) { return f->entry == entry; });
  }
};

// The Employer File is sorted by the employer's name.
inline constexpr SortFields<1> kEmployerSort{{&employer::kName}};
// A Recipient Index File by last name, then first name.
inline constexpr SortFields<2> kRecipientSort{{&recipient::kLastName, &recipient::kFirstName}};

// The bytes of one record, viewed; what the two views below share.
class RecordView {
 public:
  constexpr explicit RecordView(std::string_view bytes) : bytes_(bytes) {}
  explicit RecordView(const Record& r) : bytes_(r.bytes()) {}
  // Neither would outlive the bytes it views.
  RecordView(const Record&&) = delete;
  RecordView(std::string&&) = delete;

 protected:
  std::string_view text(const Field& f) const { return fieldBytes(bytes_, f); }
  int integer(const Field& f) const { return fieldInteger(bytes_, f); }
  std::string_view bytes_;
};

class EmployerView : public RecordView {
 public:
  using RecordView::RecordView;

  std::string_view name() const { return text(employer::kName); }
  std::string_view fedId() const { return text(employer::kFedId); }
  std::string_view recipientFileName() const { return text(employer::kRecipientFileName); }
  // The Recipient Count as the disk holds it: below zero only on a damaged
  // record. The check reports such a count; a screen saving the employer keeps it.
  int storedRecipientCount() const { return integer(employer::kRecipientCount); }
  // The recipients there are to read, show and print: a count below zero is
  // none, so no loop over a damaged record runs backwards or reads slot 0.
  int recipientCount() const { return std::max(0, storedRecipientCount()); }
  std::string sortKey() const { return kEmployerSort.keyOf(bytes_); }
};

class IndexView : public RecordView {
 public:
  using RecordView::RecordView;

  std::string_view firstName() const { return text(recipient::kFirstName); }
  std::string_view lastName() const { return text(recipient::kLastName); }
  std::string_view street() const { return text(recipient::kStreet); }
  std::string_view cityStateZip() const { return text(recipient::kCityStateZip); }
  std::string_view idNumber() const { return text(recipient::kIdNumber); }
  int formType() const { return integer(recipient::kFormType); }
  int formRecordNumber() const { return integer(recipient::kFormRecordNumber); }
  FormRef formRef() const { return {formType(), formRecordNumber()}; }
  std::string sortKey() const { return kRecipientSort.keyOf(bytes_); }
};

// Whether an Entry Buffer element is held by the index record; the others are
// the form record's.
constexpr bool inIndexRecord(int element) { return kRecipientLayout.byEntry(element) != nullptr; }

}  // namespace formsmith

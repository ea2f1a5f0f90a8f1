#pragma once
// The Entry Buffer: a recipient's field texts between its records and the
// screens and print jobs that show them.
#include <array>
#include <string>

#include "formgen/store/record_layouts.h"

namespace formsmith {

// The texts of the recipient being edited, indexed 1 .. Field Count of its Form
// Type: 1-5 the index fields (first name, last name, street, city/state/ZIP,
// identification number), 6 on the form's fields in record order. Text elements
// hold the text without trailing blanks; amount elements the text as the amount
// editor leaves it.
class EntryBuffer {
 public:
  static constexpr int kMostFields = 33;

  // Every element empty.
  explicit EntryBuffer(int formType);
  // The elements of a stored recipient, each trimmed as a field taken into an
  // edit buffer is.
  static EntryBuffer fromRecords(int formType, const Record& index, const Record& form);

  int formType() const { return formType_; }
  int fieldCount() const { return fieldCount_; }
  std::string& operator[](int element) { return elements_.at(checked(element)); }
  const std::string& operator[](int element) const { return elements_.at(checked(element)); }

  // An amount that reads as zero (empty included) becomes "0.00" right-justified
  // to its screen length.
  void showZeroAmounts();
  // The index record of these elements with its Form Type and Form Record Number.
  Record indexRecord(int formRecordNumber) const;
  // The form's elements (6 on) into their fields of a form record; bytes of no
  // field stay.
  void storeInto(Record& form) const;
  // A form record of these elements for a record number never written before; the
  // bytes of no field are blanks.
  Record newFormRecord() const;

 private:
  int checked(int element) const;
  int formType_;
  int fieldCount_;
  std::array<std::string, kMostFields + 1> elements_{};
};

}  // namespace formsmith

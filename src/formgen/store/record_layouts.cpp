/*
 * Builds the record layout of each Form Type at compile time from the form tables, and reads and
 * writes fields in a record's bytes by offset and width. Access by entry number first finds the
 * field in the given layout, then works as access by field does.
 */
#include "formgen/store/record_layouts.h"

#include <cstdlib>
#include <stdexcept>

namespace formsmith {

namespace {

constexpr RecordLayout formFile(const FormTable& t) {
  // The first five fields of a table are left out of the stored record and so do not count towards
  // its length.
  const auto record = t.fields.subspan(5);
  return {t.fileName, recordLength(record), record};
}

constexpr RecordLayout kFormLayouts[kFormTypes] = {
    formFile(kFormTables[0]), formFile(kFormTables[1]), formFile(kFormTables[2]),
    formFile(kFormTables[3]), formFile(kFormTables[4]), formFile(kFormTables[5]),
    formFile(kFormTables[6]), formFile(kFormTables[7]), formFile(kFormTables[8]),
};

// The record lengths data disks are written with.
static_assert(kEmployerLayout.length == 169 && kRecipientLayout.length == 108);
// A table edit that changes a record's length stops the build here, since records on existing
// disks would no longer line up.
static_assert(kFormLayouts[0].length == 252 && kFormLayouts[1].length == 88 && kFormLayouts[2].length == 165);
static_assert(kFormLayouts[3].length == 151 && kFormLayouts[4].length == 116 && kFormLayouts[5].length == 147);
static_assert(kFormLayouts[6].length == 160 && kFormLayouts[7].length == 153 && kFormLayouts[8].length == 146);

const Field& fieldOfEntry(const RecordLayout& layout, int entry) {
  const Field* f = layout.byEntry(entry);
  if (!f) throw std::out_of_range("field entry");
  return *f;
}

}  // namespace

const RecordLayout& formLayout(int formType) {
  if (formType < 1 || formType > kFormTypes) throw std::out_of_range("Form Type");
  return kFormLayouts[formType - 1];
}

void Record::setText(const Field& f, std::string_view value) {
  const auto width = static_cast<size_t>(f.width);
  // Cutting and then padding to exactly the field's width keeps later fields in place: at width 5,
  // "ABCDEFG" is stored as "ABCDE" and "AB" gets three blanks.
  std::string v(value.substr(0, width));
  v.resize(width, ' ');
  bytes_.replace(static_cast<size_t>(f.offset), width, v);
}

void Record::setInteger(const Field& f, int16_t value) {
  // Stored low byte first: 300 becomes the bytes 2C 01 in hex, and -1 becomes FF FF.
  auto u = static_cast<uint16_t>(value);
  bytes_[static_cast<size_t>(f.offset)] = static_cast<char>(u & 0xFF);
  bytes_[static_cast<size_t>(f.offset) + 1] = static_cast<char>(u >> 8);
}

std::string Record::field(const RecordLayout& layout, int entry) const {
  return std::string(text(fieldOfEntry(layout, entry)));
}

void Record::setField(const RecordLayout& layout, int entry, std::string_view value) {
  setText(fieldOfEntry(layout, entry), value);
}

std::string trimField(std::string_view s) { return std::string(trimmedField(s)); }

}  // namespace formsmith

#pragma once
// The record files' layouts, read from the field tables, and records.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "formgen/store/field_tables.h"

namespace formsmith {

// A record file's layout: a view of its rows of the field tables.
struct RecordLayout {
  constexpr RecordLayout(std::string_view name, int recordLength, std::span<const Field> rows)
      : fileName(name), length(recordLength), fields(rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
      const int e = rows[i].entry;
      if (e > 0 && e < kMostEntries && places_[static_cast<size_t>(e)] == 0)
        places_[static_cast<size_t>(e)] = static_cast<uint8_t>(i + 1);
    }
  }
  std::string_view fileName;  // empty for the Recipient Index File, whose name varies
  int length;
  std::span<const Field> fields;
  // The field of an entry number (the first that has it); nullptr when none has it.
  constexpr const Field* byEntry(int entry) const {
    if (entry <= 0 || entry >= kMostEntries || places_[static_cast<size_t>(entry)] == 0) return nullptr;
    return &fields[places_[static_cast<size_t>(entry)] - 1u];
  }

 private:
  static constexpr int kMostEntries = 64;
  std::array<uint8_t, kMostEntries> places_{};  // each entry's place in fields, plus one; 0 for none
};

inline constexpr RecordLayout kEmployerLayout{"EPLR.90", recordLength(fields::kEmployerFields),
                                              fields::kEmployerFields};
inline constexpr RecordLayout kRecipientLayout{"", recordLength(fields::kRecipientFields), fields::kRecipientFields};
// The Form File of a Form Type 1..9: the form's rows after its index fields.
const RecordLayout& formLayout(int formType);

// A field's bytes as they stand in a record's bytes, without a copy; nothing
// when the bytes end before the field does.
constexpr std::string_view fieldBytes(std::string_view record, const Field& f) {
  const auto offset = static_cast<size_t>(f.offset), width = static_cast<size_t>(f.width);
  if (record.size() < offset + width) return {};
  return {record.data() + offset, width};
}
// An entry's bytes in a record's bytes through its layout; nothing for an entry
// the layout does not have.
constexpr std::string_view entryBytes(std::string_view record, const RecordLayout& layout, int entry) {
  const Field* f = layout.byEntry(entry);
  return f ? fieldBytes(record, *f) : std::string_view{};
}
// A 16-bit field of a record's bytes; 0 when the bytes end before the field does.
constexpr int16_t fieldInteger(std::string_view record, const Field& f) {
  const auto offset = static_cast<size_t>(f.offset);
  if (record.size() < offset + 2) return 0;
  return static_cast<int16_t>(static_cast<uint8_t>(record[offset]) | static_cast<uint8_t>(record[offset + 1]) << 8);
}

// One record's bytes with its field encodings, each field named by its row of
// the field tables (employer::kStreet, recipient::kLastName, formField(...)).
class Record {
 public:
  explicit Record(int length) : bytes_(static_cast<size_t>(length), '\0') {}
  explicit Record(std::string bytes) : bytes_(std::move(bytes)) {}

  const std::string& bytes() const { return bytes_; }
  std::string& bytes() { return bytes_; }

  // The field's bytes as stored, at its full width: a view of this record's
  // bytes, valid while the record is (a copy, from a record about to go).
  std::string_view text(const Field& f) const& { return fieldBytes(bytes_, f); }
  std::string text(const Field& f) const&& { return std::string(fieldBytes(bytes_, f)); }
  // Left-justified, blank-padded, cut on the right.
  void setText(const Field& f, std::string_view value);
  int16_t integer(const Field& f) const { return fieldInteger(bytes_, f); }
  void setInteger(const Field& f, int16_t value);

  // By entry number through a layout: the stored bytes, or the value to store
  // (texts and amounts alike are stored left-justified and blank-padded; an amount
  // arrives right-justified to its screen length from the amount editor).
  std::string field(const RecordLayout& layout, int entry) const;
  void setField(const RecordLayout& layout, int entry, std::string_view value);

 private:
  std::string bytes_;
};

// Trim Field: trailing zero bytes, then trailing blanks.
std::string trimField(std::string_view s);
// The same without a copy, for a pass that prints straight from record bytes.
constexpr std::string_view trimmedField(std::string_view s) {
  while (!s.empty() && s.back() == '\0') s.remove_suffix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace formsmith

#pragma once
// The record files' layouts, read from the field tables, and records.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "formgen/store/field_tables.h"
#include "settings/number_text.h"

namespace formsmith {

// A record file's layout: a view of its rows of the field tables.
struct RecordLayout {
  constexpr RecordLayout(std::string_view name, int recordLength, std::span<const Field> rows)
      : fileName(name), length(recordLength), fields(rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
      const int e = rows[i].entry;
      if (e > 0 && e < kMostEntries && places_[static_cast<size_t>(e)] == 0) places_[static_cast<size_t>(e)] = static_cast<uint8_t>(i + 1);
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

// Fields code needs by name, taken from the tables.
namespace employer {
inline constexpr const Field& kNameField = fields::kEmployerFields[0];
inline constexpr int kName = kNameField.offset, kNameWidth = kNameField.width;
inline constexpr int kStreet = fields::kEmployerFields[1].offset, kStreetWidth = fields::kEmployerFields[1].width;
inline constexpr int kFedId = fields::kEmployerFields[3].offset, kFedIdWidth = fields::kEmployerFields[3].width;
inline constexpr int kRecipientCount = fields::kEmployerFields[8].offset;
inline constexpr int kRecipientFileName = fields::kEmployerFields[9].offset;
inline constexpr int kRecipientFileNameWidth = fields::kEmployerFields[9].width;
}  // namespace employer
namespace recipient {
inline constexpr int kFirstName = fields::kRecipientFields[0].offset, kFirstNameWidth = fields::kRecipientFields[0].width;
inline constexpr int kLastName = fields::kRecipientFields[1].offset, kLastNameWidth = fields::kRecipientFields[1].width;
inline constexpr int kIdNumber = fields::kRecipientFields[4].offset, kIdNumberWidth = fields::kRecipientFields[4].width;
inline constexpr int kFormType = fields::kRecipientFields[5].offset;
inline constexpr int kFormRecordNumber = fields::kRecipientFields[6].offset;
}  // namespace recipient

// One record's bytes with its field encodings.
class Record {
 public:
  explicit Record(int length) : bytes_(static_cast<size_t>(length), '\0') {}
  explicit Record(std::string bytes) : bytes_(std::move(bytes)) {}

  const std::string& bytes() const { return bytes_; }
  std::string& bytes() { return bytes_; }

  // The field's bytes as stored.
  std::string raw(int offset, int width) const { return bytes_.substr(offset, width); }
  // Left-justified, blank-padded, cut on the right.
  void setText(int offset, int width, std::string_view value);
  int16_t integer(int offset) const;
  void setInteger(int offset, int16_t value);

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

}  // namespace formsmith

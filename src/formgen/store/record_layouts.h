#pragma once
// The byte layouts of the record files, as data.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "settings/number_text.h"

namespace formsmith {

enum class Encoding : uint8_t { kText, kAmount, kInteger, kUnused };

struct FieldSpec {
  int offset;
  int width;
  Encoding encoding;
  int entry;  // position in the screen's table or the Entry Buffer; 0 for none
};

struct RecordLayout {
  std::string_view fileName;  // empty for the Recipient Index File, whose name varies
  int length;
  std::span<const FieldSpec> fields;
  // The field of an entry number; nullptr when no field has it.
  const FieldSpec* byEntry(int entry) const;
};

extern const RecordLayout kEmployerLayout;
extern const RecordLayout kRecipientLayout;
// Form Type 1..9.
const RecordLayout& formLayout(int formType);

// Offsets used by name.
namespace employer {
inline constexpr int kName = 0, kNameWidth = 30;
inline constexpr int kStreet = 30, kFedId = 90, kFedIdWidth = 12;
inline constexpr int kRecipientCount = 139;
inline constexpr int kRecipientFileName = 141, kRecipientFileNameWidth = 9;
}  // namespace employer
namespace recipient {
inline constexpr int kFirstName = 0, kFirstNameWidth = 14;
inline constexpr int kLastName = 14, kLastNameWidth = 19;
inline constexpr int kIdNumber = 93, kIdNumberWidth = 11;
inline constexpr int kFormType = 104;
inline constexpr int kFormRecordNumber = 106;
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

#pragma once
// Where everything of a statement goes in its part of a US-letter sheet: the
// title band, the copy's legend, and each box of the form at the place of its
// screen picture, with its caption and a place for each value. Worked out once
// per form; every statement of the form is drawn into the same places.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "formgen/statements/statement_forms.h"

namespace formsmith {

inline constexpr double kSheetWidth = 612, kSheetHeight = 792;  // US letter, in points

enum class Face : unsigned char { kCaption, kNumber, kTitle, kForm, kYear, kLegend, kCopy, kValue };
struct FaceSpec {
  const char* family;
  bool bold;
  double size;  // in points
};
const FaceSpec& faceSpec(Face face);

// The width of a UTF-8 text in a face, in points.
using TextWidth = std::function<double(Face, std::string_view)>;

struct Rect {
  double x = 0, y = 0, width = 0, height = 0;
  double right() const { return x + width; }
  double bottom() const { return y + height; }
};

struct PlacedText {
  Face face;
  double x, baseline;
  std::string text;  // UTF-8
};

// Where one value of a box goes: a text starting at x, or an amount ending there.
struct ValueSlot {
  const StatementValue* value;
  int part = 0;  // the line of a value that takes several (the payer's name, street, city)
  double x = 0, baseline = 0;
  bool rightAligned = false;
  double room = 0;  // the width the value may take from x
  Rect square{};    // the check box of kChoice and kMark
};

struct PlacedBox {
  const StatementBox* box;
  Rect rect;
  std::vector<PlacedText> texts;  // the number and the caption's lines
  std::vector<ValueSlot> values;
  std::vector<PlacedText> labels;  // beside the check boxes
};

struct StatementLayout {
  double height = 0;  // of the statement's part of the sheet
  Rect band;          // the title band
  std::vector<PlacedText> title;
  double legendX = 0, legendBaseline = 0;
  std::vector<PlacedBox> boxes;
};

// The statement of a form laid out in a part of the sheet `height` points high,
// measured from its top.
StatementLayout layOutStatement(const StatementForm& form, double height, const TextWidth& width);

// The height of a statement's part of the sheet.
inline double statementHeight(const StatementForm& form) { return kSheetHeight / form.perSheet; }

}  // namespace formsmith

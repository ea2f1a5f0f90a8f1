#include "formgen/statements/statement_layout.h"

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <optional>

namespace formsmith {

namespace {

constexpr FaceSpec kFaces[] = {
    {"DejaVu Sans", false, 5.8},       // kCaption
    {"DejaVu Sans", true, 6.2},        // kNumber
    {"DejaVu Sans", false, 7.5},       // kTitle
    {"DejaVu Sans", true, 10.5},       // kForm
    {"DejaVu Sans", true, 13},         // kYear
    {"DejaVu Sans", false, 7.5},       // kLegend
    {"DejaVu Sans", true, 7.5},        // kCopy
    {"DejaVu Sans Mono", false, 8.0},  // kValue: the values as a typewriter puts them on a form
};

// The sheet: half an inch of margin left and right, room above each statement for
// the cut line, the band and the legend, then the boxes.
constexpr double kLeft = 36, kWidth = kSheetWidth - 2 * kLeft;
constexpr double kTopPad = 12, kBandHeight = 18, kGridGap = 13, kBottomPad = 10;
// Rows with room to spare grow by at most this much, so that a statement with few
// boxes does not spread thinly over half a sheet.
constexpr double kMostStretch = 2.0;
constexpr int kPictureRows = 25;

// Inside a box, from its top: the caption's lines, then a line for each value.
constexpr double kInset = 2, kValueInset = 3;
constexpr double kCaptionFirst = 6.1, kCaptionLead = 6.6;
constexpr double kValueFirst = 8.4, kValueLead = 9.4, kBelowLast = 2.6;
constexpr double kSquare = 6.2, kSquareGap = 1.8, kChoiceGap = 7, kChoiceLead = 8.8;

double columnX(int column) { return kLeft + (column - 1) * kWidth / 79; }

// Words laid into lines from x to right; the first line starts at `first`.
std::vector<std::pair<double, std::string>> wrap(std::string_view text, double first, double x, double right, Face face,
                                                 const TextWidth& width) {
  std::vector<std::pair<double, std::string>> lines;
  std::string line;
  double start = first;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(i, end - i);
    const std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (!line.empty() && start + width(face, longer) > right) {
      lines.emplace_back(start, line);
      start = x;
      line = std::string(word);
    } else {
      line = longer;
    }
    i = end + 1;
  }
  if (!line.empty()) lines.emplace_back(start, line);
  return lines;
}

int linesOf(Shows s) { return s == Shows::kPayer ? 3 : 1; }
bool isCheck(Shows s) { return s == Shows::kChoice || s == Shows::kMark; }
bool isAmount(Shows s) { return s == Shows::kAmount || s == Shows::kLoss; }

// The lines the number and caption of a placed box take.
int captionLineCount(const PlacedBox& p) {
  return static_cast<int>(p.texts.size()) - (p.box->number.empty() || p.box->caption.empty() ? 0 : 1);
}

// The number and the caption's lines, from y = 0 at the box's top.
void placeCaption(PlacedBox& p, const TextWidth& width) {
  const StatementBox& b = *p.box;
  const Rect& r = p.rect;
  double textX = r.x + kInset;
  if (!b.number.empty()) {
    p.texts.push_back({Face::kNumber, textX, kCaptionFirst, std::string(b.number)});
    textX += width(Face::kNumber, b.number) + 2.5;
  }
  const auto lines = wrap(b.caption, textX, textX, r.right() - kInset, Face::kCaption, width);
  for (size_t i = 0; i < lines.size(); ++i)
    p.texts.push_back(
        {Face::kCaption, lines[i].first, kCaptionFirst + kCaptionLead * static_cast<double>(i), lines[i].second});
}

// The values that are not check boxes, one line each, below the caption line at
// `baseline`; the baseline of the last, or nothing when there are none.
std::optional<double> placeValueLines(PlacedBox& p, double baseline) {
  const Rect& r = p.rect;
  double valueBaseline = baseline - kValueLead + kValueFirst;
  bool any = false;
  for (const StatementValue& v : p.box->values) {
    if (v.shows == Shows::kNothing || isCheck(v.shows)) continue;
    for (int part = 0; part < linesOf(v.shows); ++part) {
      if (!(v.sameLine && any)) valueBaseline += kValueLead;
      any = true;
      ValueSlot s{&v, part};
      s.baseline = valueBaseline;
      s.rightAligned = isAmount(v.shows);
      s.x = s.rightAligned ? r.right() - kValueInset : r.x + kValueInset;
      s.room = r.width - 2 * kValueInset;
      p.values.push_back(s);
    }
  }
  if (!any) return std::nullopt;
  return valueBaseline;
}

// The check boxes, side by side as they fit, below the line at `bottom`; the
// baseline of the last line, `bottom` when there are none.
double placeChecks(PlacedBox& p, double bottom, const TextWidth& width) {
  const Rect& r = p.rect;
  double x = r.x + kValueInset;
  double checkBaseline = bottom - kChoiceLead + kValueFirst;
  bool lineStarted = false;
  for (const StatementValue& v : p.box->values) {
    if (!isCheck(v.shows)) continue;
    const double labelWidth = v.label.empty() ? 0 : kSquareGap + width(Face::kCaption, v.label);
    if (!lineStarted || x + kSquare + labelWidth > r.right() - kInset) {
      checkBaseline += kChoiceLead;
      x = r.x + kValueInset;
      lineStarted = true;
    }
    ValueSlot s{&v};
    s.square = {x, checkBaseline - kSquare + 0.6, kSquare, kSquare};
    s.x = x;
    s.baseline = checkBaseline;
    s.room = kSquare;
    p.values.push_back(s);
    if (!v.label.empty())
      p.labels.push_back({Face::kCaption, x + kSquare + kSquareGap, checkBaseline, std::string(v.label)});
    x += kSquare + labelWidth + kChoiceGap;
    bottom = checkBaseline;
  }
  return bottom;
}

// A box's texts and values placed from y = 0 at its top, the values below at least
// `captionLines` lines of caption; returns the height it needs.
double placeContents(PlacedBox& p, int captionLines, const TextWidth& width) {
  placeCaption(p, width);
  // The baseline of the last caption line (one line above the first when none).
  const double baseline = kCaptionFirst + kCaptionLead * (std::max(captionLineCount(p), captionLines) - 1);
  const double bottom = placeValueLines(p, baseline).value_or(baseline);
  return placeChecks(p, bottom, width) + kBelowLast;
}

// The caption by dy, the values by dy + valuesBy.
void shiftDown(PlacedBox& p, double dy, double valuesBy) {
  for (PlacedText& t : p.texts) t.baseline += dy;
  for (PlacedText& t : p.labels) t.baseline += dy + valuesBy;
  for (ValueSlot& s : p.values) {
    s.baseline += dy + valuesBy;
    s.square.y += dy + valuesBy;
  }
}

}  // namespace

const FaceSpec& faceSpec(Face face) { return kFaces[static_cast<size_t>(face)]; }

StatementLayout layOutStatement(const StatementForm& form, double height, const TextWidth& width) {
  StatementLayout l;
  l.height = height;
  l.band = {kLeft, kTopPad, kWidth, kBandHeight};

  // The band: the form and its name on the left, the year on the right; a long
  // name takes two lines.
  const Rect& band = l.band;
  const double formWidth = width(Face::kForm, form.form);
  const double yearWidth = width(Face::kYear, kStatementYear);
  l.title.push_back({Face::kForm, band.x + 5, band.y + 12.6, std::string(form.form)});
  l.title.push_back({Face::kYear, band.right() - 5 - yearWidth, band.y + 13.2, std::string(kStatementYear)});
  const double titleX = band.x + 5 + formWidth + 8;
  const auto titleLines = wrap(form.title, titleX, titleX, band.right() - 5 - yearWidth - 12, Face::kTitle, width);
  const double titleTop = titleLines.size() == 1 ? band.y + 12.1 : band.y + 7.8;
  for (size_t i = 0; i < titleLines.size(); ++i)
    l.title.push_back(
        {Face::kTitle, titleLines[i].first, titleTop + 7.4 * static_cast<double>(i), titleLines[i].second});
  l.legendX = band.x;
  l.legendBaseline = band.bottom() + 9.2;

  // Each picture row as high as the boxes ending on it need.
  // The values of boxes side by side start on one line, below the longest of
  // their captions.
  std::map<int, int> captionLines;  // by top row
  for (const StatementBox& b : form.boxes) {
    PlacedBox p{&b, {columnX(b.left), 0, columnX(b.right) - columnX(b.left), 0}, {}, {}, {}};
    placeContents(p, 0, width);
    captionLines[b.top] = std::max(captionLines[b.top], captionLineCount(p));
  }
  std::vector<double> needs;
  for (const StatementBox& b : form.boxes) {
    PlacedBox p{&b, {columnX(b.left), 0, columnX(b.right) - columnX(b.left), 0}, {}, {}, {}};
    needs.push_back(placeContents(p, captionLines[b.top], width));
    l.boxes.push_back(std::move(p));
  }
  std::vector<size_t> order(l.boxes.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return form.boxes[a].bottom < form.boxes[b].bottom; });
  std::array<double, kPictureRows + 2> rowHeight{};
  for (size_t i : order) {
    const StatementBox& b = form.boxes[i];
    double have = 0;
    for (int row = b.top; row <= b.bottom; ++row) have += rowHeight[static_cast<size_t>(row)];
    if (have < needs[i]) rowHeight[static_cast<size_t>(b.bottom)] += needs[i] - have;
  }
  const double gridTop = band.bottom() + kGridGap;
  const double room = height - gridTop - kBottomPad;
  const double total = std::accumulate(rowHeight.begin(), rowHeight.end(), 0.0);
  const double stretch = total > 0 ? std::min(room / total, kMostStretch) : 1;
  std::array<double, kPictureRows + 2> rowTop{};
  rowTop[0] = gridTop;
  for (size_t row = 1; row < rowTop.size(); ++row) rowTop[row] = rowTop[row - 1] + rowHeight[row - 1] * stretch;
  // A box higher than it needs keeps its caption at the top and its values a
  // little above the middle of the room below it.
  for (size_t i = 0; i < l.boxes.size(); ++i) {
    PlacedBox& p = l.boxes[i];
    p.rect.y = rowTop[static_cast<size_t>(p.box->top)];
    p.rect.height = rowTop[static_cast<size_t>(p.box->bottom) + 1] - p.rect.y;
    shiftDown(p, p.rect.y, std::max(0.0, p.rect.height - needs[i]) * 0.4);
  }
  return l;
}

}  // namespace formsmith

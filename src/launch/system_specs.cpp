#include "launch/system_specs.h"

#include <algorithm>

#include "launch/disks_estimate.h"
#include "launch/launch_frame.h"
#include "launch/number_text.h"
#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "settings/screen_texts.h"
#include "tui/legend.h"

namespace formsmith::launch {

namespace {

struct SpecField {
  int row, col;
  const char* prompt;  // the bar follows it directly
  int width;
};

// Indexed by field number - 1.
constexpr SpecField kFields[SystemSpecs::kFieldCount] = {
    {3, 2, "PROGRAM DRIVE: ", 1},
    {4, 2, "DATA DRIVE: ", 1},
    {4, 40, "LASER PRINTING (Y/N)?: ", 1},
    {5, 2, "HORIZONTAL OFFSET: ", 2},
    {6, 2, "VERTICAL OFFSET: ", 2},
    {7, 2, "FORM FEED: ", 3},
    {8, 2, "CONDENSED PRINTING (ASCII): ", 20},
    {9, 2, "CANCEL CONDENSED PRINTING (ASCII): ", 20},
    {10, 2, "FOREGROUND COLOR: ", 2},
    {11, 2, "BACKGROUND COLOR: ", 2},
};
constexpr int kFirstColourField = 9;

// Up on field 1 stays on field 1, Down on field 10 on field 10, without a sound.
constexpr FieldCursorRules kColourFields{SystemSpecs::kFieldCount};
// No colour fields on a monochrome display: past field 8 the key that ended it
// is taken again from field 4, so Enter or Down land on field 5.
constexpr FieldCursorRules kMonochromeFields{kFirstColourField - 1, false, false, nullptr, 4};

// A comma would split the GEN.DAT line and the hand-over block into the wrong
// items, so no field may take one.
constexpr std::string_view kRefusedCharacters = ",";

constexpr char kFullBlock = cp437::byte(cp437::glyphs::kFullBlock);

// The colour chart on rows 12 to 20: colours 0 to 7 from column 20, 8 to 15
// from column 50, a row each; a number takes its standard text (a blank, the
// digits, a blank), the second column's padded to four.
constexpr int kChartTop = 12, kChartBottom = 20;
struct ChartColumn {
  int col, firstColour, labelWidth;
};
constexpr ChartColumn kChartColumns[] = {{20, 0, 3}, {50, 8, 4}};

// Where a failed save says so: on row 1 after the title, clear of the Mode
// Indicator at column 65.
constexpr int kFailureColumn = 29;
constexpr int kFailureWidth = 65 - kFailureColumn;

std::string upperCaseRule(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
    text.resize(1);
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
  }
  return text;
}

bool isDriveLetter(const std::string& text) { return text.size() == 1 && text[0] >= 'A' && text[0] <= 'D'; }

}  // namespace

const SystemSpecs::Keys& SystemSpecs::endKeys(bool colour) {
  static const auto tableFor = [](bool withF3) {
    Keys t = {
        {kUnshown, {}, keysOf({keys::kEnter}), nullptr, nextField<&SystemSpecs::cursor_, Done>},
        {kUnshown, {}, keysOf({keys::kUp, keys::kDown}), nullptr, fieldByArrow<&SystemSpecs::cursor_, Done>},
        {{22, 2}, " <F1> SAVE SPECS", keysOf({keys::kF1}), nullptr, saveAndStart},
        {{22, 20}, " <F2> DISKS REQ", keysOf({keys::kF2}), nullptr, disksRequired},
        {{22, 36}, " <ESC> ABORT CHANGES ", keysOf({keys::kEsc}), nullptr, abort},
    };
    if (withF3) t.push_back({{22, 57}, " <F3> SEE COLOR CHANGE ", keysOf({keys::kF3}), nullptr, seeColours});
    return t;
  };
  static const Keys colourKeys = tableFor(true), monochromeKeys = tableFor(false);
  return colour ? colourKeys : monochromeKeys;
}

void SystemSpecs::run(SpecsEntry entry) {
  const bool colour = ctx_.colourDisplay();
  cursor_.setRules(colour ? kColourFields : kMonochromeFields);
  draw(entry == SpecsEntry::kFromTitleBar ? 1 : 3);
  runFieldLoop(ctx_.console, cursor_, endKeys(colour), *this, [this](int) { return editCurrentField(); });
}

std::optional<SystemSpecs::Done> SystemSpecs::saveAndStart(SystemSpecs& s, const keys::KeyText&) {
  if (s.save()) return Done::kSaved;
  return std::nullopt;
}

std::optional<SystemSpecs::Done> SystemSpecs::seeColours(SystemSpecs& s, const keys::KeyText&) {
  s.colourPreview();
  return std::nullopt;
}

std::optional<SystemSpecs::Done> SystemSpecs::abort(SystemSpecs& s, const keys::KeyText&) {
  s.abortChanges();
  return std::nullopt;
}

std::optional<SystemSpecs::Done> SystemSpecs::disksRequired(SystemSpecs& s, const keys::KeyText&) {
  runDisksRequired(s.ctx_);
  s.draw(3);
  return std::nullopt;
}

// A failed write is no failed read: the typed values stay on the screen and in
// memory, nothing is written, and F1 may be tried again once the disk takes it.
bool SystemSpecs::save() {
  VideoMemory& v = ctx_.video();
  if (failureShown_) {
    setReverseColours(v, ctx_.settings);
    v.printAt(1, kFailureColumn, std::string(kFailureWidth, ' '));
    failureShown_ = false;
  }
  setColours(v, colours::kLaunchNotice);
  v.printAt(1, 63, " SAVING DATA...");
  try {
    saveSettings(ctx_.genDat, ctx_.settings);
    return true;
  } catch (const DosError& e) {
    // " SAVING DATA..." and a Mode Indicator go with the rest of the row.
    setReverseColours(v, ctx_.settings);
    v.printAt(1, kFailureColumn, std::string(VideoMemory::kCols + 1 - kFailureColumn, ' '));
    const std::string message = settingsNotSavedMessage(e.number, ctx_.settings.dataDriveLetter()) + " ";
    setColours(v, colours::kLaunchNotice);
    v.printAt(1, kFailureColumn, message.substr(0, kFailureWidth));
    failureShown_ = true;
    ctx_.console.beep();
    return false;
  }
}

void SystemSpecs::draw(int fromStep) {
  VideoMemory& v = ctx_.video();
  const SharedSettings& s = ctx_.settings;
  if (fromStep <= 1) {
    failureShown_ = false;
    titleBar(v, s);
    drawFrame(v);
  }
  drawFooter(v);
  const ColourPair normal = normalColours(s);
  drawLegendRow(v, 22, legendItems(endKeys(ctx_.colourDisplay())), {normal, normal}, LegendFill::kBetween);
  showValues();
  if (ctx_.colourDisplay()) drawColourChart();
  if (f3Marker_)
    f3Marker_ = false;
  else
    cursor_.restart();
}

void SystemSpecs::showValues() {
  VideoMemory& v = ctx_.video();
  setNormalColours(v, ctx_.settings);
  int shown = ctx_.colourDisplay() ? kFieldCount : kFirstColourField - 1;
  // One blank more than the editing prompt: the value stands where its text is edited.
  for (int n = 1; n <= shown; ++n) {
    const SpecField& f = kFields[n - 1];
    printInFrame(v, f.row, f.col, std::string(f.prompt) + " " + offeredText(n));
  }
}

// The sixteen colours in two columns of eight, each number beside ten blocks
// of its colour on black.
void SystemSpecs::drawColourChart() {
  VideoMemory& v = ctx_.video();
  setColours(v, colours::kColourChartLabel);
  for (int row = kChartTop; row <= kChartBottom; ++row) v.printAt(row, 2, std::string(78, ' '));
  const std::string blocks(10, kFullBlock);
  for (int i = 0; i <= 7; ++i) {
    for (const ChartColumn& c : kChartColumns) {
      std::string label = printedNumber(i + c.firstColour);
      label.resize(c.labelWidth, ' ');
      setColours(v, colours::kColourChartLabel);
      v.printAt(kChartTop + i, c.col, label);
      setColours(v, colours::colourSample(i + c.firstColour));
      v.print(blocks);
    }
  }
  setNormalColours(v, ctx_.settings);
}

keys::KeyText SystemSpecs::editCurrentField() {
  const int field = cursor_.field();
  const SpecField& f = kFields[field - 1];
  for (;;) {
    VideoMemory& v = ctx_.video();
    setNormalColours(v, ctx_.settings);
    v.printAt(f.row, f.col, f.prompt);
    FieldEdit e = ctx_.editor.edit(offeredText(field), f.width, kRefusedCharacters);
    if (takeText(field, std::move(e.text))) return e.key;
    ctx_.console.beep();
  }
}

// Stores an edited text in its member; false when the field must be edited again.
bool SystemSpecs::takeText(int field, std::string text) {
  SharedSettings& s = ctx_.settings;
  switch (field) {
    case 1:
    case 2: {
      std::string& drive = field == 1 ? s.programDrive : s.dataDrive;
      text = upperCaseRule(std::move(text));
      // One letter exactly: a longer text from a hand-made GEN.DAT would compare
      // between "A" and "D" without naming a drive.
      bool valid = isDriveLetter(text);
      drive = valid ? text : "A";
      return valid;
    }
    case 3: s.laserFlag = upperCaseRule(std::move(text)); return true;
    case 4: s.horizontalOffset = numberRule(text); return true;
    case 5: s.verticalOffset = numberRule(text); return true;
    case 6: s.formFeedCode = numberRule(text); return true;
    case 7: s.condensedCodes = std::move(text); return true;
    case 8: s.cancelCondensedCodes = std::move(text); return true;
    default: {
      int16_t& colour = field == kFirstColourField ? s.foregroundColor : s.backgroundColor;
      int16_t typed = numberRule(text);
      colour = std::clamp<int16_t>(typed, 0, 15);
      applyFieldTextColorRule(s);
      return colour == typed;
    }
  }
}

std::string SystemSpecs::offeredText(int field) const {
  const SharedSettings& s = ctx_.settings;
  switch (field) {
    case 1: return s.programDrive;
    case 2: return s.dataDrive;
    case 3: return s.laserFlag;
    case 4: return numberText(s.horizontalOffset);
    case 5: return numberText(s.verticalOffset);
    case 6: return numberText(s.formFeedCode);
    case 7: return s.condensedCodes;
    case 8: return s.cancelCondensedCodes;
    case 9: return numberText(s.foregroundColor);
    default: return numberText(s.backgroundColor);
  }
}

void SystemSpecs::colourPreview() {
  SharedSettings& s = ctx_.settings;
  f3Marker_ = true;
  int fg = s.foregroundColor, bg = s.backgroundColor;
  if (bg == fg || (bg == 8 && fg == 0) || (bg == 0 && fg == 8)) {
    s.foregroundColor = 7;
    s.backgroundColor = 1;
    applyFieldTextColorRule(s);
  }
  draw(1);
}

void SystemSpecs::abortChanges() {
  ctx_.recovery = Recovery::kLoadFailure;
  // A failed load is what the load-failure recovery is for: the defaults, and the
  // screen from its beginning, which is where Esc goes anyway.
  if (!loadSettings(ctx_.genDat, ctx_.settings)) applyDefaults(ctx_.settings);
  draw(1);
}

}  // namespace formsmith::launch

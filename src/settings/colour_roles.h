#pragma once
// The colours every screen of both programs is drawn in, by what they are for.
// The operator's three colours come from the Shared Settings at each use, since
// they can change during a run; the highlights are fixed. A monochrome display
// draws the operator's colours as white on black (and black edit-bar text),
// whatever the settings hold: the rule is one of drawing, so the colours stored
// in GEN.DAT go back there unchanged.
#include "platform/video_memory.h"
#include "settings/shared_settings.h"

namespace formsmith {

struct ColourPair {
  int text;
  int background;
  bool operator==(const ColourPair&) const = default;
};

// GEN.DAT may hold any 16-bit number: a colour outside 0..15 is drawn as the
// nearest one inside, so nothing is drawn in a wrapped or blinking colour by
// accident. The settings themselves stay as they are.
int drawableColour(int colour);

// The operator's three colours as this display draws them.
struct DrawnColours {
  int foreground, background, fieldText;
};
DrawnColours drawnColours(const SharedSettings& s);

// Foreground Color on Background Color: the working area.
ColourPair normalColours(const SharedSettings& s);
// Background Color on Foreground Color: row 1 and rows 22 to 25.
ColourPair reverseColours(const SharedSettings& s);
// Field Text Color on Foreground Color: the characters of an edit bar.
ColourPair fieldColours(const SharedSettings& s);
// Foreground Color on Field Text Color: the empty part of an edit bar, which shows
// as a solid bar in the Foreground Color.
ColourPair barColours(const SharedSettings& s);

// The fixed highlights.
namespace colours {
inline constexpr int kBlink = 16;
inline constexpr ColourPair kListMarker{2, 0};       // the green block of the list row in hand
inline constexpr ColourPair kEmployerIdValue{0, 2};  // status values on the bars
inline constexpr ColourPair kRecipientIdValue{0, 2};
inline constexpr ColourPair kFormNameValue{0, 3};
inline constexpr ColourPair kCompanyNameValue{0, 4};
inline constexpr ColourPair kConfirmPrompt{kBlink + 7, 0};  // a Y/N question, blinking
// Blinking white or red on the Background Color: the search mark, INITIALIZING...
inline ColourPair blinkingOnBackground(int text, const SharedSettings& s) {
  return {kBlink + text, drawnColours(s).background};
}

// LAUNCH's fixed colours.
inline constexpr int kBlack = 0;
inline constexpr ColourPair kLaunchNotice{0, 7};           // row 1's notes: SAVING DATA..., the Mode Indicator
inline constexpr ColourPair kLaunchFooter{0, 7};           // the vendor box on rows 23 to 25
inline constexpr ColourPair kColourChartLabel{7, kBlack};  // the chart's numbers and its area
inline constexpr ColourPair colourSample(int colour) { return {colour, kBlack}; }  // a chart colour's blocks
inline constexpr ColourPair kTitleFrame{2, kBlack};
inline constexpr ColourPair kTitleForm{14, kBlack};
inline constexpr ColourPair kTitleSmith{3, kBlack};
// The edge blocks of a LAUNCH edit bar, around the field: the Foreground Color on black.
inline ColourPair launchBarEdge(const SharedSettings& s) { return {normalColours(s).text, kBlack}; }
}  // namespace colours

// The print jobs' status row.
namespace colours {
inline constexpr ColourPair kPrintingMarker{kBlink + 7, 1};  // the blinking "*" after PRINTING or PROCESSING FORM
}  // namespace colours

// The current colours of the video memory set to a role's pair.
inline void setColours(VideoMemory& video, ColourPair pair) { video.setColours(pair.text, pair.background); }
inline void setNormalColours(VideoMemory& video, const SharedSettings& s) { setColours(video, normalColours(s)); }
inline void setReverseColours(VideoMemory& video, const SharedSettings& s) { setColours(video, reverseColours(s)); }
inline void setFieldColours(VideoMemory& video, const SharedSettings& s) { setColours(video, fieldColours(s)); }
inline void setBarColours(VideoMemory& video, const SharedSettings& s) { setColours(video, barColours(s)); }

}  // namespace formsmith

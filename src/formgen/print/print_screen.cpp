/*
 * Draws a running job's messages on rows 23 to 25, answers keys typed meanwhile and reports
 * progress in the window title. The drawing functions share the screen's current colours and
 * cursor, so the order of calls matters: rows are blanked first, then written. The title is
 * independent of the rows and limits its own rate by a clock.
 */
#include "formgen/print/print_screen.h"

#include "platform/window_title.h"
#include "settings/colour_roles.h"

namespace formsmith {

namespace {

// The marker lands right after the message: column 12 for " PRINTING ", column 19 for " PROCESSING
// FORM ". Afterwards the normal colours are back and the cursor is still on row 25, where
// showPrintingForLabels carries on.
void writeStatusMessage(const Screen& screen, std::string_view message) {
  VideoMemory& v = screen.video;
  screen.normalColours();
  v.printAt(25, 2, message);
  setColours(v, colours::kPrintingMarker);
  v.print("*");
  v.padTo(33);
  screen.normalColours();
}

}  // namespace

void clearStatusRows(const Screen& screen, StatusRows rows) {
  VideoMemory& v = screen.video;
  screen.reverseColours();
  switch (rows) {
    case StatusRows::k23To25:
      for (int r = 23; r <= 25; ++r) v.printAt(r, 2, std::string(49, ' '));
      break;
    case StatusRows::k24To25:
      for (int r = 24; r <= 25; ++r) v.printAt(r, 2, std::string(79, ' '));
      break;
    case StatusRows::k25: v.printAt(25, 2, std::string(49, ' ')); break;
    case StatusRows::kPauseArea: v.printAt(23, 2, std::string(19, ' ')); break;
  }
}

void showPrinting(const Screen& screen) {
  clearStatusRows(screen, StatusRows::kPauseArea);
  clearStatusRows(screen, StatusRows::k25);
  writeStatusMessage(screen, " PRINTING ");
}

void showPrintingForLabels(const Screen& screen) {
  showPrinting(screen);
  screen.video.padTo(80);
  screen.video.print(" ");
}

void showProcessingForm(const Screen& screen) {
  clearStatusRows(screen, StatusRows::k25);
  writeStatusMessage(screen, " PROCESSING FORM ");
}

// One call polls for a single key. Esc stops the job only here: during a pause the loop below
// swallows it, and the job goes on after Enter.
PauseAnswer pauseKeys(const Screen& screen, const std::function<void()>& beforePause) {
  const auto key = screen.console.pollKey(0);
  if (!key) return PauseAnswer::kGoOn;
  if (*key == keys::kEsc) return PauseAnswer::kStop;
  // Colour 23 on the Background Color.
  setColours(screen.video, colours::blinkingOnBackground(7, screen.settings));
  screen.video.printAt(23, 2, " PAUSING ");
  screen.console.present();
  screen.console.beep();
  // Has to finish before the wait, or forms still held would stay unprinted as long as the pause
  // lasts.
  beforePause();
  while (screen.console.waitKey() != keys::kEnter) {}
  clearStatusRows(screen, StatusRows::kPauseArea);
  return PauseAnswer::kGoOn;
}

// A job that never set a title leaves the window's title alone.
ProgressTitle::~ProgressTitle() {
  if (shown_) screen_.console.setTitle(dataDriveTitle("FORMGEN", screen_.settings.dataDriveLetter(), drives_));
}

void ProgressTitle::show(std::string_view what, int done, int total) {
  if (due()) set(std::string(what) + " " + std::to_string(done) + " of " + std::to_string(total));
}

void ProgressTitle::show(std::string_view what) {
  if (due()) set(std::string(what));
}

// The first call always passes. After a title set at 0 ms, a call at 100 ms is dropped and one at
// 250 ms passes.
bool ProgressTitle::due() const {
  // A few times a second: a title is a write to the terminal, and a run prints
  // thousands of forms a second to a file.
  return !shown_ || std::chrono::steady_clock::now() - at_ >= std::chrono::milliseconds(250);
}

void ProgressTitle::set(const std::string& what) {
  at_ = std::chrono::steady_clock::now();
  shown_ = true;
  screen_.console.setTitle("FORMGEN - printing " + what);
}

}  // namespace formsmith

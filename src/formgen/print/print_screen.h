#pragma once
// What a print job shows while it runs: the status messages on rows 23 to 25,
// the Pause Check's keys and its " PAUSING " message, and how far the job is in
// the terminal's window title.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "formgen/ui/screen.h"
#include "platform/drives.h"

namespace formsmith {

// Status rows, in the reverse colours from column 2.
enum class StatusRows {
  k23To25,    // 49 blanks on rows 23, 24 and 25
  k24To25,    // 79 blanks on rows 24 and 25 (before a print prompt)
  k25,        // 49 blanks on row 25
  kPauseArea  // 19 blanks on row 23
};
void clearStatusRows(const Screen& screen, StatusRows rows);

// " PRINTING " on row 25 with its blinking marker.
void showPrinting(const Screen& screen);
// The same, then the rest of row 25 blank in the normal colours.
void showPrintingForLabels(const Screen& screen);
// " PROCESSING FORM " on row 25 (the pause area is left as it is).
void showProcessingForm(const Screen& screen);

// The keys of the Pause Check, once per record of every print loop: Esc stops
// the job; any other key pauses it until Enter with " PAUSING " on row 23.
enum class PauseAnswer { kGoOn, kStop };
// beforePause runs before the pause shows: paused means every form so far is at
// the printer.
PauseAnswer pauseKeys(const Screen& screen, const std::function<void()>& beforePause);

// How far a job is, in the terminal's window title ("FORMGEN - printing W-2 412
// of 5000"): set a few times a second at most, and put back when the job ends.
class ProgressTitle {
 public:
  ProgressTitle(const Screen& screen, const Drives& drives) : screen_(screen), drives_(drives) {}
  ~ProgressTitle();
  ProgressTitle(const ProgressTitle&) = delete;
  ProgressTitle& operator=(const ProgressTitle&) = delete;

  void show(std::string_view what, int done, int total);
  void show(std::string_view what);

 private:
  bool due() const;
  void set(const std::string& what);
  const Screen& screen_;
  const Drives& drives_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point at_{};
};

}  // namespace formsmith

#pragma once
// The System Specifications screen: ten settings edited field by field, saved by
// F1, reloaded by Esc, colours previewed by F3, the disks estimate on F2.
#include <optional>
#include <string>

#include "launch/launch_context.h"
#include "platform/keys.h"
#include "tui/field_cursor.h"
#include "tui/key_table.h"

namespace formsmith::launch {

enum class SpecsEntry {
  kFromTitleBar,  // the whole screen drawn afresh
  kFromFooter,    // title bar and frame already stand (menu key "2")
};

class SystemSpecs {
 public:
  static constexpr int kFieldCount = 10;

  explicit SystemSpecs(LaunchContext& ctx) : ctx_(ctx) {}

  // Runs the screen until F1 has saved the settings; a save that fails says so
  // on row 1 and the screen goes on. Any other failure (DosError) passes to the
  // caller, whose armed recovery decides what follows.
  void run(SpecsEntry entry);

  int currentField() const { return cursor_.field(); }
  // Recoveries reopen the screen at the first field.
  void restartAtFirstField() {
    cursor_.restart();
    f3Marker_ = false;
  }

 private:
  enum class Done { kSaved };
  using Keys = KeyTable<SystemSpecs, Done>;
  // The keys that end a field's edit; row 22 shows them. F3 only on a colour
  // display: elsewhere it leaves the field to be edited again.
  static const Keys& endKeys(bool colour);
  static std::optional<Done> saveAndStart(SystemSpecs& s, const keys::KeyText&);
  static std::optional<Done> seeColours(SystemSpecs& s, const keys::KeyText&);
  static std::optional<Done> abort(SystemSpecs& s, const keys::KeyText&);
  static std::optional<Done> disksRequired(SystemSpecs& s, const keys::KeyText&);

  // fromStep 1 draws the title bar and frame too; 3 starts at the footer.
  void draw(int fromStep);
  void showValues();
  void drawColourChart();
  // Edits the current field until its rule accepts the text; returns the key
  // that ended the accepted edit.
  keys::KeyText editCurrentField();
  bool takeText(int field, std::string text);
  std::string offeredText(int field) const;
  void colourPreview();
  void abortChanges();
  bool save();

  LaunchContext& ctx_;
  FieldCursor cursor_;
  bool f3Marker_ = false;
  bool failureShown_ = false;  // row 1 says the last F1 could not save
};

}  // namespace formsmith::launch

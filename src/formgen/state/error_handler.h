#pragma once
// The two places a failure ends up: the opening handler around the opening of the
// record files, and the normal handler around everything else.
#include <string>
#include <string_view>

#include "formgen/state/selection.h"
#include "formgen/state/session.h"
#include "formgen/ui/screen.h"

namespace formsmith {

// The second line of the disk prompts.
inline constexpr std::string_view kWhenReady = " Press <ENTER> When Ready! ";
// Row 3 while another FORMGEN holds the data directory.
std::string diskInUseMessage(std::string_view directory);

// The operator chose Esc to leave FORMGEN (a locked disk, an operation that
// cannot be finished yet); nothing more is written.
struct OperatorLeft {};
inline constexpr int kLeftExitCode = 3;

// Shows a message at row 24 and " Press <ENTER> to Continue! " at row 25 over the
// cleared message area, beeps, and reads keys until Enter.
void showMessageUntilEnter(const Screen& screen, std::string_view message);

// Shows the message on rows 24 and 25, waits for Enter and brings memory back
// in line with the disk (a print job's own state went with the job). An operation whose journal
// cannot be replayed is tried again at each Enter (OperatorLeft on Esc). The
// caller continues at the employer screen drawn afresh.
void normalHandler(Session& session, int errorNumber);
// Q could not write the count or the settings: says so once, that the settings
// (GEN.DAT) were not saved when they were not, and that the Employer Count is
// already on the disk (every operation writes it), then Enter.
void showQuitFailure(const Screen& screen, int errorNumber, bool settingsSaved);

// Asks for the data disk and waits for any key; no recipient is selected then.
void dataDiskPrompt(const Screen& screen, Selection& selection);

// The opening sequence under the opening handler: a missing EMPDAT.90 counts 0
// employers (EMPDAT.90 is written only when it does not already hold the count,
// and a disk that cannot be written opens for looking); a disk another FORMGEN
// holds, or an operation that cannot be finished, is shown on rows 3 and 4 with
// Enter to try again and Esc to leave (OperatorLeft); any other failure shows
// the Data Disk Prompt and starts again, for as long as it fails.
void openRecordFilesWithPrompt(Session& session);

}  // namespace formsmith

#pragma once
// The two places a failure ends up: the opening handler around the opening of the
// record files, and the normal handler around everything else.
#include <string>
#include <string_view>

#include "formgen/formgen.h"
#include "platform/dos_error.h"

namespace formsmith {

// The message the normal handler shows for an error number.
std::string errorMessage(int number, char dataDrive);

// Shows a message at row 24 and " Press <ENTER> to Continue! " at row 25 over the
// cleared message area, beeps, and reads keys until Enter.
void showMessageUntilEnter(Formgen& g, std::string_view message);

// Shows the message on rows 24 and 25, waits for Enter, clears the print-job
// state and brings memory back in line with the disk. The caller continues at the
// employer screen drawn afresh.
void normalHandler(Formgen& g, int errorNumber);

// Asks for the data disk and waits for any key.
void dataDiskPrompt(Formgen& g);

// The opening sequence under the opening handler: a missing EMPDAT.90 counts 0
// employers; any other failure shows the Data Disk Prompt and starts again, for as
// long as it fails.
void openRecordFilesWithPrompt(Formgen& g);

}  // namespace formsmith

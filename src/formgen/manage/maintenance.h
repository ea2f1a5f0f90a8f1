#pragma once
// Deleting employers and recipients, changing the data disk and quitting.
#include "formgen/state/session.h"
#include "formgen/store/record_store.h"
#include "formgen/ui/screen.h"
#include "settings/shared_settings.h"

namespace formsmith {

// Asks " DELETE EMPLOYER Y/N? "; true when the Current Employer was removed.
bool deleteEmployer(Session& session);
// Asks " DELETE EMPLOYEE/RECIPIENT Y/N? "; true when the Current Recipient was
// removed and the employer's Recipient Count lowered on the disk. Row 25 is
// restored by calling restoreStatusLine.
bool deleteRecipient(Session& session, void (*restoreStatusLine)(const Screen&));

// Closes the files and writes EMPDAT.90 and GEN.DAT (both tried; the first
// failure is thrown).
void saveCountAndSettings(RecordStore& store, const SharedSettings& settings);
// F8: saves, lets go of the disk, asks for the new one and opens its record files.
void changeDataDisk(Session& session);
// The data disk given up and opened afresh behind the Data Disk Prompt: F8 after
// its save, and a data directory swapped under the program (nothing saved to it).
void reopenDataDisk(Session& session);
// Q: saves and, for a diskette system, asks for the system disk. A save that
// fails is shown once and the program still ends.
void quit(Session& session);

}  // namespace formsmith

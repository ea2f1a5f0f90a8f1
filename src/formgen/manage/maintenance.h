#pragma once
// Deleting employers and recipients, changing the data disk and quitting.
#include "formgen/formgen.h"

namespace formsmith {

// Asks " DELETE EMPLOYER Y/N? "; true when the Current Employer was removed.
bool deleteEmployer(Formgen& g);
// Asks " DELETE EMPLOYEE/RECIPIENT Y/N? "; true when the Current Recipient was
// removed and the employer's Recipient Count lowered on the disk. Row 25 is
// restored by calling restoreStatusLine.
bool deleteRecipient(Formgen& g, void (*restoreStatusLine)(Formgen&));

// Closes the files and writes EMPDAT.90 and GEN.DAT.
void saveCountAndSettings(Formgen& g);
// F8: saves, asks for the new disk and opens its record files.
void changeDataDisk(Formgen& g);
// Q: saves and, for a diskette system, asks for the system disk.
void quit(Formgen& g);

}  // namespace formsmith

#pragma once
// The recipient screen: the Current Employer's recipients in name order, their
// moves, the key loop and the search by name. The OTHER PRINTING menu keeps this
// list on the screen and uses the drawing and the moves too.
#include <string>

#include "formgen/formgen.h"

namespace formsmith {

// F5 on the employer screen, and after a search found a recipient.
Next showRecipientScreen(Formgen& g);
// When Edit Mode ends: the same, keeping the open Recipient Index File and the
// Working Recipient Count.
Next returnToRecipientScreen(Formgen& g);
Next recipientKeyLoop(Formgen& g);

void drawRecipientList(Formgen& g);
void recipientUp(Formgen& g);
void recipientDown(Formgen& g);
void recipientPageUp(Formgen& g);
void recipientPageDown(Formgen& g);
void showRecipientLegend(Formgen& g);
void showRecipientStatusLine(Formgen& g);
// The Current Recipient's values on rows 22 and 23 (blank when there is none).
void showRecipientStatusValues(Formgen& g);

// The S key: asks for a name on row 25; true when a recipient was found, which
// is then the Current Recipient.
bool searchRecipient(Formgen& g);

// The Form Name shown for a Form Type read from an index record: nine blanks for
// a number that is no Form Type.
std::string shownFormName(int formType);
// Whether the Current Recipient's index record names a form Edit Mode can open:
// a Form Type 1..9 and a record that exists in its Form File.
bool currentRecipientIsEditable(Formgen& g);

}  // namespace formsmith

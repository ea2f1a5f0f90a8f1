#pragma once
// The recipient screen: the Current Employer's recipients in name order, their
// key loop with its legend, and the search by name.
#include "formgen/state/session.h"
#include "formgen/ui/screen.h"
#include "tui/key_table.h"

namespace formsmith {

// F5 on the employer screen, and after a search found a recipient.
Next showRecipientScreen(Session& session);
// When Edit Mode ends: the same, keeping the open Recipient Index File and the
// Working Recipient Count.
Next returnToRecipientScreen(Session& session);
Next recipientKeyLoop(Session& session);
// The keys of the recipient screen's loop, in the order they are tried.
const KeyTable<Session, Next>& recipientKeys();
// Rows 23 to 25 of the legend drawn from the loop's keys; row 25 alone.
void showRecipientLegend(const Screen& screen);
void showRecipientStatusLine(const Screen& screen);

// The S key: asks for a name on row 25; true when a recipient was found, which
// is then the Current Recipient.
bool searchRecipient(Session& session);

// Whether the Current Recipient's index record names a form Edit Mode can open:
// a Form Type 1..9 and a record that exists in its Form File.
bool currentRecipientIsEditable(Session& session);

}  // namespace formsmith

#pragma once
// The Current Employer's recipients on rows 3 to 20 with their heading and status
// values, as the recipient screen and the OTHER PRINTING menu show them (the menu
// keeps this list on the screen and uses its moves without its loop).
#include <string>

#include "formgen/state/session.h"
#include "formgen/ui/screen.h"
#include "platform/keys.h"
#include "tui/legend.h"

namespace formsmith {

void drawRecipientList(Session& session);
// Recipient Up, Down, Page Up or Page Down by the key.
void moveCurrentRecipient(Session& session, const keys::KeyText& key);
// The Current Employer's record read again, its Recipient Index File opened and
// the Working Recipient Count taken from it.
void openCurrentRecipients(Session& session);
// Row 1: the column headings.
void showRecipientHeading(const Screen& screen);
// Row 22 beside the keys: the captions of the status values.
inline const LegendItem kRecipientIdCaption{{22, 29}, "Active Emp/Recp:"};
inline const LegendItem kFormNameCaption{{22, 59}, "Active Form:"};
// The Current Recipient's values on rows 22 and 23 (blank when there is none).
void showRecipientStatusValues(Session& session);

// The Form Name shown for a Form Type read from an index record: nine blanks for
// a number that is no Form Type.
std::string shownFormName(int formType);

}  // namespace formsmith

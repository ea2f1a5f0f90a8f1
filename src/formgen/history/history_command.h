#pragma once
// formgen --history: the print history listed, without a screen and without
// writing anything.
#include <ostream>
#include <vector>

#include "formgen/history/print_history.h"
#include "platform/drives.h"
#include "settings/shared_settings.h"

namespace formsmith {

// A listing as the command line asks for it.
struct HistoryRequest {
  bool asked = false;  // --history
  int employer = 0;    // --employer N; 0 for every entry
  bool csv = false;    // --format=csv
};

// Lists the history to out. 0 when it was listed (an empty history too); 1 when
// the data disk could not be read or another FORMGEN has it open (the reason on
// err); 2 for an employer the disk does not hold.
int historyCommand(const Drives& drives, SharedSettings settings, const HistoryRequest& request, std::ostream& out,
                   std::ostream& err);

// The entries listed as text or as CSV rows under a header row.
void listHistoryText(std::ostream& out, const std::vector<HistoryEntry>& entries);
void listHistoryCsv(std::ostream& out, const std::vector<HistoryEntry>& entries);

}  // namespace formsmith

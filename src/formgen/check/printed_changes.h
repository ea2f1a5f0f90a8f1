#pragma once
// What changed on the data disk after a form went out on stationery: each
// recipient whose values differ from those last printed for it is due a
// corrected form (a warning a box, with the value printed and the value now),
// and each recipient of a Form Type whose W-3 or 1096 went out while its own
// form never did.
#include <string_view>
#include <vector>

#include "formgen/check/disk_check.h"
#include "formgen/history/print_history.h"
#include "formgen/store/printed_forms.h"
#include "formgen/store/record_reader.h"

namespace formsmith {

// What went out on paper, as the data disk keeps it.
struct WentOut {
  PrintedForms forms;                 // FORMSMTH.PRT
  std::vector<HistoryEntry> history;  // FORMSMTH.HIS; none when it cannot be read
  // The employers on the disk now, as stored and as the history writes them,
  // to find whose each printed form and history entry is.
  std::vector<EmployerKey> employers, employersText;

  static WentOut read(RecordStore& store, int employerCount);
  bool empty() const { return forms.empty() && history.empty(); }
};

// The findings of employer record `employer` (with its Recipient Index File),
// in recipient order.
std::vector<Finding> printedChanges(const WentOut& wentOut, FormReaders& forms, int employer, const RecordFile& index,
                                    int recipientCount);

}  // namespace formsmith

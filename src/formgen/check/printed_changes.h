#pragma once
// What changed on the data disk after a form went out on stationery: each
// recipient whose values differ from those last printed for it is due a
// corrected form. A warning a box, with the value printed and the value now.
#include <string_view>
#include <vector>

#include "formgen/check/disk_check.h"
#include "formgen/store/printed_forms.h"
#include "formgen/store/record_reader.h"

namespace formsmith {

// The findings of one employer (its record as it is now and its Recipient
// Index File), in recipient order.
std::vector<Finding> printedChanges(const PrintedForms& printed, FormReaders& forms, std::string_view employerRecord,
                                    const RecordFile& index, int recipientCount);

}  // namespace formsmith

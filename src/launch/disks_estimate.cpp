#include "launch/disks_estimate.h"

#include <cmath>
#include <string>

#include "launch/launch_frame.h"
#include "launch/number_text.h"
#include "tui/key_table.h"
#include "tui/legend.h"

namespace formsmith::launch {

namespace {
constexpr float kBytesPerEmployer = 157.0f, kBytesPerRecipient = 297.0f;
constexpr float k360kBytes = 350000.0f, k720kBytes = 719000.0f, k1200kBytes = 1200000.0f;

// Single precision throughout, the division done as a multiplication by the
// rounded reciprocal: that is what makes an exact multiple count one disk more.
// The volatile keeps the compiler from fusing the multiply and the add, which
// would round once instead of twice.
int disksFor(float total, float capacity) {
  const float perByte = 1.0f / capacity;
  volatile float quotient = total * perByte;
  float disks = quotient + 1.0f;
  return static_cast<int>(std::trunc(disks));
}
// "1" asks again, "2" leaves; every other key waits on.
enum class Again { kYes, kNo };
const KeyTable<LaunchContext, Again>& disksKeys() {
  static const KeyTable<LaunchContext, Again> table = {
      {{20, 3}, " <1> DISKS REQUIRED", keysOf({"1"}), nullptr, goTo<Again::kYes, LaunchContext>},
      {{20, 24}, " <2> EXIT ", keysOf({"2"}), nullptr, goTo<Again::kNo, LaunchContext>},
  };
  return table;
}

}  // namespace

DisksRequired disksRequired(std::string_view employers, std::string_view recipients) {
  float employerTerm = static_cast<float>(leadingNumber(employers)) * kBytesPerEmployer;
  float recipientTerm = static_cast<float>(leadingNumber(recipients)) * kBytesPerRecipient;
  float total = employerTerm + recipientTerm;
  return {disksFor(total, k360kBytes), disksFor(total, k720kBytes), disksFor(total, k1200kBytes)};
}

void runDisksRequired(LaunchContext& ctx) {
  VideoMemory& v = ctx.video();
  const SharedSettings& s = ctx.settings;
  for (;;) {
    clearWorkArea(v, s);
    v.printAt(3, 2, "TOTAL NUMBER OF EMPLOYERS/PAYEES :");
    std::string employers = ctx.editor.edit("", 4).text;
    v.printAt(5, 2, "TOTAL NUMBER OF EMPLOYEES/RECIPIENTS :");
    std::string recipients = ctx.editor.edit("", 5).text;

    DisksRequired d = disksRequired(employers, recipients);
    setReverseColours(v, s);
    v.printAt(7, 3,
              " NUMBER OF DISKS REQUIRED: 360K DISK:" + printedNumber(d.disks360k) +
                  "  720K DISK:" + printedNumber(d.disks720k) + "  1.2 MEG DISK:" + printedNumber(d.disks1200k));
    drawLegendRow(v, 20, legendItems(disksKeys()), {reverseColours(s), reverseColours(s)}, LegendFill::kBetween);
    if (runKeyLoop(disksKeys(), ctx, [&ctx] { return ctx.console.waitKey(); }) == Again::kNo) {
      clearWorkArea(v, s);
      return;
    }
  }
}

}  // namespace formsmith::launch

#pragma once
// Runs a scripted operation again and again with a cut at each of its file
// operations in turn, by a failure (disk full) or by the process being killed,
// and checks what the disk holds after each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formgen/store/record_store.h"
#include "support/formgen_harness.h"

namespace formsmith::testing {

struct Killed {};

// The live employers as the next start of the program sees them (an interrupted
// operation finished or cleared first).
struct LiveEmployer {
  std::string name;
  std::string fileName;
  int recipients;
  bool operator==(const LiveEmployer&) const = default;
};

inline std::vector<LiveEmployer> liveEmployersOnDisk(Harness& h) {
  SharedSettings s = h.settings;
  RecordStore store(h.drives, s);
  store.recover();
  store.readEmployerCount();
  store.openRecordFiles();
  std::vector<LiveEmployer> live;
  for (int i = 1; i <= s.employerCount; ++i) {
    Record r = store.readEmployer(i);
    live.push_back({trimField(r.text(employer::kName)), trimField(r.text(employer::kRecipientFileName)),
                    r.integer(employer::kRecipientCount)});
  }
  return live;
}

// A fault hook that cuts the at-th file operation (counting from 0) by a disk-full
// failure or by a simulated kill, and notes that it did.
inline FaultHook cutAt(int at, bool kill, bool& cutOff) {
  return [at, kill, &cutOff, seen = 0](FileOp, const std::string&) mutable {
    if (seen++ != at) return;
    cutOff = true;
    if (kill) throw Killed{};
    throw DosError(dos::kDiskFull);
  };
}

inline std::string cutTrace(int at, bool kill) {
  return "cut at operation " + std::to_string(at) + (kill ? " (kill)" : " (disk full)");
}

// setup(h, operating) prepares a fresh harness, and run(h, operating) runs it;
// with operating false the run goes without the operation, whose file
// operations are not cut. check(h, cutOff) looks at the disk afterwards. Stops
// after the first run that no cut reached.
template <typename Setup, typename Run, typename Check>
void cutEachOperation(Setup setup, Run run, Check check, bool kill) {
  int baseline = 0;
  {
    Harness h;
    setup(h, false);
    h.drives.setFaultHook([&](FileOp, const std::string&) { ++baseline; });
    run(h, false);
  }
  for (int at = baseline;; ++at) {
    Harness h;
    bool cutOff = false;
    setup(h, true);
    h.drives.setFaultHook(cutAt(at, kill, cutOff));
    try {
      run(h, true);
    } catch (const Killed&) {}
    h.drives.setFaultHook({});
    SCOPED_TRACE(cutTrace(at, kill));
    check(h, cutOff);
    if (!cutOff) break;
    ASSERT_LT(at, baseline + 500) << "the operation never completes";
  }
}

// The same for FORMGEN run on the keys setup scripts.
template <typename Setup, typename Check>
void cutEverywhere(Setup setup, Check check, bool kill) {
  cutEachOperation(
      setup, [](Harness& h, bool) { h.run(); }, check, kill);
}

}  // namespace formsmith::testing

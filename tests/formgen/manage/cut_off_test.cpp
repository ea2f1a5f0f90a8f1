// An operation cut off at any write, sync or rename — by a failure or by the
// process being killed — leaves every record that was live before it exactly
// once, plus its own change if and only if it completed, with matching counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "formgen/manage/maintenance.h"
#include "formgen/state/error_handler.h"
#include "formgen/state/session.h"
#include "formgen/store/file_names.h"
#include "formgen/store/sorted_file.h"
#include "support/cut_everywhere.h"
#include "support/form_entry_fixture.h"

namespace formsmith::testing {
namespace {

// The live employer names as the next start of the program sees them.
std::vector<std::string> liveEmployers(Harness& h) {
  std::vector<std::string> names;
  for (const LiveEmployer& e : liveEmployersOnDisk(h)) names.push_back(e.name);
  return names;
}

std::vector<std::string> names(int n, int skip = 0) {
  std::vector<std::string> v;
  for (int i = 1; i <= n; ++i) {
    if (i == skip) continue;
    char b[16];
    std::snprintf(b, sizeof b, "EMP%04d", i);
    v.push_back(b);
  }
  return v;
}

class DeleteEmployerCut : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(DeleteEmployerCut, IsAllOrNothing) {
  // 5 employers shift record by record; 40 make the file be rebuilt and renamed.
  const auto [count, kill] = GetParam();
  const int victim = 2;
  auto setup = [&](Harness& h, bool operate) {
    h.writeNumberedEmployers(count);
    for (int i = 0; i < count; ++i) h.keys({keys::kUp});
    for (int i = 1; i < victim; ++i) h.keys({keys::kDown});
    if (operate) h.keys({keys::kF9, "Y"});
  };
  const auto before = names(count), after = names(count, victim);
  cutEverywhere(
      setup,
      [&](Harness& h, bool cutOff) {
        auto live = liveEmployers(h);
        if (!cutOff)
          EXPECT_EQ(live, after);
        else
          EXPECT_TRUE(live == before || live == after) << live.size();
      },
      kill);
}

INSTANTIATE_TEST_SUITE_P(Cuts, DeleteEmployerCut, ::testing::Combine(::testing::Values(5, 40), ::testing::Bool()));

TEST(DeleteEmployerCut, AFailureShowsDiskFullAndTheListMatchesTheDisk) {
  Harness h;
  h.writeNumberedEmployers(5);
  int seen = 0;
  h.drives.setFaultHook([&](FileOp, const std::string& name) {
    if (name == kJournalName && seen++ == 0) throw DosError(dos::kDiskFull);
  });
  h.keys({keys::kF9, "y", keys::kEnter});
  h.run();
  // Back on the employer screen with all five employers, the last one current.
  EXPECT_EQ(h.text(7, 2, 1), "5");
  EXPECT_EQ(h.text(8, 2, 1), " ");
  EXPECT_EQ(liveEmployers(h), names(5));
}

TEST(DeleteEmployerCut, TheMessageOfTheNormalHandler) {
  Harness h;
  h.writeNumberedEmployers(3);
  h.drives.setFaultHook([&](FileOp, const std::string& name) {
    if (name == kJournalName) throw DosError(dos::kDiskFull);
  });
  h.keys({keys::kF9, "Y", "x"});
  h.run();
  EXPECT_EQ(h.text(24, 2, 12), " DISK FULL !");
  EXPECT_EQ(h.text(25, 2, 28), " Press <ENTER> to Continue! ");
  EXPECT_EQ(h.video().at(24, 2).fg, 7);
  EXPECT_EQ(h.video().at(24, 2).bg, 1);
  EXPECT_EQ(h.video().at(24, 40).bg, 7);  // the rest of the 49 cleared cells, reverse
}

class DeleteRecipientCut : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(DeleteRecipientCut, IndexAndCountMoveTogether) {
  const auto [count, kill] = GetParam();
  std::vector<std::string> all;
  for (int i = 1; i <= count; ++i) all.push_back("R" + std::to_string(100 + i));
  for (int at = 0;; ++at) {
    Harness h;
    h.writeEmployers({employerRecord("ACME", "ER1", count)});
    std::string idx;
    for (int i = 0; i < count; ++i) idx += recipientRecord(all[i], "A", 1, i + 1).bytes();
    h.dir.write("ER1.90", idx);
    h.run();  // creates the other files
    bool cutOff = false;
    h.drives.setFaultHook(cutAt(at, kill, cutOff));
    {
      Session session(h.machine.of(h.hc.console, h.drives), h.settings);
      session.store.recover();
      session.store.readEmployerCount();
      session.store.openRecordFiles();
      session.selection.employers.select(1);
      session.employer.record = session.store.readEmployer(1);
      session.store.openRecipientIndex(session.employer.record);
      session.selection.takeRecipientCount(session.employer.record);
      session.selection.recipients.select(1);
      h.keys({"Y"});
      try {
        deleteRecipient(session, nullptr);
      } catch (const Killed&) {
      } catch (const DosError&) {}
    }
    h.drives.setFaultHook({});
    SCOPED_TRACE(cutTrace(at, kill));
    const DiskRecipients disk = readDiskRecipients(h);
    const std::vector<std::string> live = disk.lastNames();
    std::vector<std::string> after(all.begin() + 1, all.end());
    if (!cutOff) {
      EXPECT_EQ(live, after);
      break;
    }
    EXPECT_TRUE(live == all || live == after) << disk.count;
    ASSERT_LT(at, 500);
  }
}

INSTANTIATE_TEST_SUITE_P(Cuts, DeleteRecipientCut, ::testing::Combine(::testing::Values(4, 30), ::testing::Bool()));

TEST(Journal, AJournalNamingAForeignFileIsNotObeyed) {
  Harness h;
  h.run();
  // A journal of the right shape but naming a file outside the store's own set.
  h.dir.write(kJournalName, "FSJ1\x01\x00\x00\x00\x01\x07../evil" + std::string(20, '\0'));
  EXPECT_FALSE(recoverJournal(h.drives, 'C'));
  EXPECT_FALSE(h.dir.exists(kJournalName));
  EXPECT_FALSE(std::filesystem::exists(h.dir.path().parent_path() / "evil"));
}

}  // namespace
}  // namespace formsmith::testing

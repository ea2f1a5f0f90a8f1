// A form entry save cut off at any write, sync or rename — by a failure or by the
// process being killed — leaves every earlier recipient exactly once, and the new
// or edited one either wholly saved or not at all, with the employer's count to
// match. A form record appended without its index record is allowed.
#include <gtest/gtest.h>

#include "support/cut_everywhere.h"
#include "support/form_entry_fixture.h"

namespace formsmith::testing {
namespace {

using namespace keys;

std::string lastName(int i) { return "R" + std::to_string(100 + i); }

std::string wages(const std::string& amount) { return std::string(10 - amount.size(), ' ') + amount; }

// Employer ACME with n W-2 recipients R101.., recipient i on form record i with
// wages i.00.
void writeFixture(Harness& h, int n) {
  std::vector<Record> recipients;
  std::vector<std::pair<int, Record>> forms;
  for (int i = 1; i <= n; ++i) {
    recipients.push_back(recipientRecord(lastName(i), "A", 1, i));
    forms.push_back({1, formRecord(1, {{38, wages(std::to_string(i) + ".00")}})});
  }
  writeAcme(h, recipients, forms);
}

std::string formRecordBytes(Harness& h, int n) { return h.dir.read("W2.90").substr((n - 1) * 252u, 252); }

// Runs the scripted save once for each of its file operations, cut off there,
// until a run goes through uncut; check sees the disk as a restart finds it.
template <typename Operate, typename Check>
void cutSaveEverywhere(int n, int current, Operate operate, Check check, bool kill) {
  for (int at = 0;; ++at) {
    Harness h;
    writeFixture(h, n);
    const std::string formsBefore = h.dir.read("W2.90");
    bool cutOff = false;
    {
      EntryRun run(h, current, 1);
      h.drives.setFaultHook(cutAt(at, kill, cutOff));
      try {
        operate(h, run);
      } catch (const Killed&) {
      } catch (const DosError&) {}
      h.drives.setFaultHook({});
    }
    SCOPED_TRACE(cutTrace(at, kill));
    // The earlier form records are never touched by a new recipient, and the
    // file never loses one.
    const std::string forms = h.dir.read("W2.90");
    ASSERT_GE(forms.size(), formsBefore.size());
    check(h, readDiskRecipients(h), cutOff, formsBefore);
    if (!cutOff) break;
    ASSERT_LT(at, 500) << "the save never completes";
  }
}

class FormEntryCut : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(FormEntryCut, NewModeSaveIsAllOrNothing) {
  // AAA sorts first, so every earlier index record moves up.
  const auto [n, kill] = GetParam();
  std::vector<std::string> before, after{"AAA"};
  for (int i = 1; i <= n; ++i) before.push_back(lastName(i));
  after.insert(after.end(), before.begin(), before.end());

  auto operate = [](Harness& h, EntryRun& run) {
    h.type("NEW");
    h.keys({kEnter});
    h.type("AAA");
    for (int i = 0; i < 9; ++i) h.keys({kDown});  // to the wages, element 11
    h.type("77");
    h.keys({kF1});
    run.newMode();
  };
  cutSaveEverywhere(
      n, n, operate,
      [&](Harness& h, const DiskRecipients& d, bool cutOff, const std::string& formsBefore) {
        const std::string forms = h.dir.read("W2.90");
        EXPECT_EQ(forms.substr(0, formsBefore.size()), formsBefore);
        ASSERT_GE(d.count, n);
        for (int i = 1; i <= n; ++i)
          EXPECT_EQ(d.records[static_cast<size_t>(d.count - n + i - 1)].integer(recipient::kFormRecordNumber), i);
        if (cutOff && d.lastNames() == before) {
          EXPECT_EQ(d.count, n);
          return;
        }
        ASSERT_EQ(d.lastNames(), after);
        EXPECT_EQ(d.count, n + 1);
        EXPECT_EQ(d.records[0].integer(recipient::kFormRecordNumber), n + 1);
        ASSERT_EQ(forms.size(), (n + 1) * 252u);
        EXPECT_EQ(formRecordBytes(h, n + 1).substr(38, 10), "     77.00");
      },
      kill);
}

TEST_P(FormEntryCut, EditModeRenameIsAllOrNothing) {
  // The first recipient renamed ZZZZ moves last: a removal, an insertion and a
  // changed form record in one save.
  const auto [n, kill] = GetParam();
  std::vector<std::string> before, after;
  for (int i = 1; i <= n; ++i) before.push_back(lastName(i));
  after.assign(before.begin() + 1, before.end());
  after.push_back("ZZZZ");

  auto operate = [](Harness& h, EntryRun& run) {
    h.keys({kDown});
    h.type("ZZZZ");
    for (int i = 0; i < 9; ++i) h.keys({kDown});
    h.type("7");
    h.keys({kF1});
    run.editMode();
  };
  cutSaveEverywhere(
      n, 1, operate,
      [&](Harness& h, const DiskRecipients& d, bool cutOff, const std::string& formsBefore) {
        EXPECT_EQ(d.count, n);
        const std::string forms = h.dir.read("W2.90");
        ASSERT_EQ(forms.size(), formsBefore.size());
        EXPECT_EQ(forms.substr(252), formsBefore.substr(252));
        if (cutOff && d.lastNames() == before) {
          EXPECT_EQ(forms, formsBefore);
          for (int i = 1; i <= n; ++i) EXPECT_EQ(d.records[i - 1].integer(recipient::kFormRecordNumber), i);
          return;
        }
        ASSERT_EQ(d.lastNames(), after);
        EXPECT_EQ(d.records.back().integer(recipient::kFormRecordNumber), 1);
        for (int i = 2; i <= n; ++i) EXPECT_EQ(d.records[i - 2].integer(recipient::kFormRecordNumber), i);
        EXPECT_EQ(formRecordBytes(h, 1).substr(38, 10), "     17.00");
      },
      kill);
}

// 5 recipients shift record by record; 40 make the index file be rebuilt and
// renamed into place.
INSTANTIATE_TEST_SUITE_P(Cuts, FormEntryCut, ::testing::Combine(::testing::Values(5, 40), ::testing::Bool()));

}  // namespace
}  // namespace formsmith::testing

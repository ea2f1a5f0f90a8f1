// The one way in of the jobs without the screens: with a journal left by an
// interrupted change, every job that only reads refuses the disk in the same
// words and leaves every byte of it, and writes nothing where it was sent.
#include "formgen/store/data_disk.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <utility>

#include "formgen/check/check_command.h"
#include "formgen/exchange/exchange_command.h"
#include "formgen/statements/statements_command.h"
#include "formgen/store/file_names.h"
#include "support/disk_files.h"
#include "support/statements_disk.h"
#include "support/temp_dir.h"

namespace formsmith::testing {
namespace {

TEST(DataDisk, ReadingJobsLeaveAnUnfinishedChangeAndTheDiskAlone) {
  TempDir data, out;
  StatementsDisk(data.path()).write({{"ACME", "ER1", {recipientOf(1)}}});
  data.write(kJournalName, "an unfinished change");
  out.write("employers.csv", "name\r\nACME\r\n");
  Drives drives;
  drives.map('C', data.path());
  SharedSettings settings;
  applyDefaults(settings);
  settings.dataDrive = "C";
  const Files before = filesIn(data.path());
  const Files sent = filesIn(out.path());

  CheckRequest check;
  check.ask();
  ImportOptions dryRun;
  dryRun.dryRun = true;
  using Job = std::function<int(SharedSettings&, std::ostream&, std::ostream&)>;
  const std::pair<const char*, Job> jobs[] = {
      {"export", [&](SharedSettings& s, std::ostream& o,
                     std::ostream& e) { return exportCommand(drives, s, out / "csv", o, e); }},
      {"check",
       [&](SharedSettings& s, std::ostream& o, std::ostream& e) { return checkCommand(drives, s, check, true, o, e); }},
      {"statements",
       [&](SharedSettings& s, std::ostream& o, std::ostream& e) {
         return statementsCommand(drives, s, {(out / "s.pdf").string(), "", ""}, o, e);
       }},
      {"import --dry-run",
       [&](SharedSettings& s, std::ostream& o, std::ostream& e) {
         return importCommand(drives, s, out / "employers.csv", o, e, dryRun);
       }},
  };
  for (const auto& [job, run] : jobs) {
    SCOPED_TRACE(job);
    SharedSettings s = settings;
    std::ostringstream o, e;
    EXPECT_EQ(run(s, o, e), 1);
    EXPECT_EQ(e.str(), "formgen: the last change on the data disk " + data.path().string() +
                           " (drive C) is not finished; start formgen on it once, which finishes it, then run this "
                           "again\n");
    EXPECT_EQ(filesIn(data.path()), before);
    EXPECT_EQ(filesIn(out.path()), sent);
  }
}

}  // namespace
}  // namespace formsmith::testing

// Speed and memory of the exchange files and of the record store under them,
// each a whole process of the real formgen (start-up included) against a
// program that does the same kind of work: 30,000 W-2 rows imported, in index
// order and shuffled, against sqlite3's .import of the same CSV into a table;
// an --update of 10,000 recipients into an employer holding 10,000; the export
// of the result; and an employer added at the front of 32,766 through the
// screens against a cat of EPLR.90. Prints figures, the median of a few runs;
// asserts nothing. The test data is made by this program run again in a mode
// of its own, so that the process measured starts with none of it in memory
// (a spawned process counts its parent's memory as its own until it execs).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench_dir.h"
#include "formgen/exchange/columns.h"
#include "formgen/exchange/csv.h"
#include "formgen/store/entry_buffer.h"
#include "formgen/store/record_layouts.h"
#include "formgen/store/record_store.h"
#include "formgen/store/sorted_file.h"

using namespace formsmith;
using Steady = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

const std::string kFormgen = std::string(FORMSMITH_BUILD_DIR) + "/formgen";
const std::string kSettings = "--settings=1,0,7,1,0,0,0,0,12,27.18.128,27.15,C,C,";

void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

bool onPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::string lastName(std::mt19937& rng) {
  static const char* stems[] = {"SMITH", "JOHNSON", "WILLIAMS", "BROWN", "JONES", "MILLER", "DAVIS", "GARCIA"};
  return std::string(stems[rng() % 8]) + std::to_string(rng() % 100000);
}

// The rows of n W-2 recipients of ACME, each with its own identification number,
// sorted by name (the order of the index) or shuffled.
std::vector<std::vector<std::string>> w2Rows(int n, std::mt19937& rng, bool sorted) {
  const std::vector<Column>& columns = recipientColumns(1);
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < n; ++i) {
    std::vector<std::string> row(columns.size());
    row[0] = "ACME";
    row[1] = "12-3456789";
    row[2] = "ANN";
    row[3] = lastName(rng);
    row[4] = "1 MAIN ST";
    row[5] = "SPRINGFIELD, IL 62701";
    char id[16];
    std::snprintf(id, sizeof id, "%03d-%02d-%04d", 100 + i / 10000, i / 100 % 100, i % 10000);
    row[6] = id;
    for (size_t c = kEmployerKeyColumns + 5; c < columns.size(); ++c)
      if (columns[c].amount) row[c] = std::to_string(rng() % 100000) + "." + std::to_string(10 + rng() % 90);
    rows.push_back(std::move(row));
  }
  if (sorted)
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a[3] + a[2] < b[3] + b[2]; });
  return rows;
}

std::string csvOf(const std::vector<std::vector<std::string>>& rows) {
  std::string text = csv::line(headerOf(recipientColumns(1)));
  for (const auto& r : rows) text += csv::line(r);
  return text;
}

// A data disk of ACME alone, with no recipients.
void writeEmptyAcme(const fs::path& dir) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  BenchFiles{dir}.employers(employerRecord({.name = "ACME", .fedId = "12-3456789"}).bytes(), 1);
}

const std::string kSelf = "/proc/self/exe";

// This program in one of its modes, for the data it makes.
void make(const fs::path& work, const std::vector<std::string>& mode) {
  std::vector<std::string> args = {kSelf};
  args.insert(args.end(), mode.begin(), mode.end());
  runProcess(args, work, work);
}

void thirtyThousandRows(const fs::path& work) {
  const bool sqlite = onPath("sqlite3");
  for (const bool sorted : {true, false}) {
    const fs::path disk = work / "disk", csvPath = work / "recipients-W-2.csv", db = work / "w2.db";
    make(work, {"--w2-rows", "30000", sorted ? "sorted" : "shuffled", csvPath.string()});
    const double fileMb = static_cast<double>(fs::file_size(csvPath)) / (1 << 20);
    const Run ours = median([&] { writeEmptyAcme(disk); },
                            [&] {
                              return runProcess({kFormgen, kSettings, "--import", csvPath.string()}, disk, work);
                            });
    std::printf("import of 30,000 W-2 rows (%s, %.1f MB): %.0f ms (exit %d), peak %.1f MB = %.1fx the file\n",
                sorted ? "in index order" : "shuffled", fileMb, ours.ms, ours.status, ours.peakMb,
                ours.peakMb / fileMb);
    if (!sqlite) continue;
    const Run theirs =
        median([&] { fs::remove(db); },
               [&] {
                 return runProcess({"sqlite3", db.string(), ".import --csv " + csvPath.string() + " w2"}, disk, work);
               });
    std::printf("  sqlite3 .import of the same CSV into a table: %.0f ms (exit %d): formgen takes %.2fx\n", theirs.ms,
                theirs.status, ours.ms / theirs.ms);
  }
  if (!sqlite) std::printf("  (sqlite3 is not installed: no comparison)\n");
}

// ACME holding 10,000 W-2 recipients as an import leaves them; the export of it
// with every recipient's wages changed goes back with --update.
void editWages(const fs::path& from, const fs::path& to) {
  std::vector<csv::Row> rows = csv::parse([&] {
    std::ifstream in(from, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }());
  const std::vector<std::string> names = headerOf(recipientColumns(1));
  const size_t wages = static_cast<size_t>(std::find(names.begin(), names.end(), "wages_tips_other") - names.begin());
  std::string text = csv::line(rows[0].fields);
  for (size_t i = 1; i < rows.size(); ++i) {
    rows[i].fields[wages] = std::to_string(i) + ".25";
    text += csv::line(rows[i].fields);
  }
  writeFile(to, text);
}

void updateTenThousand(const fs::path& work) {
  const fs::path disk = work / "disk", seed = work / "seed", csvPath = work / "recipients-W-2.csv", out = work / "out",
                 edited = work / "edited";
  writeEmptyAcme(seed);
  make(work, {"--w2-rows", "10000", "shuffled", csvPath.string()});
  runProcess({kFormgen, kSettings, "--import", csvPath.string()}, seed, work);
  runProcess({kFormgen, kSettings, "--export", out.string()}, seed, work);
  fs::create_directories(edited);
  make(work, {"--edit-wages", (out / "recipients-W-2.csv").string(), (edited / "recipients-W-2.csv").string()});
  const auto copySeed = [&] {
    fs::remove_all(disk);
    fs::copy(seed, disk);
  };
  const Run update = median(copySeed, [&] {
    return runProcess({kFormgen, kSettings, "--import", (edited / "recipients-W-2.csv").string(), "--update"}, disk,
                      work);
  });
  std::printf(
      "--update of 10,000 W-2 recipients (every one changed) into an employer holding 10,000: %.0f ms "
      "(exit %d), peak %.1f MB\n",
      update.ms, update.status, update.peakMb);
  const Run same = median(copySeed, [&] {
    return runProcess({kFormgen, kSettings, "--import", (out / "recipients-W-2.csv").string(), "--update"}, disk, work);
  });
  std::printf("--update of the unchanged export of the same: %.0f ms (exit %d)\n", same.ms, same.status);
  const Run exported = median([] {},
                              [&] {
                                return runProcess({kFormgen, kSettings, "--export", out.string()}, seed, work);
                              });
  std::printf("export of 10,000 recipients: %.0f ms (exit %d), peak %.1f MB\n", exported.ms, exported.status,
              exported.peakMb);
}

// The export of 30,000 W-2 recipients against a cp of the record files it reads,
// and its peak memory against that of an export of a disk with no recipients.
// Both write into an empty directory each round; the export replacing the set
// of the round before (its old files removed as well) is shown beside it.
void exportThirtyThousand(const fs::path& work) {
  const fs::path disk = work / "disk", csvPath = work / "recipients-W-2.csv", out = work / "out", copy = work / "copy";
  writeEmptyAcme(disk);
  make(work, {"--w2-rows", "30000", "shuffled", csvPath.string()});
  runProcess({kFormgen, kSettings, "--import", csvPath.string()}, disk, work);
  const auto emptyDir = [](const fs::path& dir) {
    return [dir] {
      fs::remove_all(dir);
      fs::create_directories(dir);
    };
  };
  const Run exported = median(emptyDir(out), [&] {
    return runProcess({kFormgen, kSettings, "--export", out.string()}, disk, work);
  });
  const Run replacing = median([] {},
                               [&] {
                                 return runProcess({kFormgen, kSettings, "--export", out.string()}, disk, work);
                               });
  double mb = 0;
  std::vector<std::string> cp = withRecordFiles("cp", disk, mb);
  cp.push_back(copy.string());
  const Run copied = median(emptyDir(copy), [&] { return runProcess(cp, disk, work); });
  double catMb = 0;
  const Run catted =
      median([] {}, [&] { return runProcess(withRecordFiles("cat", disk, catMb), disk, work, copy / "all"); });
  const fs::path empty = work / "empty";
  writeEmptyAcme(empty);
  const Run none = median(emptyDir(out), [&] {
    return runProcess({kFormgen, kSettings, "--export", out.string()}, empty, work);
  });
  // The same recipients imported in index order: their form records lie in
  // the order the export reads them, one block at a time instead of one record.
  const fs::path inOrder = work / "in-order";
  writeEmptyAcme(inOrder);
  make(work, {"--w2-rows", "30000", "sorted", csvPath.string()});
  runProcess({kFormgen, kSettings, "--import", csvPath.string()}, inOrder, work);
  const Run ordered = median(emptyDir(out), [&] {
    return runProcess({kFormgen, kSettings, "--export", out.string()}, inOrder, work);
  });
  std::printf(
      "export of 30,000 W-2 recipients into an empty directory: %.0f ms (exit %d), peak %.1f MB (%.1f MB for no "
      "recipients); cp of the %.1f MB of record files into an empty directory: %.1f ms: %.2fx\n",
      exported.ms, exported.status, exported.peakMb, none.peakMb, mb, copied.ms, exported.ms / copied.ms);
  std::printf(
      "  the same export replacing the one before: %.0f ms; an export of no recipients (start-up, lock, sync): "
      "%.1f ms; cat of the record files to a file (cp copies inside the kernel): %.1f ms\n",
      replacing.ms, none.ms, catted.ms);
  std::printf("  the same recipients imported in index order, their form records in the order read: %.0f ms\n",
              ordered.ms);
  fs::remove_all(disk);
  fs::remove_all(empty);
  fs::remove_all(inOrder);
}

std::string employerName(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "EMPLOYER %05d", i);
  return name;
}

void writeEmployers(const fs::path& disk) {
  std::string eplr;
  for (int i = 1; i <= 32766; ++i) eplr += employerRecord({.name = employerName(i), .number = i}).bytes();
  BenchFiles{disk}.employers(eplr, 32766);
  writeFile(disk / "keys.txt", "F1\n\"AAA\nF1\nEsc\nQ\n");
}

// The store's part alone: the sorted insert and its commit; the time on stdout.
void storeInsert(const fs::path& disk) {
  Drives drives;
  drives.map('C', disk);
  SharedSettings s;
  applyDefaults(s);
  s.dataDrive = "C";
  RecordStore store(drives, s);
  const auto t0 = Steady::now();
  store.lockDisk();
  store.recover();
  store.readEmployerCount();
  store.openRecordFiles();
  Transaction tx = store.begin();
  const int p = sortedInsert(tx, store.employers(), employerKeyOf("AAA"), 32767, employerKey);
  tx.write(store.employers(), p, employerRecord({.name = "AAA", .number = 32767}));
  s.employerCount = 32767;
  store.stageEmployerCount(tx);
  tx.commit();
  std::printf("%.3f\n", std::chrono::duration<double, std::milli>(Steady::now() - t0).count());
}

void employerAtTheFront(const fs::path& work) {
  const fs::path disk = work / "employers";
  const auto fresh = [&] {
    fs::remove_all(disk);
    fs::create_directories(disk);
    make(disk, {"--employers", disk.string()});
  };
  const Run screens = median(fresh, [&] {
    return runProcess({kFormgen, kSettings, "--script=" + (disk / "keys.txt").string()}, disk, disk);
  });
  const fs::path employers = disk / std::string(kEmployerLayout.fileName);
  const Run cat = median(fresh, [&] { return runProcess({"cat", employers.string()}, disk, disk, disk / "COPY"); });
  const Run quitOnly = median(fresh, [&] {
    writeFile(disk / "quit.txt", "Q\n");
    return runProcess({kFormgen, kSettings, "--script=" + (disk / "quit.txt").string()}, disk, disk);
  });
  std::printf(
      "an employer added at the front of 32,766 through the screens (formgen --script): %.1f ms (exit %d), "
      "peak %.1f MB; cat of EPLR.90 (%.1f MB) to a file: %.1f ms: %.1fx\n",
      screens.ms, screens.status, screens.peakMb, static_cast<double>(fs::file_size(employers)) / (1 << 20), cat.ms,
      screens.ms / cat.ms);
  std::printf("  formgen started on the same disk and left with Q at once: %.1f ms\n", quitOnly.ms);
  std::vector<double> ms;
  for (int i = 0; i < kRuns; ++i) {
    fresh();
    runProcess({kSelf, "--store-insert", disk.string()}, disk, disk, work / "store-ms.txt");
    std::ifstream in(work / "store-ms.txt");
    double m = 0;
    in >> m;
    ms.push_back(m);
  }
  std::sort(ms.begin(), ms.end());
  std::printf("  of which the store (open, sorted insert, commit with its journal and syncs): %.1f ms: %.1fx the cat\n",
              ms[ms.size() / 2], ms[ms.size() / 2] / cat.ms);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 4 && args[0] == "--w2-rows") {
    std::mt19937 rng(1990);
    writeFile(args[3], csvOf(w2Rows(std::stoi(args[1]), rng, args[2] == "sorted")));
    return 0;
  }
  if (args.size() == 3 && args[0] == "--edit-wages") return editWages(args[1], args[2]), 0;
  if (args.size() == 2 && args[0] == "--employers") return writeEmployers(args[1]), 0;
  if (args.size() == 2 && args[0] == "--store-insert") return storeInsert(args[1]), 0;
  const fs::path work = makeDir("exchange");
  thirtyThousandRows(work);
  exportThirtyThousand(work);
  updateTenThousand(work);
  employerAtTheFront(work);
  fs::remove_all(work);
  return 0;
}

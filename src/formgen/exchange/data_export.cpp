#include "formgen/exchange/data_export.h"
#include "formgen/store/record_views.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iterator>
#include <memory>
#include <optional>

#include "formgen/exchange/columns.h"
#include "formgen/exchange/csv.h"
#include "formgen/exchange/live_records.h"
#include "formgen/exchange/outside_text.h"
#include "formgen/exchange/values.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/file_names.h"
#include "platform/host_files.h"

namespace formsmith {

namespace {

std::string valueOf(const Column& c, const std::string& stored) {
  return c.amount ? exportAmount(stored) : exportText(stored);
}

std::string employersText(const std::vector<Record>& employers) {
  std::string text = csv::line(headerOf(employerColumns()));
  for (const Record& e : employers) {
    std::vector<std::string> row;
    for (const Column& c : employerColumns()) row.push_back(valueOf(c, e.field(kEmployerLayout, c.entry)));
    text += csv::line(row);
  }
  return text;
}

// The texts of the recipients-<FORM>.csv files, the recipients of one employer
// after another; each Form File is looked at once, when first needed.
class RecipientTexts {
 public:
  RecipientTexts(RecordStore& store, ExportResult& result) : store_(store), result_(result) {}

  void addRecipientsOf(const Record& e) {
    const std::string who = "employer \"" + visible(exportText(e.text(employer::kName))) + "\"";
    std::string indexName;
    try {
      indexName = recipientIndexFileName(e.text(employer::kRecipientFileName));
    } catch (const DosError&) {
      result_.leftOut.push_back(who + ": its Recipient File Name is damaged; its recipients are left out");
      return;
    }
    const int count = EmployerView(e).recipientCount();
    const std::vector<Record> index =
        readLiveRecords(store_.drives(), store_.drive(), indexName, kRecipientLayout.length, count);
    for (int n = 1; n <= count; ++n) {
      const Record& r = index[static_cast<size_t>(n - 1)];
      const FormRef ref = formRefOf(r.bytes());
      if (!isStoredForm(ref, formRecords(ref.formType))) {
        result_.leftOut.push_back(who + ": record " + std::to_string(n) + " of " + indexName +
                                  " names no form on the disk; it is left out");
        continue;
      }
      addRow(ref.formType, e, r, formOf(ref));
    }
  }

  // Those of the Form Types that have recipients, in Form Type order.
  void moveInto(std::vector<std::pair<std::string, std::string>>& files) {
    for (int t = 1; t <= kFormTypes; ++t)
      if (!texts_[t - 1].empty()) files.emplace_back(recipientsFileName(t), std::move(texts_[t - 1]));
  }

 private:
  // How many records the Form File of a Form Type holds; 0 for no Form Type.
  int formRecords(int t) {
    if (!isFormType(t)) return 0;
    if (!formRecords_[t - 1]) formRecords_[t - 1] = nextFormRecordNumber(store_.drives(), store_.drive(), t) - 1;
    return *formRecords_[t - 1];
  }

  Record formOf(FormRef ref) {
    const int t = ref.formType;
    if (!formFiles_[t - 1])
      formFiles_[t - 1] = readIfExists(store_.drives(), store_.drive(), std::string(formLayout(t).fileName));
    const int length = formLayout(t).length;
    std::string bytes = formFiles_[t - 1]->substr(static_cast<size_t>(ref.number - 1) * static_cast<size_t>(length),
                                                  static_cast<size_t>(length));
    bytes.resize(static_cast<size_t>(length), '\0');  // a torn last record reads as zero bytes past its end
    return Record(std::move(bytes));
  }

  void addRow(int t, const Record& e, const Record& r, const Record& form) {
    std::vector<std::string> row;
    for (const Column& c : recipientColumns(t)) {
      if (c.source == ColumnSource::kEmployer)
        row.push_back(valueOf(c, e.field(kEmployerLayout, c.entry)));
      else if (c.entry <= 5)
        row.push_back(valueOf(c, r.field(kRecipientLayout, c.entry)));
      else
        row.push_back(valueOf(c, form.field(formLayout(t), c.entry)));
    }
    std::string& text = texts_[t - 1];
    if (text.empty()) text = csv::line(headerOf(recipientColumns(t)));
    text += csv::line(row);
    ++result_.recipients;
  }

  RecordStore& store_;
  ExportResult& result_;
  std::array<std::string, kFormTypes> texts_;
  std::array<std::optional<std::string>, kFormTypes> formFiles_;
  std::array<std::optional<int>, kFormTypes> formRecords_;
};

}  // namespace

ExportFiles exportTexts(RecordStore& store, int employerCount) {
  ExportFiles out;
  ExportResult& result = out.result;
  const int live = std::max(0, employerCount);
  const std::vector<Record> employers = readLiveRecords(
      store.drives(), store.drive(), std::string(kEmployerLayout.fileName), kEmployerLayout.length, live);
  out.files.emplace_back(std::string(kEmployersFileName), employersText(employers));
  result.employers = live;
  RecipientTexts recipients(store, result);
  for (const Record& e : employers) recipients.addRecipientsOf(e);
  recipients.moveInto(out.files);
  for (const auto& f : out.files) result.files.push_back(f.first);
  return out;
}

namespace {

// The signals that ask a program to stop, noted while the export runs instead
// of ending it, so that it can leave nothing half done. A signal the process
// ignores stays ignored.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
volatile std::sig_atomic_t gStopSignal = 0;
extern "C" void noteStopSignal(int signal) {
  if (gStopSignal == 0) gStopSignal = signal;
}

class StopSignals {
 public:
  StopSignals() {
    gStopSignal = 0;
    sigemptyset(&set_);
    for (size_t i = 0; i < std::size(kStopSignals); ++i) {
      sigaction(kStopSignals[i], nullptr, &old_[i]);
      if (old_[i].sa_handler == SIG_IGN) continue;
      struct sigaction a {};
      a.sa_handler = noteStopSignal;
      sigemptyset(&a.sa_mask);
      sigaction(kStopSignals[i], &a, nullptr);
      sigaddset(&set_, kStopSignals[i]);
    }
  }
  ~StopSignals() {
    for (size_t i = 0; i < std::size(kStopSignals); ++i) sigaction(kStopSignals[i], &old_[i], nullptr);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  void check() const {
    if (gStopSignal != 0) throw ExportInterrupted{gStopSignal};
  }
  // While one is held, the signals wait; they are noted when it goes.
  struct Held {
    explicit Held(const StopSignals& s) { sigprocmask(SIG_BLOCK, &s.set_, &before); }
    ~Held() { sigprocmask(SIG_SETMASK, &before, nullptr); }
    sigset_t before;
  };

 private:
  sigset_t set_;
  struct sigaction old_[std::size(kStopSignals)];
};

bool present(const std::filesystem::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0;
}

// One file of the set: its new content complete under a temporary name, then
// put in place. An existing file is exchanged with the new one in one step, so
// the temporary name holds the earlier content until the set stands (and is
// removed with it) and an exchange back undoes it.
struct Placed {
  std::filesystem::path target;
  std::unique_ptr<hostfs::TempFile> file;  // the new content; the earlier one after an exchange
  bool stale = false;                      // a file of an earlier set that goes: set aside at `file`
  enum { kWaiting, kExchanged, kRenamed, kSetAside } state = kWaiting;
};

int placeOne(Placed& p) {
  if (p.stale) {
    if (::rename(p.target.c_str(), p.file->path().c_str()) != 0) return errno;
    p.state = Placed::kSetAside;
    return 0;
  }
  if (present(p.target)) {
    if (::renameat2(AT_FDCWD, p.file->path().c_str(), AT_FDCWD, p.target.c_str(), RENAME_EXCHANGE) == 0) {
      p.state = Placed::kExchanged;
      return 0;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
  }
  // A file system that cannot exchange, or nothing to replace.
  if (::rename(p.file->path().c_str(), p.target.c_str()) != 0) return errno;
  p.state = Placed::kRenamed;
  return 0;
}

void undo(Placed& p) {
  switch (p.state) {
    case Placed::kExchanged:
      ::renameat2(AT_FDCWD, p.file->path().c_str(), AT_FDCWD, p.target.c_str(), RENAME_EXCHANGE);
      break;
    case Placed::kRenamed:
      ::rename(p.target.c_str(), p.file->path().c_str());  // removed with the temporary file
      break;
    case Placed::kSetAside: ::rename(p.file->path().c_str(), p.target.c_str()); break;
    case Placed::kWaiting: break;
  }
  p.state = Placed::kWaiting;
}

void syncDirectory(const std::filesystem::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

ExportResult exportData(RecordStore& store, int employerCount, const std::filesystem::path& dir) {
  ExportFiles out = exportTexts(store, employerCount);
  const Drives& drives = store.drives();
  StopSignals stop;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);  // a failure shows at the first file
  const auto hookFor = [&](const std::string& name) {
    return [&drives, &stop, name](FileOp op) {
      drives.fault(op, name);
      stop.check();
    };
  };

  std::vector<Placed> set;
  for (const auto& [name, text] : out.files) {
    Placed& p = set.emplace_back();
    p.target = dir / name;
    try {
      p.file = std::make_unique<hostfs::TempFile>(p.target, hookFor(name));
      p.file->write(text);
      p.file->finish();
    } catch (const DosError& e) {
      throw ExportError(p.target, e);
    }
  }
  // A file of an earlier export for a Form Type that has no recipients now would
  // be imported as if it were part of this one: it goes with the set, set aside
  // under a temporary name until the set stands.
  for (int t = 1; t <= kFormTypes; ++t) {
    const std::string name = recipientsFileName(t);
    if (std::find(out.result.files.begin(), out.result.files.end(), name) != out.result.files.end()) continue;
    if (!present(dir / name)) continue;
    Placed& p = set.emplace_back();
    p.target = dir / name;
    try {
      p.file = std::make_unique<hostfs::TempFile>(p.target, hookFor(name));
      p.file->finish();
    } catch (const DosError& e) {
      throw ExportError(p.target, e);
    }
    p.stale = true;
  }

  stop.check();
  const StopSignals::Held held(stop);
  size_t done = 0;
  try {
    for (; done < set.size(); ++done) {
      Placed& p = set[done];
      try {
        drives.fault(p.stale ? FileOp::kRemove : FileOp::kRename, p.target.filename().string());
        if (const int err = placeOne(p); err != 0) throw systemError(err, p.target.string());
      } catch (const DosError& e) {
        throw ExportError(p.target, e);
      }
    }
  } catch (...) {
    for (size_t i = done; i-- > 0;) undo(set[i]);
    throw;
  }
  syncDirectory(dir);
  return out.result;  // the temporary names, holding the earlier files, go with `set`
}

}  // namespace formsmith

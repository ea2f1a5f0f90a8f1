#include "formgen/exchange/data_export.h"
#include "formgen/store/record_views.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <iterator>
#include <memory>
#include <optional>
#include <span>

#include "formgen/exchange/columns.h"
#include "formgen/exchange/csv.h"
#include "formgen/exchange/values.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/file_names.h"
#include "formgen/store/record_reader.h"
#include "platform/host_files.h"
#include "platform/output_file.h"
#include "platform/outside_text.h"

namespace formsmith {

namespace {

// The record a column's value lies in, and its field there, looked up once for
// a Form Type rather than once a row.
enum Holder { kEmployerRecord, kIndexRecord, kFormRecord };
struct Cell {
  Holder holder;
  const Field* field;  // none: the layout lacks the entry, and the value is empty
  bool amount;
};

std::vector<Cell> cellsOf(const std::vector<Column>& columns, int formType) {
  std::vector<Cell> cells;
  for (const Column& c : columns) {
    const Holder h = c.source == ColumnSource::kEmployer ? kEmployerRecord : c.entry <= 5 ? kIndexRecord : kFormRecord;
    const RecordLayout& layout = h == kEmployerRecord ? kEmployerLayout
                                 : h == kIndexRecord  ? kRecipientLayout
                                                      : formLayout(formType);
    cells.push_back({h, layout.byEntry(c.entry), c.amount});
  }
  return cells;
}

// The bytes of the records a row is made of.
struct Records {
  std::string_view employer{}, index{}, form{};
  std::string_view of(Holder h) const { return h == kEmployerRecord ? employer : h == kIndexRecord ? index : form; }
};

// The values of `cells` appended to a line, separated by commas.
void appendValues(std::string& line, std::span<const Cell> cells, const Records& records) {
  for (size_t i = 0; i < cells.size(); ++i) {
    const Cell& c = cells[i];
    if (i > 0) line.push_back(',');
    const std::string_view stored = c.field ? fieldBytes(records.of(c.holder), *c.field) : std::string_view();
    const size_t from = line.size();
    if (c.amount) {
      appendExportAmount(line, stored);  // digits, a point and a sign: never quoted
    } else {
      appendExportText(line, stored);
      csv::quoteFrom(line, from);
    }
  }
}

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

bool isRegularFile(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// One file of the set: its new content complete under a temporary name (a
// device or FIFO written in place instead), then put in place. An existing file
// is exchanged with the new one in one step, so the temporary name holds the
// earlier content until the set stands (and is removed with it) and an exchange
// back undoes it.
struct Placed {
  std::filesystem::path target;
  std::optional<hostfs::OutputFile> file;      // the new content; the earlier one after an exchange
  std::unique_ptr<hostfs::TempFile> setAside;  // a file of an earlier set that goes
  enum { kWaiting, kExchanged, kRenamed, kSetAside } state = kWaiting;

  const std::filesystem::path& temporary() const { return setAside ? setAside->path() : file->temporary(); }
};

int placeOne(Placed& p) {
  if (p.setAside) {
    if (::rename(p.target.c_str(), p.temporary().c_str()) != 0) return errno;
    p.state = Placed::kSetAside;
    return 0;
  }
  if (p.file->inPlace()) return 0;
  const std::filesystem::path& to = p.file->target();
  if (present(to)) {
    if (::renameat2(AT_FDCWD, p.temporary().c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) {
      p.state = Placed::kExchanged;
      return 0;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
  }
  // A file system that cannot exchange, or nothing to replace.
  if (::rename(p.temporary().c_str(), to.c_str()) != 0) return errno;
  p.state = Placed::kRenamed;
  return 0;
}

void undo(Placed& p) {
  const std::filesystem::path to = p.setAside ? p.target : p.file->target();
  switch (p.state) {
    case Placed::kExchanged: ::renameat2(AT_FDCWD, p.temporary().c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE); break;
    case Placed::kRenamed:
      ::rename(to.c_str(), p.temporary().c_str());  // removed with the temporary file
      break;
    case Placed::kSetAside: ::rename(p.temporary().c_str(), to.c_str()); break;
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

// The files of the set, written as the records are read: employers.csv from
// the start, a recipients file when its first row comes.
class ExportSet {
 public:
  ExportSet(const Drives& drives, const StopSignals& stop, std::filesystem::path dir)
      : drives_(drives), stop_(stop), dir_(std::move(dir)) {
    // Every name the set may use is looked at before any work.
    std::vector<std::string> names = {std::string(kEmployersFileName)};
    for (int t = 1; t <= kFormTypes; ++t) names.push_back(recipientsFileName(t));
    for (const std::string& name : names)
      if (auto why = hostfs::refusedOutput(dir_ / name)) throw ExportError(dir_ / name, hostfs::OutputRefused(*why));
  }

  hostfs::OutputFile& employers() { return opened(employers_, std::string(kEmployersFileName)); }
  hostfs::OutputFile& recipients(int t) {
    std::optional<Placed>& p = recipients_[t - 1];
    return p ? *p->file : opened(p, recipientsFileName(t));
  }
  bool hasRecipients(int t) const { return recipients_[t - 1].has_value(); }

  // Everything written out, then the set put in place.
  void place(ExportResult& result) {
    std::vector<Placed*> set;
    for (std::optional<Placed>* p : all())
      if (*p) {
        finish(**p);
        set.push_back(&**p);
      }
    setAsideStale(set);
    stop_.check();
    const StopSignals::Held held(stop_);
    size_t done = 0;
    try {
      for (; done < set.size(); ++done) {
        Placed& p = *set[done];
        guarded(p.target, [&] {
          drives_.fault(p.setAside ? FileOp::kRemove : FileOp::kRename, p.target.filename().string());
          if (const int err = placeOne(p); err != 0) throw systemError(err, p.target.string());
        });
      }
    } catch (...) {
      for (size_t i = done; i-- > 0;) undo(*set[i]);
      throw;
    }
    syncDirectory(dir_);
    // A temporary name renamed away holds nothing now; one exchanged holds the
    // earlier file, removed with the set.
    for (Placed* p : set)
      if (p->file && p->state == Placed::kRenamed) p->file->forgetTemporary();
    result.files.push_back(std::string(kEmployersFileName));
    for (int t = 1; t <= kFormTypes; ++t)
      if (recipients_[t - 1]) result.files.push_back(recipientsFileName(t));
  }

 private:
  // A file of an earlier export for a Form Type that has no recipients now would
  // be imported as if it were part of this one: it goes with the set, set aside
  // under a temporary name until the set stands. A device is no earlier file.
  void setAsideStale(std::vector<Placed*>& set) {
    for (int t = 1; t <= kFormTypes; ++t) {
      if (recipients_[t - 1]) continue;
      const std::filesystem::path target = dir_ / recipientsFileName(t);
      if (!present(target) || (!isRegularFile(target) && !std::filesystem::is_symlink(target))) continue;
      Placed& p = stale_[t - 1].emplace();
      p.target = target;
      guarded(target, [&] {
        p.setAside = std::make_unique<hostfs::TempFile>(target, hookFor(recipientsFileName(t)));
        p.setAside->finish();
      });
      set.push_back(&p);
    }
  }

  std::function<void(FileOp)> hookFor(const std::string& name) const {
    return [this, name](FileOp op) {
      drives_.fault(op, name);
      stop_.check();
    };
  }

  template <class Work>
  static void guarded(const std::filesystem::path& target, Work work) {
    try {
      work();
    } catch (const DosError& e) {
      throw ExportError(target, e);
    }
  }

  hostfs::OutputFile& opened(std::optional<Placed>& p, const std::string& name) {
    if (p) return *p->file;
    p.emplace();
    p->target = dir_ / name;
    guarded(p->target, [&] { p->file.emplace(p->target, hookFor(name)); });
    return *p->file;
  }

  void finish(Placed& p) {
    guarded(p.target, [&] { p.file->finishTemporary(); });
  }

  std::vector<std::optional<Placed>*> all() {
    std::vector<std::optional<Placed>*> list = {&employers_};
    for (auto& r : recipients_) list.push_back(&r);
    return list;
  }

  const Drives& drives_;
  const StopSignals& stop_;
  std::filesystem::path dir_;
  std::optional<Placed> employers_;
  std::array<std::optional<Placed>, kFormTypes> recipients_, stale_;

 public:
  // A write into one of them, its failure told by the file's name.
  void write(hostfs::OutputFile& out, const std::string& bytes) {
    try {
      out.write(bytes);
    } catch (const DosError& e) {
      throw ExportError(out.target(), e);
    }
  }
};

// The rows of the recipients files, the recipients of one employer after
// another, written as they are read.
class RecipientRows {
 public:
  RecipientRows(RecordStore& store, ExportSet& set, ExportResult& result)
      : store_(store), set_(set), result_(result), forms_(store), zeros_(kRecipientLayout.length, '\0') {}

  void addRecipientsOf(std::string_view e) {
    const std::string who = "employer \"" + visible(exportText(fieldBytes(e, employer::kName))) + "\"";
    std::string indexName;
    try {
      indexName = recipientIndexFileName(fieldBytes(e, employer::kRecipientFileName));
    } catch (const DosError&) {
      result_.leftOut.push_back(who + ": its Recipient File Name is damaged; its recipients are left out");
      return;
    }
    const int count = EmployerView(e).recipientCount();
    if (count == 0) return;
    // The employer's columns, the same in each of its rows, converted once.
    employerKey_.clear();
    appendValues(employerKey_, std::span(cells_[0]).first(kEmployerKeyColumns), {.employer = e});
    const std::unique_ptr<RecordFile> index =
        RecordFile::openExisting(store_.drives(), store_.drive(), indexName, kRecipientLayout.length);
    std::optional<RecipientPass> pass;
    if (index) pass.emplace(forms_, *index);
    for (int n = 1; n <= count; ++n) {
      // A missing index file, like the part past its end, reads as zero bytes.
      const RecipientPass::Recipient r = pass ? pass->recipient(n) : RecipientPass::Recipient{zeros_, {}};
      const std::optional<std::string_view> form = pass ? pass->form(r.ref) : std::nullopt;
      if (!form) {
        result_.leftOut.push_back(who + ": record " + std::to_string(n) + " of " + indexName +
                                  " names no form on the disk; it is left out");
        continue;
      }
      addRow(r.ref.formType, r.index, *form);
    }
  }

 private:
  void addRow(int t, std::string_view index, std::string_view form) {
    const bool first = !set_.hasRecipients(t);
    hostfs::OutputFile& out = set_.recipients(t);
    line_.clear();
    if (first) csv::appendLine(line_, headerOf(recipientColumns(t)));
    line_ += employerKey_;
    line_.push_back(',');
    appendValues(line_, std::span(cells_[static_cast<size_t>(t - 1)]).subspan(kEmployerKeyColumns),
                 {.index = index, .form = form});
    line_ += "\r\n";
    set_.write(out, line_);
    ++result_.recipients;
  }

  static std::array<std::vector<Cell>, kFormTypes> recipientCells() {
    std::array<std::vector<Cell>, kFormTypes> cells;
    for (int t = 1; t <= kFormTypes; ++t) cells[static_cast<size_t>(t - 1)] = cellsOf(recipientColumns(t), t);
    return cells;
  }

  RecordStore& store_;
  ExportSet& set_;
  ExportResult& result_;
  FormReaders forms_;  // one set for every employer: nothing is written meanwhile
  std::string zeros_;
  const std::array<std::vector<Cell>, kFormTypes> cells_ = recipientCells();
  std::string employerKey_;
  std::string line_;
};

}  // namespace

ExportResult exportData(RecordStore& store, int employerCount, const std::filesystem::path& dir) {
  ExportResult result;
  StopSignals stop;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);  // a failure shows at the first file
  ExportSet set(store.drives(), stop, dir);
  hostfs::OutputFile& employersCsv = set.employers();
  set.write(employersCsv, csv::line(headerOf(employerColumns())));

  const int live = std::max(0, employerCount);
  result.employers = live;
  store.openRecordFilesToRead();
  std::optional<RecordReader> employers;
  if (store.isOpen()) employers.emplace(store.employers());
  const std::string none(kEmployerLayout.length, '\0');
  RecipientRows recipients(store, set, result);
  const std::vector<Cell> cells = cellsOf(employerColumns(), 0);
  std::string line;
  for (int n = 1; n <= live; ++n) {
    // A missing Employer File, like the part past its end, reads as zero bytes.
    const std::string_view e = employers ? employers->read(n) : std::string_view(none);
    line.clear();
    appendValues(line, cells, {.employer = e});
    line += "\r\n";
    set.write(employersCsv, line);
    recipients.addRecipientsOf(e);
  }
  set.place(result);
  return result;
}

}  // namespace formsmith

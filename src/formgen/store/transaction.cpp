#include "formgen/store/transaction.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>

#include "formgen/store/catalogue.h"
#include "formgen/store/file_names.h"
#include "formgen/store/printed_forms.h"
#include "formgen/store/record_store.h"
#include "platform/host_files.h"

namespace formsmith {

namespace {

enum EntryType : uint8_t { kWriteBytes = 1, kRenameShadow = 2, kReplaceText = 3 };

struct Entry {
  EntryType type;
  std::string name;
  uint64_t offset = 0;
  std::string bytes;
};

constexpr char kMagic[4] = {'F', 'S', 'J', '2'};
// The first journals named no shadow: it was always "<file>.NEW".
constexpr char kMagicFixedShadow[4] = {'F', 'S', 'J', '1'};
// Far above any journal of ours (whole files never go into one).
constexpr int64_t kMaxJournalBytes = 1 << 20;

uint64_t fnv1a(std::string_view s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

void putU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void putU64(std::string& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}
  bool u8(uint8_t& v) {
    if (pos_ + 1 > s_.size()) return false;
    v = static_cast<uint8_t>(s_[pos_++]);
    return true;
  }
  bool u32(uint32_t& v) {
    if (pos_ + 4 > s_.size()) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(static_cast<uint8_t>(s_[pos_ + i])) << (8 * i);
    pos_ += 4;
    return true;
  }
  bool u64(uint64_t& v) {
    if (pos_ + 8 > s_.size()) return false;
    v = 0;
    for (int i = 0; i < 8; ++i) v |= uint64_t(static_cast<uint8_t>(s_[pos_ + i])) << (8 * i);
    pos_ += 8;
    return true;
  }
  bool bytes(size_t n, std::string& out) {
    if (pos_ + n > s_.size()) return false;
    out.assign(s_.substr(pos_, n));
    pos_ += n;
    return true;
  }
  bool atEnd() const { return pos_ == s_.size(); }

 private:
  std::string_view s_;
  size_t pos_ = 0;
};

std::string encode(const std::vector<Entry>& entries) {
  std::string out(kMagic, 4);
  putU32(out, static_cast<uint32_t>(entries.size()));
  for (const Entry& e : entries) {
    out.push_back(static_cast<char>(e.type));
    out.push_back(static_cast<char>(e.name.size()));
    out += e.name;
    if (e.type == kWriteBytes) putU64(out, e.offset);
    putU32(out, static_cast<uint32_t>(e.bytes.size()));
    out += e.bytes;
  }
  putU64(out, fnv1a(out));
  return out;
}

// One entry of a journal; false for anything a journal of ours cannot hold. A
// rename's bytes are the name of the rebuilt file, one of our temporary names
// for the file it replaces.
bool decodeEntry(Reader& r, bool fixedShadow, Entry& e) {
  uint8_t type = 0, nameLen = 0;
  if (!r.u8(type) || !r.u8(nameLen) || !r.bytes(nameLen, e.name)) return false;
  if (type < kWriteBytes || type > kReplaceText || !isStoreFileName(e.name)) return false;
  e.type = static_cast<EntryType>(type);
  if (e.type == kWriteBytes && !r.u64(e.offset)) return false;
  if (e.type == kRenameShadow && fixedShadow) {
    e.bytes = e.name + ".NEW";
  } else {
    uint32_t len = 0;
    if (!r.u32(len) || !r.bytes(len, e.bytes)) return false;
    if (e.type == kRenameShadow && !hostfs::isTempNameOf(e.bytes, e.name)) return false;
  }
  // No record file of ours reaches past 32,767 records of the longest record
  // (the W-2's).
  const uint64_t kLongestFile = uint64_t{kHighest16Bit} * static_cast<uint64_t>(formLayout(1).length);
  return !(e.type == kWriteBytes && (e.offset > kLongestFile || e.bytes.size() > kLongestFile - e.offset));
}

// Entries of a whole, intact journal of ours; nothing for anything else.
bool decode(const std::string& data, std::vector<Entry>& entries) {
  if (data.size() < 16) return false;
  const bool fixedShadow = std::memcmp(data.data(), kMagicFixedShadow, 4) == 0;
  if (!fixedShadow && std::memcmp(data.data(), kMagic, 4) != 0) return false;
  std::string_view body(data.data(), data.size() - 8);
  Reader tail(std::string_view(data).substr(data.size() - 8));
  uint64_t sum = 0;
  if (!tail.u64(sum) || sum != fnv1a(body)) return false;
  Reader r(body.substr(4));
  uint32_t count = 0;
  if (!r.u32(count)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    Entry e;
    if (!decodeEntry(r, fixedShadow, e)) return false;
    entries.push_back(std::move(e));
  }
  return r.atEnd();
}

bool present(const std::filesystem::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0;
}

// Applying is idempotent, so a replay after a partial apply is safe.
void apply(const Drives& d, char drive, const std::vector<Entry>& entries) {
  for (const Entry& e : entries) {
    if (e.type != kRenameShadow) continue;
    auto from = d.directory(drive) / e.bytes;
    if (!present(from)) continue;  // renamed before the interruption
    dosfs::refuseLink(d, drive, e.name);
    d.fault(FileOp::kRename, e.name);
    auto to = d.path(drive, e.name);
    if (::rename(from.c_str(), to.c_str()) != 0) throw systemError(errno, to.string());
  }
  for (const Entry& e : entries) {
    if (e.type != kWriteBytes) continue;
    DosFile f(d, drive, e.name);
    f.write(static_cast<int64_t>(e.offset), e.bytes);
  }
  std::map<std::string, bool> synced;
  for (const Entry& e : entries) {
    if (e.type != kWriteBytes || synced[e.name]) continue;
    DosFile f(d, drive, e.name);
    f.sync();
    synced[e.name] = true;
  }
  // Each text replaced whole (written, synced, renamed over), and the
  // directory synced once for the renames of all.
  for (const Entry& e : entries) {
    if (e.type != kReplaceText) continue;
    dosfs::refuseLink(d, drive, e.name);
    hostfs::replace(d.path(drive, e.name), e.bytes, [&](FileOp op) { d.fault(op, e.name); });
  }
  dosfs::syncDirectory(d, drive);
}

// Our own temporary names only: "<store file, journal or FORMSMTH.PRT>.NEW",
// with or without the unique ending. Nothing else in the directory is ever
// removed.
bool isStrayName(std::string_view name) {
  const size_t at = name.find(".NEW");
  if (at == std::string_view::npos) return false;
  const std::string base(name.substr(0, at));
  if (base != kJournalName && base != kPrintedFormsName && !isStoreFileName(base)) return false;
  return name.size() == at + 4 || hostfs::isTempNameOf(name, base);
}

void removeStrays(const Drives& d, char drive) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(d.directory(drive), ec)) {
    if (isStrayName(entry.path().filename().native())) std::filesystem::remove(entry.path(), ec);
  }
}

// Moves a journal that failed its check out of the way under the first free
// name it may be kept under (the last is reused when all are taken). On a disk
// that cannot be changed it stays where it is, not obeyed.
std::string setAside(const Drives& d, char drive) {
  std::string name = keptJournalName(0);
  for (int i = 1; i < kKeptJournalNames && present(d.path(drive, name)); ++i) name = keptJournalName(i);
  try {
    dosfs::rename(d, drive, kJournalName, name);
  } catch (const DosError&) {
    return kJournalName;
  }
  return name;
}

}  // namespace

uint64_t journalChecksum(std::string_view contents) { return fnv1a(contents); }

const Transaction::Pending* Transaction::find(const RecordFile& f) const {
  for (const Pending& p : files_)
    if (p.file == &f) return &p;
  return nullptr;
}

void Transaction::Pending::cover(int first, int last) {
  if (source.empty()) {
    lo = first;
    for (int n = first; n <= last; ++n) source.push_back(n);
    return;
  }
  if (first < lo) {
    std::vector<int> before;
    for (int n = first; n < lo; ++n) before.push_back(n);
    source.insert(source.begin(), before.begin(), before.end());
    lo = first;
  }
  for (int n = lo + static_cast<int>(source.size()); n <= last; ++n) source.push_back(n);
}

std::string_view Transaction::Pending::writtenAt(int place) const {
  const size_t k =
      static_cast<size_t>(std::upper_bound(writtenFirst.begin(), writtenFirst.end(), place) - writtenFirst.begin()) - 1;
  const auto length = static_cast<size_t>(file->recordLength());
  return std::string_view(written[k]).substr(static_cast<size_t>(place - writtenFirst[k]) * length, length);
}

std::string Transaction::bytesOf(const Pending& p, int n, const std::function<std::string(int)>& stored) {
  const int from = p.from(n);
  return from > 0 ? stored(from) : std::string(p.writtenAt(-1 - from));
}

Record Transaction::read(RecordFile& f, int n) const {
  if (n < 1) return f.read(n);  // the file's own refusal
  if (const Pending* p = find(f)) return Record(bytesOf(*p, n, [&](int m) { return f.read(m).bytes(); }));
  return f.read(n);
}

Transaction::Pending& Transaction::pending(RecordFile& f) {
  for (Pending& p : files_)
    if (p.file == &f) return p;
  if (!isStoreFileName(f.name())) throw DosError(dos::kBadFileName, f.name());
  files_.emplace_back().file = &f;
  return files_.back();
}

void Transaction::writeRecords(RecordFile& f, int first, std::string records) {
  if (first < 1) throw DosError(dos::kBadRecordNumber, "record number below 1");
  const auto length = static_cast<size_t>(f.recordLength());
  if (records.empty() || records.size() % length != 0) throw std::logic_error("records of another length");
  const int count = static_cast<int>(records.size() / length);
  Pending& p = pending(f);
  p.cover(first, first + count - 1);
  for (int k = 0; k < count; ++k) p.source[static_cast<size_t>(first + k - p.lo)] = -1 - (p.writtenRecords + k);
  p.writtenFirst.push_back(p.writtenRecords);
  p.written.push_back(std::move(records));
  p.writtenRecords += count;
  p.furthest = std::max(p.furthest, first + count - 1);
}

void Transaction::write(RecordFile& f, int n, const Record& r) { writeRecords(f, n, r.bytes()); }
void Transaction::write(RecordFile& f, int n, Record&& r) { writeRecords(f, n, std::move(r.bytes())); }

void Transaction::moveRecords(RecordFile& f, int first, int last, int by) {
  if (last < first) return;
  if (std::min(first, first + by) < 1) throw DosError(dos::kBadRecordNumber, "record number below 1");
  Pending& p = pending(f);
  p.cover(std::min(first, first + by), std::max(last, last + by));
  const auto at = [&p](int n) { return p.source.begin() + (n - p.lo); };
  // As the records themselves would move: the far end first.
  if (by > 0)
    std::copy_backward(at(first), at(last + 1), at(last + 1 + by));
  else
    std::copy(at(first), at(last + 1), at(first + by));
  p.furthest = std::max({p.furthest, last, last + by});
  p.longMove = p.longMove || static_cast<size_t>(last - first + 1) > kShadowThreshold;
}

void Transaction::replaceText(const std::string& name, std::string content) {
  if (!isStoreFileName(name)) throw DosError(dos::kBadFileName, name);
  for (auto& t : texts_)
    if (t.first == name) {
      t.second = std::move(content);
      return;
    }
  texts_.emplace_back(name, std::move(content));
}

// The file as the steps leave it, written into `out` in blocks: each run of
// records that come from consecutive stored records is read from the old file
// in one go, so neither file is ever held whole. Like the moves themselves, it
// is as long as the old file or the furthest record a step read or wrote,
// whichever is longer.
void Transaction::rebuild(const Pending& p, hostfs::TempFile& out) const {
  const int64_t len = p.file->recordLength();
  const int64_t oldBytes = p.file->byteLength();
  const int64_t newBytes = std::max(oldBytes, int64_t{p.furthest} * len);
  // About a megabyte at a time: with fewer, longer writes the copy costs about
  // half what it does in 64 KiB pieces.
  const int64_t block = std::max<int64_t>(1, (int64_t{1} << 20) / len) * len;
  std::string buffer(static_cast<size_t>(block), '\0');
  int64_t filled = 0, written = 0;
  const auto flush = [&] {
    out.write(std::string_view(buffer.data(), static_cast<size_t>(filled)));
    written += filled;
    filled = 0;
  };
  for (int n = 1; written + filled < newBytes;) {
    const int from = p.from(n);
    const int64_t room = std::min(block - filled, newBytes - written - filled);
    if (from < 0) {
      const std::string_view bytes = p.writtenAt(-1 - from);
      const int64_t take = std::min<int64_t>(room, len);
      std::memcpy(buffer.data() + filled, bytes.data(), static_cast<size_t>(take));
      filled += take;
      ++n;
    } else {
      // Records n, n+1, ... that hold stored records from, from+1, ...
      int run = 1;
      while (int64_t{run + 1} * len <= room && p.from(n + run) == from + run) ++run;
      const int64_t take = std::min<int64_t>(room, int64_t{run} * len);
      p.file->readBytesInto(int64_t{from - 1} * len, buffer.data() + filled, static_cast<size_t>(take));
      filled += take;
      n += run;
    }
    if (filled == block) flush();
  }
  if (filled > 0) flush();
}

void Transaction::commit() {
  if (empty()) return;
  if (beforeWriting_) beforeWriting_();
  // An operation whose journal is still here is not finished: replacing its
  // journal would lose it. The error handler replays it first.
  auto journal = drives_.path(drive_, kJournalName);
  if (present(journal)) throw DosError(dos::kDeviceIoError, "an earlier operation is not finished");
  for (Pending& p : files_) p.file->checkWritable();
  for (const auto& t : texts_) dosfs::refuseLink(drives_, drive_, t.first);

  std::vector<Entry> entries;
  std::vector<RecordFile*> rebuilt;
  std::vector<std::unique_ptr<hostfs::TempFile>> shadows;
  for (Pending& p : files_) {
    const int len = p.file->recordLength();
    const std::string name = p.file->name();
    std::vector<int> changed;
    for (size_t i = 0; i < p.source.size(); ++i)
      if (p.source[i] != p.lo + static_cast<int>(i)) changed.push_back(p.lo + static_cast<int>(i));
    if (p.longMove || changed.size() > kShadowThreshold) {
      auto shadow = std::make_unique<hostfs::TempFile>(drives_.path(drive_, name),
                                                       [this, name](FileOp op) { drives_.fault(op, name + ".NEW"); });
      rebuild(p, *shadow);
      shadow->finish();
      entries.push_back({kRenameShadow, name, 0, shadow->path().filename().string()});
      shadows.push_back(std::move(shadow));
      rebuilt.push_back(p.file);
    } else {
      for (int n : changed)
        entries.push_back({kWriteBytes, name, static_cast<uint64_t>(n - 1) * len,
                           bytesOf(p, n, [&](int m) { return p.file->read(m).bytes(); })});
    }
  }
  for (const auto& [name, content] : texts_) entries.push_back({kReplaceText, name, 0, content});

  // The commit point: once the journal is in place the operation counts as done.
  {
    hostfs::TempFile j(journal, [this](FileOp op) { drives_.fault(op, kJournalName); });
    j.write(encode(entries));
    j.finish();
    j.renameToNew(journal);
  }
  committed_ = true;
  for (auto& s : shadows) s->keep();
  files_.clear();
  texts_.clear();
  dosfs::syncDirectory(drives_, drive_);

  apply(drives_, drive_, entries);
  for (RecordFile* f : rebuilt) f->reopen();
  // No sync after: a journal that comes back after a crash is replayed, and
  // replaying a finished operation changes nothing. The next commit's sync of
  // the directory makes the removal last before that operation writes.
  dosfs::remove(drives_, drive_, kJournalName);
}

bool recoverJournal(const Drives& drives, char drive, std::string* keptAs, bool mayHaveStrays) {
  bool replayed = false;
  auto journal = drives.path(drive, kJournalName);
  struct stat st {};
  if (::lstat(journal.c_str(), &st) == 0) {
    std::vector<Entry> entries;
    if (S_ISREG(st.st_mode) && st.st_size <= kMaxJournalBytes &&
        decode(dosfs::readAll(drives, drive, kJournalName), entries)) {
      apply(drives, drive, entries);
      replayed = true;
      dosfs::remove(drives, drive, kJournalName);
    } else {
      std::string name = setAside(drives, drive);
      if (keptAs) *keptAs = name;
    }
    dosfs::syncDirectory(drives, drive);
    mayHaveStrays = true;
  }
  // A sweep reads the whole directory, which on a disk of many employers costs
  // more than the job the operator asked for: only after a crash.
  if (mayHaveStrays) removeStrays(drives, drive);
  return replayed;
}

}  // namespace formsmith

#include "formgen/store/transaction.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <regex>
#include <stdexcept>

#include "formgen/store/catalogue.h"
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

constexpr char kMagic[4] = {'F', 'S', 'J', '1'};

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
    if (e.type != kRenameShadow) {
      putU32(out, static_cast<uint32_t>(e.bytes.size()));
      out += e.bytes;
    }
  }
  putU64(out, fnv1a(out));
  return out;
}

// Entries of a whole, intact journal of ours; nothing for anything else.
bool decode(const std::string& data, std::vector<Entry>& entries) {
  if (data.size() < 16 || std::memcmp(data.data(), kMagic, 4) != 0) return false;
  std::string_view body(data.data(), data.size() - 8);
  Reader tail(std::string_view(data).substr(data.size() - 8));
  uint64_t sum = 0;
  if (!tail.u64(sum) || sum != fnv1a(body)) return false;
  Reader r(body.substr(4));
  uint32_t count = 0;
  if (!r.u32(count)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    Entry e;
    uint8_t type = 0, nameLen = 0;
    if (!r.u8(type) || !r.u8(nameLen) || !r.bytes(nameLen, e.name)) return false;
    if (type < kWriteBytes || type > kReplaceText || !isStoreFileName(e.name)) return false;
    e.type = static_cast<EntryType>(type);
    if (e.type == kWriteBytes && !r.u64(e.offset)) return false;
    if (e.type != kRenameShadow) {
      uint32_t len = 0;
      if (!r.u32(len) || !r.bytes(len, e.bytes)) return false;
    }
    // No record file of ours reaches past 32,767 records of the longest record.
    constexpr uint64_t kLongestFile = 32767ull * 252;
    if (e.type == kWriteBytes && (e.offset > kLongestFile || e.bytes.size() > kLongestFile - e.offset)) return false;
    entries.push_back(std::move(e));
  }
  return r.atEnd();
}

std::filesystem::path shadowPath(const Drives& d, char drive, const std::string& name) {
  return d.directory(drive) / (name + ".NEW");
}

// Applying is idempotent, so a replay after a partial apply is safe.
void apply(const Drives& d, char drive, const std::vector<Entry>& entries) {
  for (const Entry& e : entries) {
    if (e.type != kRenameShadow) continue;
    auto from = shadowPath(d, drive, e.name);
    if (!std::filesystem::exists(from)) continue;  // renamed before the interruption
    d.fault(FileOp::kRename, e.name);
    auto to = d.path(drive, e.name);
    if (::rename(from.c_str(), to.c_str()) != 0) throw DosError(dos::fromErrno(errno), to.string());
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
  for (const Entry& e : entries) {
    if (e.type == kReplaceText) dosfs::replace(d, drive, e.name, e.bytes);
  }
  dosfs::syncDirectory(d, drive);
}

void removeStrays(const Drives& d, char drive) {
  static const std::regex stray(R"(^((EMPDAT|EPLR|W2|W2P|1099[MDIRBS]|1098|ER[0-9]{1,7})\.90|FORMSMTH\.JNL)\.NEW$)");
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(d.directory(drive), ec)) {
    std::string name = entry.path().filename().string();
    if (std::regex_match(name, stray)) std::filesystem::remove(entry.path(), ec);
  }
}

}  // namespace

uint64_t journalChecksum(std::string_view contents) { return fnv1a(contents); }

bool isStoreFileName(const std::string& name) {
  static const std::regex re(R"(^(EMPDAT|EPLR|ER[0-9]{1,7})\.90$)");
  if (std::regex_match(name, re)) return true;
  for (int t = 1; t <= kFormTypes; ++t)
    if (name == formLayout(t).fileName) return true;
  return false;
}

const Transaction::Pending* Transaction::find(const RecordFile& f) const {
  for (const Pending& p : files_)
    if (p.file == &f) return &p;
  return nullptr;
}

Record Transaction::read(RecordFile& f, int n) const {
  if (const Pending* p = find(f)) {
    if (p->image) {
      const size_t len = static_cast<size_t>(f.recordLength());
      const size_t off = static_cast<size_t>(n - 1) * len;
      std::string bytes(len, '\0');
      if (off < p->image->size()) bytes.replace(0, std::min(len, p->image->size() - off), p->image->substr(off, len));
      return Record(std::move(bytes));
    }
    auto it = p->records.find(n);
    if (it != p->records.end()) return it->second;
  }
  return f.read(n);
}

Transaction::Pending& Transaction::pending(RecordFile& f) {
  if (!isStoreFileName(f.name())) throw DosError(dos::kBadFileName, f.name());
  for (Pending& p : files_)
    if (p.file == &f) return p;
  files_.push_back({&f, {}, std::nullopt});
  return files_.back();
}

void Transaction::loadImage(Pending& p) {
  if (p.image) return;
  std::string content = p.file->readAll();
  const size_t len = static_cast<size_t>(p.file->recordLength());
  for (const auto& [n, rec] : p.records) {
    size_t end = static_cast<size_t>(n) * len;
    if (content.size() < end) content.resize(end, '\0');
    content.replace(end - len, len, rec.bytes());
  }
  p.records.clear();
  p.image = std::move(content);
}

void Transaction::write(RecordFile& f, int n, const Record& r) {
  if (n < 1) throw std::out_of_range("record number");
  Pending& p = pending(f);
  if (p.image) {
    const size_t len = static_cast<size_t>(f.recordLength());
    size_t end = static_cast<size_t>(n) * len;
    if (p.image->size() < end) p.image->resize(end, '\0');
    p.image->replace(end - len, len, r.bytes());
    return;
  }
  p.records.insert_or_assign(n, r);
}

void Transaction::moveRecords(RecordFile& f, int first, int last, int by) {
  if (last < first) return;
  if (static_cast<size_t>(last - first + 1) <= kShadowThreshold && !pending(f).image) {
    if (by > 0)
      for (int i = last; i >= first; --i) write(f, i + by, read(f, i));
    else
      for (int i = first; i <= last; ++i) write(f, i + by, read(f, i));
    return;
  }
  Pending& p = pending(f);
  loadImage(p);
  const size_t len = static_cast<size_t>(f.recordLength());
  const size_t end = static_cast<size_t>(std::max(last, last + by)) * len;
  // Reading past the end yields zero bytes; writing one past it extends the file.
  if (p.image->size() < end) p.image->resize(end, '\0');
  char* base = p.image->data();
  std::memmove(base + static_cast<size_t>(first - 1 + by) * len, base + static_cast<size_t>(first - 1) * len,
               static_cast<size_t>(last - first + 1) * len);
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

void Transaction::commit() {
  if (empty()) return;
  std::vector<Entry> entries;
  std::vector<RecordFile*> rebuilt;
  for (Pending& p : files_) {
    const int len = p.file->recordLength();
    if (p.image || p.records.size() > kShadowThreshold) {
      loadImage(p);
      std::string name = p.file->name();
      hostfs::writeSynced(shadowPath(drives_, drive_, name), *p.image,
                          [&](FileOp op) { drives_.fault(op, name + ".NEW"); });
      entries.push_back({kRenameShadow, name, 0, {}});
      rebuilt.push_back(p.file);
    } else {
      for (const auto& [n, rec] : p.records)
        entries.push_back({kWriteBytes, p.file->name(), static_cast<uint64_t>(n - 1) * len, rec.bytes()});
    }
  }
  for (const auto& [name, content] : texts_) entries.push_back({kReplaceText, name, 0, content});

  // The commit point: once the journal is in place the operation counts as done.
  auto journal = drives_.directory(drive_) / kJournalName;
  hostfs::replace(journal, encode(entries), [&](FileOp op) { drives_.fault(op, kJournalName); });
  dosfs::syncDirectory(drives_, drive_);
  files_.clear();
  texts_.clear();

  apply(drives_, drive_, entries);
  for (RecordFile* f : rebuilt) f->reopen();
  dosfs::remove(drives_, drive_, kJournalName);
  dosfs::syncDirectory(drives_, drive_);
}

bool recoverJournal(const Drives& drives, char drive) {
  bool replayed = false;
  if (dosfs::exists(drives, drive, kJournalName)) {
    std::vector<Entry> entries;
    if (decode(dosfs::readAll(drives, drive, kJournalName), entries)) {
      apply(drives, drive, entries);
      replayed = true;
    }
    dosfs::remove(drives, drive, kJournalName);
    dosfs::syncDirectory(drives, drive);
  }
  removeStrays(drives, drive);
  return replayed;
}

}  // namespace formsmith

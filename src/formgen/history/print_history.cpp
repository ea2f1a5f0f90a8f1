#include "formgen/history/print_history.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/dos_error.h"
#include "platform/machine_info.h"

namespace formsmith {

namespace {

// CRC-32 (the polynomial of zip and PNG): a torn or mangled line fails it.
uint32_t crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string hex8(uint32_t v) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", v);
  return text;
}

constexpr std::string_view kSumKey = " sum=";

const char* const kEndingNames[] = {"complete", "stopped", "printer-failure", "nothing-to-print"};

// A text value in double quotes: a quote and a backslash escaped, every control
// byte as \xNN, so that an entry stays one line whatever a name holds.
void appendQuoted(std::string& out, std::string_view key, std::string_view value) {
  out += ' ';
  out += key;
  out += "=\"";
  for (unsigned char c : value) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      char esc[5];
      std::snprintf(esc, sizeof esc, "\\x%02X", c);
      out += esc;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

void appendText(std::string& out, std::string_view key, std::string_view value) {
  if (!value.empty()) appendQuoted(out, key, value);
}

void appendNumber(std::string& out, std::string_view key, int64_t value) {
  out += ' ';
  out += key;
  out += '=';
  out += std::to_string(value);
}

// The key=value pairs of a line, the checksum taken off; nothing when the line
// does not read as one.
using Pairs = std::vector<std::pair<std::string, std::string>>;

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The quoted value starting at text[i] (its opening quote); i ends after the
// closing quote.
std::optional<std::string> readQuoted(std::string_view text, size_t& i) {
  std::string value;
  for (++i; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      ++i;
      return value;
    }
    if (c != '\\') {
      value += c;
      continue;
    }
    if (++i >= text.size()) return std::nullopt;
    if (text[i] != 'x') {
      value += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    value += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return std::nullopt;
}

std::optional<Pairs> readPairs(std::string_view text) {
  Pairs pairs;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    const size_t eq = text.find('=', i);
    if (eq == std::string_view::npos) return std::nullopt;
    std::string key(text.substr(i, eq - i));
    i = eq + 1;
    if (i < text.size() && text[i] == '"') {
      auto v = readQuoted(text, i);
      if (!v) return std::nullopt;
      pairs.emplace_back(std::move(key), std::move(*v));
    } else {
      const size_t end = std::min(text.find(' ', i), text.size());
      pairs.emplace_back(std::move(key), std::string(text.substr(i, end - i)));
      i = end;
    }
  }
  return pairs;
}

std::optional<int64_t> number(const std::string& text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  int64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The keys of the text values and of the numbers, and where each goes.
struct TextKey {
  const char* key;
  std::string HistoryEntry::*into;
};
const TextKey kTextKeys[] = {
    {"when", &HistoryEntry::when},           {"job", &HistoryEntry::job},        {"name", &HistoryEntry::employerName},
    {"fedid", &HistoryEntry::federalId},     {"range", &HistoryEntry::range},    {"form", &HistoryEntry::form},
    {"selection", &HistoryEntry::selection}, {"to", &HistoryEntry::destination}, {"request", &HistoryEntry::requestId},
    {"note", &HistoryEntry::note},
};

// A value into the entry by its key; false for an `ended` that names no ending.
// Any other key is one a later version writes: passed over, not an error.
bool take(HistoryEntry& e, const std::string& key, const std::string& value, bool& ended) {
  for (const TextKey& k : kTextKeys)
    if (key == k.key) {
      e.*k.into = value;
      return true;
    }
  if (key == "ended") {
    const auto* name = std::find(std::begin(kEndingNames), std::end(kEndingNames), value);
    if (name == std::end(kEndingNames)) return false;
    e.ending = static_cast<JobEnding>(name - std::begin(kEndingNames));
    ended = true;
    return true;
  }
  if (key == "preview") {
    e.preview = value == "yes";
    return true;
  }
  const std::optional<int64_t> n = number(value);
  if (!n) return true;
  if (key == "employer") e.employer = static_cast<int>(*n);
  if (key == "forms") e.forms = static_cast<int>(*n);
  if (key == "last") e.lastForm = static_cast<int>(*n);
  if (key == "pages") e.pages = *n;
  if (key == "bytes") e.bytes = *n;
  return true;
}

// The entry of one line without its line end; nothing when it is torn or damaged.
std::optional<HistoryEntry> parseLine(std::string_view line) {
  const size_t at = line.rfind(kSumKey);
  if (at == std::string_view::npos || line.size() - at != kSumKey.size() + 8) return std::nullopt;
  if (hex8(crc32(line.substr(0, at))) != line.substr(at + kSumKey.size())) return std::nullopt;
  const auto pairs = readPairs(line.substr(0, at));
  if (!pairs) return std::nullopt;
  HistoryEntry e;
  bool ended = false;
  for (const auto& [key, value] : *pairs)
    if (!take(e, key, value, ended)) return std::nullopt;
  if (e.when.empty() || e.job.empty() || !ended) return std::nullopt;
  return e;
}

std::string reasonOf(int err) { return std::string(kHistoryName) + ": " + std::strerror(err); }

// The newest whole entries that fit in three quarters of `most` (the newest one
// always), so that trimming comes once in many appends rather than at each.
std::string newestWithin(std::string_view text, size_t most) {
  const HistoryRead all = parseHistory(text);
  std::vector<std::string> kept;
  size_t size = 0;
  for (auto e = all.entries.rbegin(); e != all.entries.rend(); ++e) {
    std::string line = historyLine(*e);
    if (!kept.empty() && size + line.size() > most / 4 * 3) break;
    size += line.size();
    kept.push_back(std::move(line));
  }
  std::string out;
  out.reserve(size);
  for (auto k = kept.rbegin(); k != kept.rend(); ++k) out += *k;
  return out;
}

}  // namespace

std::string endingText(const HistoryEntry& e) {
  std::string text = e.preview ? "preview, " : "";
  switch (e.ending) {
    case JobEnding::kComplete: return text + "complete";
    case JobEnding::kStopped:
      return text + "stopped by Esc" + (e.lastForm > 0 ? " after form " + std::to_string(e.lastForm) : "");
    case JobEnding::kPrinterFailure: return text + "printer failure" + (e.note.empty() ? "" : ": " + e.note);
    case JobEnding::kNothingToPrint: return text + "nothing to print";
  }
  return text;
}

std::string historyLine(const HistoryEntry& e) {
  std::string line;
  appendQuoted(line, "when", e.when);
  line.erase(0, 1);  // no blank before the first pair
  appendQuoted(line, "job", e.job);
  if (e.employer != 0) appendNumber(line, "employer", e.employer);
  appendText(line, "name", e.employerName);
  appendText(line, "fedid", e.federalId);
  appendText(line, "range", e.range);
  appendText(line, "form", e.form);
  appendText(line, "selection", e.selection);
  appendNumber(line, "forms", e.forms);
  if (e.lastForm != 0) appendNumber(line, "last", e.lastForm);
  appendNumber(line, "pages", e.pages);
  appendNumber(line, "bytes", e.bytes);
  appendText(line, "to", e.destination);
  appendText(line, "request", e.requestId);
  line += " ended=";
  line += kEndingNames[static_cast<size_t>(e.ending)];
  if (e.preview) line += " preview=yes";
  appendText(line, "note", e.note);
  const uint32_t sum = crc32(line);
  line += kSumKey;
  line += hex8(sum);
  line += '\n';
  return line;
}

HistoryRead parseHistory(std::string_view text) {
  HistoryRead read;
  size_t start = 0;
  while (start < text.size()) {
    // A last line without its line end is an append cut off, whole when only
    // the line end is missing.
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    if (auto e = parseLine(line)) {
      read.entries.push_back(std::move(*e));
    } else if (!line.empty()) {
      ++read.passedOver;
    }
    start = end + 1;
  }
  return read;
}

HistoryRead readHistory(const Drives& drives, char drive) {
  if (!dosfs::exists(drives, drive, kHistoryName)) return {};
  return parseHistory(dosfs::readAll(drives, drive, kHistoryName));
}

HistoryWrite appendHistory(const Drives& drives, char drive, const HistoryEntry& entry, size_t most) {
  try {
    HistoryEntry e = entry;
    if (e.when.empty()) e.when = localTimeText();
    const std::string path = drives.path(drive, kHistoryName).string();
    drives.fault(FileOp::kWrite, kHistoryName);
    // Never through a link: the history is written where the data disk is.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return {false, reasonOf(errno)};
    struct stat st {};
    std::string bytes;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
      // After an entry cut off, this one starts on a line of its own.
      char last = '\n';
      if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') bytes = "\n";
    }
    bytes += historyLine(e);
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    const int err = n < 0 ? errno : ENOSPC;
    if (n != static_cast<ssize_t>(bytes.size())) {
      if (n > 0) (void)::ftruncate(fd, st.st_size);  // the torn piece taken back where it can be
      ::close(fd);
      return {false, reasonOf(err)};
    }
    (void)::fdatasync(fd);
    const bool tooLong = ::fstat(fd, &st) == 0 && static_cast<size_t>(st.st_size) > most;
    ::close(fd);
    // The entry stands; a failed trim is tried again at the next append.
    if (tooLong) {
      try {
        dosfs::replace(drives, drive, kHistoryName, newestWithin(dosfs::readAll(drives, drive, kHistoryName), most));
      } catch (const DosError&) {}
    }
    return {};
  } catch (const DosError& e) {
    return {false, e.what()};
  }
}

}  // namespace formsmith

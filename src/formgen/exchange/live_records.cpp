/*
 * Reads fixed-length records straight from their files, and a missing file is no error.
 * readLiveRecords takes a whole file into memory and cuts it up, while RecordsForReading keeps a
 * descriptor and fetches single records by position. Both fill what the file lacks with zero
 * bytes, so callers get records of full length.
 */
#include "formgen/exchange/live_records.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/dos_error.h"

namespace formsmith {

std::string readIfExists(const Drives& drives, char drive, const std::string& name) {
  return dosfs::exists(drives, drive, name) ? dosfs::readAll(drives, drive, name) : "";
}

std::vector<Record> readLiveRecords(const Drives& drives, char drive, const std::string& name, int length, int count) {
  // A negative count would turn into a huge size_t below.
  count = std::max(count, 0);
  std::string bytes = readIfExists(drives, drive, name);
  const size_t len = static_cast<size_t>(length);
  // With length 100, count 3 and a file of 150 bytes, this grows to 300: record 2 is half zeros
  // and record 3 all zeros. It never shrinks the text, and substr never starts past the end.
  bytes.resize(std::max(bytes.size(), static_cast<size_t>(count) * len), '\0');
  std::vector<Record> records;
  records.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) records.emplace_back(bytes.substr(static_cast<size_t>(i) * len, len));
  return records;
}

int nextFormRecordNumber(const Drives& drives, char drive, int formType) {
  const RecordLayout& layout = formLayout(formType);
  const std::string name(layout.fileName);
  std::error_code ec;
  const auto size = dosfs::exists(drives, drive, name) ? std::filesystem::file_size(drives.path(drive, name), ec) : 0;
  if (ec) throw DosError(dos::kDeviceIoError, name);
  // An incomplete last record is not counted: 250 bytes at length 100 give 3.
  return static_cast<int>(size / static_cast<uintmax_t>(layout.length)) + 1;
}

RecordsForReading::RecordsForReading(const Drives& drives, char drive, const std::string& name, int length)
    : path_(drives.path(drive, name).string()), length_(length) {
  // O_NONBLOCK: a pipe planted under a record file's name cannot hang the read.
  fd_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  // A missing file leaves fd_ negative, and read() then skips its loop.
  if (fd_ < 0 && errno != ENOENT) throw systemError(errno, path_);
}

RecordsForReading::~RecordsForReading() {
  if (fd_ >= 0) ::close(fd_);
}

Record RecordsForReading::read(int n) const {
  std::string bytes(static_cast<size_t>(length_), '\0');
  size_t got = 0;
  const off_t at = static_cast<off_t>(n - 1) * length_;
  while (fd_ >= 0 && got < bytes.size()) {
    const ssize_t r = ::pread(fd_, bytes.data() + got, bytes.size() - got, at + static_cast<off_t>(got));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) throw systemError(errno, path_);
    // End of file: the rest keeps the zeros it was created with.
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  return Record(std::move(bytes));
}

}  // namespace formsmith

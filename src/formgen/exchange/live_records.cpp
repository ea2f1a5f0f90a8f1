#include "formgen/exchange/live_records.h"

#include <algorithm>

namespace formsmith {

std::string readIfExists(const Drives& drives, char drive, const std::string& name) {
  return dosfs::exists(drives, drive, name) ? dosfs::readAll(drives, drive, name) : "";
}

std::vector<Record> readLiveRecords(const Drives& drives, char drive, const std::string& name, int length,
                                    int count) {
  count = std::max(count, 0);
  std::string bytes = readIfExists(drives, drive, name);
  const size_t len = static_cast<size_t>(length);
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
  return static_cast<int>(size / static_cast<uintmax_t>(layout.length)) + 1;
}

}  // namespace formsmith

#include "formgen/exchange/live_records.h"

namespace formsmith {

std::vector<Record> readLiveRecords(const Drives& drives, char drive, const std::string& name, int length,
                                    int count) {
  std::string bytes = dosfs::exists(drives, drive, name) ? dosfs::readAll(drives, drive, name) : "";
  const size_t len = static_cast<size_t>(length);
  bytes.resize(std::max(bytes.size(), static_cast<size_t>(std::max(count, 0)) * len), '\0');
  std::vector<Record> records;
  records.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) records.emplace_back(bytes.substr(static_cast<size_t>(i) * len, len));
  return records;
}

}  // namespace formsmith

#pragma once
// Whole files by host path (GEN.DAT lives in the current directory, not on a drive).
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/drives.h"

namespace formsmith::hostfs {

// The whole file; DosError 53 when missing, another number when unreadable.
std::string readAll(const std::filesystem::path& p);
// Writes the file afresh and syncs it to the disk.
void writeSynced(const std::filesystem::path& p, std::string_view content,
                 const std::function<void(FileOp)>& hook = {});
// Writes a sibling, syncs it and renames it over the file: a crash leaves the old
// or the new content, never a torn one. The hook is the fault-injection seam.
void replace(const std::filesystem::path& p, std::string_view content,
             const std::function<void(FileOp)>& hook = {});

}  // namespace formsmith::hostfs

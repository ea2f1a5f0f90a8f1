#pragma once
// formgen --export DIR and formgen --import FILE: the exchange files read and
// written without a screen, on the data drive of the settings. Every run says
// first which data disk it works on; a failure is said in plain words with the
// system's reason.
#include <filesystem>
#include <ostream>

#include "formgen/exchange/data_import.h"
#include "platform/drives.h"
#include "settings/shared_settings.h"

namespace formsmith {

// Each returns the exit status: 0 done, 1 refused or failed (with the reason on err,
// and for an import the data disk unchanged), 128 + the signal's number for an
// export a signal stopped (nothing written).
int exportCommand(const Drives& drives, SharedSettings& settings, const std::filesystem::path& dir, std::ostream& out,
                  std::ostream& err);
int importCommand(const Drives& drives, SharedSettings& settings, const std::filesystem::path& file, std::ostream& out,
                  std::ostream& err, const ImportOptions& options = {});

// The exchange options of the command line, as given.
struct ExchangeRequest {
  std::filesystem::path exportDir, importFile;
  bool update = false, add = false, dryRun = false, newDisk = false;
  bool wanted() const { return !exportDir.empty() || !importFile.empty() || update || add || dryRun || newDisk; }
};
// Runs the one the request asks for; 2 (with the reason on err) for options
// that do not go together.
int exchangeCommand(const Drives& drives, SharedSettings& settings, const ExchangeRequest& request, std::ostream& out,
                    std::ostream& err);

}  // namespace formsmith

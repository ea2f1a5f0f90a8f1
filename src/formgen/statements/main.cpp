// formgen-statements: the plain-paper recipient statements of a data disk as one
// PDF. formgen --statements starts it, so that formgen itself does not load the
// drawing libraries at every start.
#include <iostream>
#include <optional>
#include <string>

#include "formgen/statements/corrections_command.h"
#include "formgen/statements/statements_command.h"
#include "platform/command_line.h"
#include "platform/drives.h"
#include "platform/printer_port.h"
#include "settings/shared_settings.h"

using namespace formsmith;

namespace {

constexpr const char* kVersion = "formgen-statements (FORMSMITH) 1.0, tax year 1990";
constexpr const char* kUsage =
    "Usage: formgen-statements --settings=BLOCK --statements=FILE [--employer=N] [--form=FORM]\n"
    "                          [--data=DIR]\n"
    "       formgen-statements --settings=BLOCK --corrections=FILE [--employer=N] [--data=DIR]\n"
    "The recipient statements of the data disk on plain paper, as one PDF. Started\n"
    "by 'formgen --statements FILE', which this program's options follow; see\n"
    "formgen-statements(1) and formgen(1).\n";

}  // namespace

int main(int argc, char** argv) {
  ignoreBrokenPipes();
  std::optional<SharedSettings> settings;
  StatementsRequest request;
  std::string data;
  std::string corrections;
  // Makes a handler that stores an option's value as typed and accepts whatever it gets. It keeps
  // a reference to its target, so the strings and the request must outlive parseCommandLine.
  const auto text = [](std::string& into) {
    return [&into](std::string_view v, std::string*) {
      into = v;
      return true;
    };
  };
  const std::vector<CommandLineOption> options = {
      {"settings", true,
       [&](std::string_view v, std::string* error) {
         // A block that cannot be parsed leaves settings empty, and returning false with the error
         // text reports the option as bad.
         settings = parseHandOver(std::string(v));
         if (!settings) *error = "the settings block is not in the form formgen writes";
         return settings.has_value();
       }},
      {"statements", true, text(request.file)},
      {"employer", true, text(request.employer)},
      {"form", true, text(request.form)},
      {"data", true, text(data)},
      {"corrections", true, text(corrections)},
  };
  // A value here is the exit status of a run that ends at the command line; without one the work
  // goes on.
  if (auto done = parseCommandLine(argc, argv, {"formgen-statements", kUsage, kVersion}, options)) return *done;
  // This test has to come before the first use of *settings below, since leaving out --settings
  // would leave the optional empty.
  if (!settings) {
    std::cerr << "formgen-statements: the settings block is missing; start it as formgen --statements FILE\n";
    return 2;
  }
  Drives drives = Drives::fromEnvironment();
  // The mapping must be made before either command runs, because both reach the data disk through
  // this Drives object.
  if (!data.empty()) drives.map(settings->dataDriveLetter(), data);
  if (!corrections.empty()) {
    // correctionsCommand takes an employer but no form, so --corrections=a.pdf --form=X ends with
    // status 2 instead of dropping the form silently.
    if (!request.file.empty() || !request.form.empty()) {
      std::cerr << "formgen: --corrections runs on its own, without --statements or --form\n";
      return 2;
    }
    return correctionsCommand(drives, *settings, corrections, request.employer, std::cout, std::cerr);
  }
  return statementsCommand(drives, *settings, request, std::cout, std::cerr);
}

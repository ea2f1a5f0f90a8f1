#pragma once
// The command line of both programs: --help and --version, and a table of further
// options, each "--name" or "--name=VALUE" (or "--name VALUE" where the option
// says so). Nothing here touches a file or the terminal, so asking for help can
// never start a run.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace formsmith {

struct CommandLineOption {
  std::string_view name;  // without the leading dashes
  bool takesValue;
  // Takes the value (empty for an option without one); false when the value is
  // not acceptable, with the reason in *error.
  std::function<bool(std::string_view value, std::string* error)> apply;
  // The value may also be the next argument, whatever it holds: "--export DIR".
  bool valueMayFollow = false;
};

struct ProgramText {
  std::string_view program;  // the name in messages: "formgen"
  std::string_view usage;    // the whole --help text
  std::string_view version;  // the --version line
};

// Reads argv[1..]. Returns an exit code when the run is over already: 0 after
// --help or --version (printed to standard output), 2 after an unknown option, a
// missing or unwanted value, a value refused, or a stray argument (one line on
// standard error). Returns nothing when the program should go on.
std::optional<int> parseCommandLine(int argc, char** argv, const ProgramText& text,
                                    const std::vector<CommandLineOption>& options);

}  // namespace formsmith

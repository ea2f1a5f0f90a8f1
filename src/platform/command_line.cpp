/*
 * Walks the arguments from left to right, applying each option as soon as it has been checked, and
 * stops at the first help request or error. Options ahead of that point have therefore already
 * taken effect. Names are matched exactly against the caller's table, and its callbacks judge the
 * values.
 */
#include "platform/command_line.h"

#include <algorithm>
#include <iostream>

namespace formsmith {

namespace {

// --help and --version end the run with their text.
std::optional<int> helpOrVersion(std::string_view arg, const ProgramText& text) {
  if (arg == "--help" || arg == "-h") {
    std::cout << text.usage;
    return 0;
  }
  if (arg == "--version" || arg == "-V") {
    std::cout << text.version << "\n";
    return 0;
  }
  return std::nullopt;
}

const CommandLineOption* optionNamed(const std::vector<CommandLineOption>& options, std::string_view name) {
  const auto o =
      std::find_if(options.begin(), options.end(), [&](const CommandLineOption& c) { return c.name == name; });
  // Points into the caller's table, so it holds only while that vector is unchanged.
  return o == options.end() ? nullptr : &*o;
}

// Why an option cannot be given as it is, or nothing.
std::optional<std::string> misfit(const CommandLineOption* option, std::string_view name, bool valued) {
  const std::string dashed = "--" + std::string(name);
  // Only a form such as "--help=x" gets here, since the bare words are answered before the table
  // is searched.
  if (!option && (name == "help" || name == "version")) return "option '" + dashed + "' takes no value";
  if (!option) return "unknown option '" + dashed + "'";
  if (option->takesValue && !valued) return "option '" + dashed + "' needs a value: " + dashed + "=...";
  if (!option->takesValue && valued) return "option '" + dashed + "' takes no value";
  return std::nullopt;
}

}  // namespace

std::optional<int> parseCommandLine(int argc, char** argv, const ProgramText& text,
                                    const std::vector<CommandLineOption>& options) {
  auto refuse = [&](const std::string& why) {
    std::cerr << text.program << ": " << why << " (try '" << text.program << " --help')\n";
    return 2;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (auto done = helpOrVersion(arg, text)) return done;
    if (arg.substr(0, 2) != "--" || arg.size() == 2) return refuse("unexpected argument '" + std::string(arg) + "'");
    const std::string_view body = arg.substr(2);
    const size_t eq = body.find('=');
    // Without "=", eq is npos and the name is the whole body.
    const std::string_view name = body.substr(0, eq);
    const CommandLineOption* option = optionNamed(options, name);
    std::optional<std::string_view> value;
    // "--name=" counts as a value, an empty one. A following argument is taken even if it reads
    // "--help"; at the end of argv the value stays unset and misfit reports it.
    if (eq != std::string_view::npos)
      value = body.substr(eq + 1);
    else if (option && option->valueMayFollow && i + 1 < argc)
      value = argv[++i];
    // Must come before apply: it turns away the null option of an unknown name.
    if (auto why = misfit(option, name, value.has_value())) return refuse(*why);
    std::string error;
    if (!option->apply(value.value_or(std::string_view()), &error)) return refuse(error);
  }
  return std::nullopt;
}

}  // namespace formsmith

#include "platform/command_line.h"

#include <iostream>

namespace formsmith {

std::optional<int> parseCommandLine(int argc, char** argv, const ProgramText& text,
                                    const std::vector<CommandLineOption>& options) {
  auto refuse = [&](const std::string& why) {
    std::cerr << text.program << ": " << why << " (try '" << text.program << " --help')\n";
    return 2;
  };
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << text.usage;
      return 0;
    }
    if (arg == "--version" || arg == "-V") {
      std::cout << text.version << "\n";
      return 0;
    }
    if (arg.substr(0, 2) != "--" || arg.size() == 2)
      return refuse("unexpected argument '" + std::string(arg) + "'");
    std::string_view body = arg.substr(2);
    size_t eq = body.find('=');
    std::string_view name = body.substr(0, eq);
    const CommandLineOption* option = nullptr;
    for (const auto& o : options)
      if (o.name == name) option = &o;
    if (!option && (name == "help" || name == "version"))
      return refuse("option '--" + std::string(name) + "' takes no value");
    if (!option) return refuse("unknown option '--" + std::string(name) + "'");
    if (option->takesValue && eq == std::string_view::npos)
      return refuse("option '--" + std::string(name) + "' needs a value: --" + std::string(name) + "=...");
    if (!option->takesValue && eq != std::string_view::npos)
      return refuse("option '--" + std::string(name) + "' takes no value");
    std::string error;
    if (!option->apply(eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1), &error))
      return refuse(error);
  }
  return std::nullopt;
}

}  // namespace formsmith

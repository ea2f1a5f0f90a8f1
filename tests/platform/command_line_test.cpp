/*
 * Runs parseCommandLine over a small option table and checks what it applies, prints and returns.
 * The helper parse() builds the argument array, captures both output streams during the call and
 * hands everything back in one Parsed, so a test needs only its arguments and the expected result.
 * Arguments are handled from left to right, and the first one that ends the run keeps later ones
 * from being seen.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace formsmith {
namespace {

// One run of the parser over a table of three options: what it returned, said
// and took.
struct Parsed {
  // Empty when the program should carry on, otherwise its exit status: 0 after help, 2 after a
  // refusal.
  std::optional<int> done;
  std::string out, err;
  std::vector<std::string> taken;  // "name=value" for each option applied
};

Parsed parse(std::vector<std::string> args) {
  Parsed p;
  // Makes the callback for one option. The name is kept as a view, which is sound because the
  // table passes string literals.
  const auto take = [&p](std::string_view name) {
    return [&p, name](std::string_view value, std::string* error) {
      // The value "bad" plays an option's own refusal: the callback fills in the reason and
      // returns false, and the parser reports that text.
      if (value == "bad") {
        *error = "no bad " + std::string(name);
        return false;
      }
      p.taken.push_back(std::string(name) + "=" + std::string(value));
      return true;
    };
  };
  // The last member lets an option take the next argument as its value. Only "spaced" sets it;
  // "joined" needs its value after an equals sign.
  const std::vector<CommandLineOption> options = {
      {"joined", true, take("joined")},
      {"spaced", true, take("spaced"), true},
      {"flag", false, take("flag")},
  };
  // The program name takes the first place, as in a real argument array. It must go in before the
  // pointers are gathered, since inserting moves the strings they point to.
  args.insert(args.begin(), "prog");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  std::ostringstream out, err;
  std::streambuf* const coutWas = std::cout.rdbuf(out.rdbuf());
  std::streambuf* const cerrWas = std::cerr.rdbuf(err.rdbuf());
  p.done = parseCommandLine(static_cast<int>(argv.size()), argv.data(), {"prog", "usage text\n", "prog 1.0"}, options);
  // The streams get their own buffers back before out and err go out of scope, or later output
  // would go to destroyed buffers.
  std::cout.rdbuf(coutWas);
  std::cerr.rdbuf(cerrWas);
  p.out = out.str();
  p.err = err.str();
  return p;
}

// Only the first equals sign splits, so "--joined=a=b" gives "a=b". An empty value after the sign
// counts as given, and a flag's callback receives an empty value.
TEST(CommandLine, TakesOptionsInOrder) {
  const Parsed p = parse({"--flag", "--joined=a=b", "--spaced", "c", "--spaced=d", "--joined="});
  EXPECT_FALSE(p.done);
  EXPECT_EQ(p.err, "");
  EXPECT_EQ(p.taken, (std::vector<std::string>{"flag=", "joined=a=b", "spaced=c", "spaced=d", "joined="}));
}

// The argument after an option that may take it is its value, whatever it
// looks like; at the end there is none.
TEST(CommandLine, TheNextArgumentIsAValueOnlyWhereTheOptionSaysSo) {
  EXPECT_EQ(parse({"--spaced", "--help"}).taken, std::vector<std::string>{"spaced=--help"});
  EXPECT_EQ(parse({"--spaced", ""}).taken, std::vector<std::string>{"spaced="});
  EXPECT_EQ(parse({"--spaced"}).err, "prog: option '--spaced' needs a value: --spaced=... (try 'prog --help')\n");
  // The x is not taken as the value, and the missing value is reported before x itself could be.
  EXPECT_EQ(parse({"--joined", "x"}).err, "prog: option '--joined' needs a value: --joined=... (try 'prog --help')\n");
  EXPECT_EQ(parse({"--flag", "x"}).err, "prog: unexpected argument 'x' (try 'prog --help')\n");
}

// Options before the help request are already applied, while the unknown one after it raises no
// error.
TEST(CommandLine, HelpAndVersionEndTheRunAtOnce) {
  for (const char* help : {"--help", "-h"}) {
    const Parsed p = parse({"--flag", help, "--nonsense"});
    EXPECT_EQ(p.done, 0);
    EXPECT_EQ(p.out, "usage text\n");
    EXPECT_EQ(p.taken, std::vector<std::string>{"flag="});
  }
  EXPECT_EQ(parse({"-V"}).out, "prog 1.0\n");
  // In the opposite order the unknown option ends the run first, so no usage text appears.
  EXPECT_EQ(parse({"--nonsense", "--help"}).out, "");
}

TEST(CommandLine, RefusesWithOneLineAndStatus2) {
  // The expected texts leave out the program name and the hint, which are added in the comparison.
  // An unknown option is named without its value: "--bogus=1" is reported as '--bogus'.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"stray"}, "unexpected argument 'stray'"},
      {{"-x"}, "unexpected argument '-x'"},
      {{"--"}, "unexpected argument '--'"},
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--bogus=1"}, "unknown option '--bogus'"},
      {{"--help=yes"}, "option '--help' takes no value"},
      {{"--version=1"}, "option '--version' takes no value"},
      {{"--flag=1"}, "option '--flag' takes no value"},
      {{"--spaced", "bad"}, "no bad spaced"},
      {{"--joined=bad", "--flag"}, "no bad joined"},
  };
  for (const auto& [args, why] : cases) {
    const Parsed p = parse(args);
    EXPECT_EQ(p.done, 2) << args[0];
    // Comparing the whole text also proves that there is just one message, and the empty output
    // that a refusal prints no usage.
    EXPECT_EQ(p.err, "prog: " + why + " (try 'prog --help')\n");
    EXPECT_EQ(p.out, "");
  }
}

}  // namespace
}  // namespace formsmith

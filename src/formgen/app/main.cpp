// FORMGEN: the form generator. Started by LAUNCH with the settings block, or on
// its own (then GEN.DAT in the current directory, or the defaults).
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "formgen/app/formgen_app.h"
#include "formgen/check/check_command.h"
#include "formgen/exchange/exchange_command.h"
#include "formgen/history/history_command.h"
#include "platform/command_line.h"
#include "platform/cp437.h"
#include "platform/headless.h"
#include "platform/machine_info.h"
#include "platform/printer_port.h"
#include "platform/real_terminal.h"
#include "platform/window_title.h"
#include "settings/shared_settings.h"

using namespace formsmith;

namespace {

constexpr const char* kVersion = "formgen (FORMSMITH) 1.0, tax year 1990";

// This text is kept by hand and not built from optionsInto, so an option added there has to be
// described here as well. The pieces join into one string, which is why each line carries its own
// newline.
constexpr const char* kUsage =
    "Usage: formgen [OPTION]...\n"
    "The FORMSMITH form generator: employers, recipients and their 1990 forms,\n"
    "full screen in an 80x25 terminal. Usually started by launch(1).\n"
    "\n"
    "  --settings=BLOCK  the settings block as LAUNCH hands it over: the fourteen\n"
    "                    members separated by commas (Color Display, Employer Count,\n"
    "                    Foreground, Background, Field Text Color, Horizontal,\n"
    "                    Vertical and Laser Vertical Offset, Form Feed Code, Cancel\n"
    "                    Condensed Codes, Condensed Codes, Data Drive, Program Drive,\n"
    "                    Laser Flag). Without it GEN.DAT in the current directory is\n"
    "                    read, or the defaults are used.\n"
    "  --script=FILE     run without a terminal, typing the keys listed in FILE (one\n"
    "                    per line: a key name such as F1, Enter, Esc, Up, PgDn, a\n"
    "                    single character, or \"text to type); the screen is printed\n"
    "                    to standard output when the keys run out\n"
    "  --export DIR      write employers.csv and recipients-<FORM>.csv into DIR, as\n"
    "                    one set that replaces the earlier one only when complete\n"
    "  --import FILE     add the employers or recipients of such a CSV file; a row\n"
    "                    that is already on the data disk (an employer of the same\n"
    "                    federal ID, a recipient of the same ID number and Form\n"
    "                    Type under its employer) is refused, unless:\n"
    "    --update        a row already on the data disk changes it to its values\n"
    "    --add           every row is added, also one already on the data disk\n"
    "    --dry-run       say what the import would do, and write nothing\n"
    "    --new-disk      the Data Drive's directory may hold no record files yet\n"
    "  --statements FILE write every recipient's statement on plain paper into one\n"
    "                    PDF: W-2 Copies B, C and 2 to a sheet, W-2P Copies B and C,\n"
    "                    Copy B of the 1099 forms and the 1098 two to a sheet\n"
    "  --corrections FILE\n"
    "                    for every recipient whose form changed after it was\n"
    "                    printed, the corrected form on plain paper in one PDF: a\n"
    "                    W-2 or W-2P statement of correction and each employer's\n"
    "                    totals, a 1099 or 1098 marked CORRECTED; exit status 1\n"
    "                    when there is nothing to correct\n"
    "  --employer N      with --statements, --corrections, --check or --history:\n"
    "                    only the Nth employer of the list\n"
    "  --form FORM       with --statements: only that form (W-2, 1099-MISC, ...)\n"
    "  --data DIR        with --export, --import, --statements, --check, --history\n"
    "                    or --corrections: the data disk in DIR, in place of the\n"
    "                    Data Drive's directory\n"
    "  --check           check the data disk before printing: what would get forms\n"
    "                    rejected or looks wrong, and the totals of each W-3 and\n"
    "                    1096; exit status 1 when an error is found\n"
    "  --history         list the print history: every print job with its employer,\n"
    "                    what was asked, what was printed, where it went and how it\n"
    "                    ended\n"
    "  --format=csv      with --check or --history: CSV (default --format=text)\n"
    "  -h, --help        show this text and exit\n"
    "  -V, --version     show the version and exit\n"
    "\n"
    "Environment:\n"
    "  FORMSMITH_DRIVE_A .. FORMSMITH_DRIVE_D\n"
    "                    the directory each drive letter stands for (default: the\n"
    "                    current directory); a directory that does not exist is a\n"
    "                    drive with no disk in it\n"
    "  FORMSMITH_PRINTER where print jobs go: unset appends to LPT1.PRN in the current\n"
    "                    directory; \"|command\" pipes each job to a command (for\n"
    "                    example \"|lp -s -o raw\"); \"preview:DIR/job-%n.pdf\" draws each\n"
    "                    job as a PDF with the prnview beside formgen and spends\n"
    "                    nothing (the W-3 keeps its control number); anything else\n"
    "                    is a file or device to append to; a command's output goes\n"
    "                    to PRINTER.LOG\n"
    "  FORMSMITH_PRINTER_TIMEOUT\n"
    "                    seconds a printer command or device may stop taking a job\n"
    "                    before it fails with DEVICE TIMEOUT (default 30)\n"
    "  FORMSMITH_DISPLAY mono or color: the kind of display (default: colour when the\n"
    "                    terminal has 8 or more colours)\n"
    "  FORMSMITH_SOUND   off silences the beeps (they ring the terminal bell)\n"
    "  NO_COLOR          when set and not empty: monochrome display, and no colour\n"
    "                    sequences at all (bold, reverse, underline and blink only)\n"
    "\n"
    "GEN.DAT in the current directory keeps the settings; the data files are on the\n"
    "Data Drive. Ctrl-Z suspends, Ctrl-L repaints the screen. See formgen(1).\n";

// A key script: names one per line, or a line starting with " typed as text.
bool loadScript(const std::string& path, ScriptedKeyboard& kb) {
  // Keys are queued while the file is read, so a script with a bad fifth line has already queued
  // the keys before it. The caller must give up the run when this returns false.
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    // getline takes off only the line feed. In a file with CR LF line ends "F1" would arrive with
    // a carriage return behind it and not match its key name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // Only the leading quote is dropped, and a closing one is typed like any other character: the
    // line "ABC" with both quotes types ABC and a quote.
    if (line[0] == '"') {
      kb.pushText(line.substr(1));
    } else if (auto k = keys::fromName(line)) {
      kb.push(*k);
    } else {
      // The offending line is named here; runScript then adds that the script cannot be read and
      // ends with status 2.
      std::cerr << "formgen: unknown key in script: " << line << "\n";
      return false;
    }
  }
  return true;
}

SharedSettings standaloneSettings(bool colour) {
  SharedSettings s;
  // The kind of display goes in first, so that it is already set in s when the settings are loaded
  // or the defaults applied.
  s.colorDisplay = static_cast<int16_t>(detectColourDisplay(biosDisplayBytes(colour)));
  if (!loadSettings(kGenDatName, s)) applyDefaults(s);
  // The count is cleared whichever way the settings came, so a run on its own starts from zero and
  // not from a number GEN.DAT may hold.
  s.employerCount = 0;
  return s;
}

// The options --statements takes, as typed.
struct StatementsRequest {
  // The parser fills file, form and corrections directly. The employer arrives later, copied by
  // placeEmployer, because --employer also serves other commands.
  std::string file, employer, form, corrections;
};

// What the command line asks for, as given.
struct Request {
  // Its directory is where prnview and formgen-statements are looked for. The default stands when
  // argv is empty.
  const char* program = "formgen";  // argv[0]
  // Stays empty unless --settings was given and could be parsed.
  std::optional<SharedSettings> handed;
  std::string script;
  ExchangeRequest exchange;
  StatementsRequest statements;
  CheckRequest check;  // --employer and --format are kept here for --history too
  bool history = false;
  std::string employer;  // --employer N, for --statements or --check
  std::string data;      // --data DIR, for the jobs without the screens

  // A --form without --statements counts as asking too, so it reaches runStatements instead of
  // being dropped silently. An --employer does not count, since it may be meant for the check or
  // the history.
  bool statementsAsked() const {
    return !statements.file.empty() || !statements.form.empty() || !statements.corrections.empty();
  }
  // The settings LAUNCH handed over, or those of a run on its own.
  SharedSettings settings(bool colour) const { return handed ? *handed : standaloneSettings(colour); }
};

// An option's value taken as given; an empty one is refused with `whenEmpty`.
template <typename Into>
auto given(Into& into, const char* whenEmpty) {
  // The function returned keeps a reference to the field and the bare message pointer. The Request
  // must therefore stay where it is until parsing is over, and the message must live as long, as a
  // string literal does.
  return [&into, whenEmpty](std::string_view v, std::string* error) {
    into = v;
    if (v.empty()) *error = whenEmpty;
    return !v.empty();
  };
}

auto flag(bool& into) {
  // The assignment yields true, so one expression both sets the flag and tells the parser that the
  // option was accepted.
  return [&into](std::string_view, std::string*) { return into = true; };
}

constexpr bool kValue = true, kNoValue = false;
constexpr bool kOrNextArgument = true;  // "--export DIR" as well as "--export=DIR"

// Every option of the command line and where it goes.
std::vector<CommandLineOption> optionsInto(Request& r) {
  const char* const kNoPath = "option '--export' or '--import' needs a path";
  const char* const kNoText = "options '--statements', '--corrections', '--employer' and '--form' need a value";
  // Every function in this list writes into r, so the list must not be used after r is gone. The
  // help and version options are not here: main passes their texts to parseCommandLine separately.
  return {
      {"settings", kValue,
       [&r](std::string_view v, std::string* error) {
         // A block that cannot be parsed leaves handed empty, and the error ends the run instead
         // of letting it go on with GEN.DAT or the defaults.
         r.handed = parseHandOver(std::string(v));
         if (!r.handed) *error = "the settings block is not in the form LAUNCH writes";
         return r.handed.has_value();
       }},
      {"script", kValue, given(r.script, "option '--script' needs a file name")},
      {"export", kValue, given(r.exchange.exportDir, kNoPath), kOrNextArgument},
      {"import", kValue, given(r.exchange.importFile, kNoPath), kOrNextArgument},
      {"update", kNoValue, flag(r.exchange.update)},
      {"add", kNoValue, flag(r.exchange.add)},
      {"dry-run", kNoValue, flag(r.exchange.dryRun)},
      {"new-disk", kNoValue, flag(r.exchange.newDisk)},
      {"statements", kValue, given(r.statements.file, kNoText), kOrNextArgument},
      {"employer", kValue, given(r.employer, kNoText), kOrNextArgument},
      {"form", kValue, given(r.statements.form, kNoText), kOrNextArgument},
      {"corrections", kValue, given(r.statements.corrections, kNoText), kOrNextArgument},
      {"check", kNoValue, [&r](std::string_view, std::string*) { return r.check.ask(); }},
      {"history", kNoValue, flag(r.history)},
      {"format", kValue, [&r](std::string_view v, std::string* error) { return r.check.format(v, error); }},
      {"data", kValue, given(r.data, "option '--data' needs a directory"), kOrNextArgument},
  };
}

// --employer limits the statements when they are asked for, else the check; an
// exit status when it cannot.
std::optional<int> placeEmployer(Request& r) {
  // The text is passed on as typed and not checked here; it travels to formgen-statements as its
  // own --employer option.
  if (r.statementsAsked()) {
    r.statements.employer = r.employer;
    return std::nullopt;
  }
  std::string error;
  // Without --employer limitTo is not called at all. With it the limit is stored in the check
  // request, which is also where runHistory takes its employer from.
  if (r.employer.empty() || r.check.limitTo(r.employer, &error)) return std::nullopt;
  std::cerr << "formgen: " << error << "\n";
  return 2;
}

// The drives of a job without the screens: --data puts the Data Drive on its
// directory.
Drives jobDrives(const Request& r, const Drives& drives, const SharedSettings& s) {
  // The change is made to a copy. With C as the Data Drive and --data /tmp/x, C stands for /tmp/x
  // in this job while the other letters keep the directories they had.
  Drives d = drives;
  if (!r.data.empty()) d.map(s.dataDriveLetter(), r.data);
  return d;
}

// Read-only like the check, and alone.
int runHistory(const Request& r, const Drives& drives) {
  // This tests the check's asked and not any(), because --employer and --format are stored in the
  // check request and are welcome here.
  if (r.check.asked || r.exchange.wanted() || !r.script.empty() || r.statementsAsked()) {
    std::cerr << "formgen: --history runs on its own, without --check, --export, --import, --statements or --script\n";
    return 2;
  }
  // There is no screen to colour, so the display is taken as monochrome; a block from LAUNCH
  // ignores the argument anyway.
  const SharedSettings s = r.settings(false);
  return historyCommand(jobDrives(r, drives, s), s, {true, r.check.employer, r.check.csv}, std::cout, std::cerr);
}

int runCheck(const Request& r, const Drives& drives) {
  // --history needs no test here: it stands earlier in kCommands, so a run that has it does not
  // get this far. The result goes to checkCommand as an argument and nothing is refused at this
  // point.
  const bool alone = !r.exchange.wanted() && r.script.empty() && !r.statementsAsked();
  const SharedSettings s = r.settings(false);
  return checkCommand(jobDrives(r, drives, s), s, r.check, alone, std::cout, std::cerr);
}

// The statements are drawn by a program of their own beside this one, which
// alone loads the drawing libraries; it gets the settings as LAUNCH hands them.
int runStatements(const Request& r, const Drives&) {
  if (r.exchange.wanted()) {
    std::cerr << "formgen: --statements runs on its own, without --export or --import\n";
    return 2;
  }
  const SharedSettings s = r.settings(false);
  std::vector<std::string> args = {"--settings=" + formatHandOver(s)};
  // Only what was given is passed on. Each value is joined to its option with an equals sign, so a
  // file name that begins with a dash still arrives as part of that option.
  if (!r.statements.file.empty()) args.push_back("--statements=" + r.statements.file);
  if (!r.statements.corrections.empty()) args.push_back("--corrections=" + r.statements.corrections);
  if (!r.statements.employer.empty()) args.push_back("--employer=" + r.statements.employer);
  if (!r.statements.form.empty()) args.push_back("--form=" + r.statements.form);
  if (!r.data.empty()) args.push_back("--data=" + r.data);
  // The program is looked for beside this one and not in the current directory, which is the
  // operator's own.
  const std::filesystem::path program = ownDirectory(r.program) / "formgen-statements";
  try {
    execHandOver(program, args);
  } catch (const DosError& e) {
    std::cerr << "formgen: cannot start " << program.string() << ": " << e.what() << "\n";
  }
  // A start that fails comes back as DosError, is reported above and ends here with status 1,
  // unlike the 2 given for options that do not go together.
  return 1;
}

int runExchange(const Request& r, const Drives& drives) {
  // This is a copy, so whatever the command does to its settings leaves the request as it was.
  SharedSettings s = r.settings(false);
  return exchangeCommand(jobDrives(r, drives, s), s, r.exchange, std::cout, std::cerr);
}

// A preview is drawn by the prnview beside this program, with the printer codes
// of this run's settings rather than those of whatever GEN.DAT the current
// directory holds.
std::unique_ptr<PrinterPort> printerOf(const Request& r, const SharedSettings& s) {
  // The codes are written into the arguments at this moment, so the settings must be complete
  // before the call and later changes to them do not reach the preview. A Form Feed Code of 12
  // becomes --form-feed=12.
  return printerFromEnvironment({(ownDirectory(r.program) / "prnview").string(),
                                 {"--condensed=" + s.condensedCodes, "--cancel-condensed=" + s.cancelCondensedCodes,
                                  "--form-feed=" + std::to_string(s.formFeedCode)}});
}

// The keys of the script typed without a terminal; the screen printed at the end.
int runScript(const Request& r, const Drives& drives) {
  const SystemClock clock;
  HeadlessConsole hc;
  // The whole script is loaded before the settings are read or the printer is set up, so a bad one
  // ends the run before either happens.
  if (!loadScript(r.script, hc.keyboard)) {
    std::cerr << "formgen: cannot read the script " << r.script << "\n";
    return 2;
  }
  // A script run counts as having a colour display, unless the settings read or handed over say
  // otherwise.
  SharedSettings s = r.settings(true);
  std::unique_ptr<PrinterPort> printer = printerOf(r, s);
  int rc = 0;
  try {
    rc = runFormgen({hc.console, drives, *printer, clock}, s);
  } catch (const EndOfRun& e) {
    // EndOfRun brings its own exit code. It is caught here so that the screen is still printed;
    // the console lives outside the try block and keeps its contents.
    rc = e.exitCode;
  }
  // Rows count from 1, and both a normal end and EndOfRun lead here. The text is turned from code
  // page 437 into UTF-8 for standard output.
  for (int row = 1; row <= VideoMemory::kRows; ++row)
    std::cout << cp437::toUtf8(hc.console.video().rowText(row)) << "\n";
  return rc;
}

int runScreens(const Request& r, const Drives& drives) {
  const SystemClock clock;
  // The settings are made inside the callback because the choice of colour needs the number of
  // colours the terminal reports. Everything the screens use lives until runFormgen returns, and
  // its exit code is handed back through runInTerminal.
  return runInTerminal([&](Console& console, const TerminalInfo& info) {
    SharedSettings s = r.settings(colourDisplayWanted(info.colours));
    std::unique_ptr<PrinterPort> printer = printerOf(r, s);
    console.setTitle(dataDriveTitle("FORMGEN", s.dataDriveLetter(), drives));
    return runFormgen({console, drives, *printer, clock}, s);
  });
}

// The commands that run without the screens, in the order they are looked for:
// the first one the command line asks for runs, alone.
struct Command {
  // These are plain function pointers, so the lambdas in the table may capture nothing and must
  // take all they need from the Request. It also lets main compare run with runScript.
  bool (*asked)(const Request&);
  int (*run)(const Request&, const Drives&);
};
// The order decides which command gets to refuse a mixture. With --history and --check together
// runHistory comes first, prints its message and returns 2; were the check first, it would run and
// its test for being alone would not notice --history.
const Command kCommands[] = {
    {[](const Request& r) { return r.history; }, runHistory},
    {[](const Request& r) { return r.check.any(); }, runCheck},
    {[](const Request& r) { return r.statementsAsked(); }, runStatements},
    {[](const Request& r) { return r.exchange.wanted(); }, runExchange},
    {[](const Request& r) { return !r.script.empty(); }, runScript},
};

}  // namespace

// Control runs from the options to the employer limit, then to the first matching command, and to
// the screens when there is none. Each step that can end the run hands back the exit status.
int main(int argc, char** argv) {
  // Everything this program prints goes through the streams: a report of many
  // thousand lines is written in blocks, not a line at a time through stdio.
  std::ios::sync_with_stdio(false);
  ignoreBrokenPipes();
  Request request;
  if (argc > 0) request.program = argv[0];
  // The request is filled as a side effect of parsing. A value in done means the run is over
  // already, and it is the exit status.
  if (auto done = parseCommandLine(argc, argv, {"formgen", kUsage, kVersion}, optionsInto(request))) return *done;
  const Drives drives = Drives::fromEnvironment();
  // This has to wait until all options are read, since --employer may stand before or after the
  // --statements that decides where it belongs. It must also come before the commands, which read
  // the limit.
  if (auto refused = placeEmployer(request)) return *refused;
  for (const Command& c : kCommands) {
    if (!c.asked(request)) continue;
    // A script types into the screens, which do not take --data, so this leaves the loop for the
    // refusal below. With --data and --export together the test fails and the export runs.
    if (!request.data.empty() && c.run == runScript) break;
    return c.run(request, drives);
  }
  if (!request.data.empty()) {
    std::cerr << "formgen: --data goes with --export, --import, --statements or --check (try 'formgen --help')\n";
    return 2;
  }
  // Reached only when no command was asked for and --data was not given.
  return runScreens(request, drives);
}

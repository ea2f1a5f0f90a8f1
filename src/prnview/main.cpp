// prnview: a printer byte stream drawn as PDF pages, so a print job can be seen
// before the stationery is used.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/dos_error.h"
#include "platform/output_file.h"
#include "prnview/pdf_writer.h"
#include "prnview/stream_interpreter.h"
#include "settings/shared_settings.h"

using namespace formsmith;
using namespace formsmith::prnview;

namespace {

constexpr const char* kVersion = "prnview (FORMSMITH) 1.0, tax year 1990";

void usage(std::ostream& out) {
  out << "Usage: prnview [OPTIONS] [FILE]\n"
         "Draws the printer byte stream in FILE (standard input when FILE is missing or\n"
         "\"-\") as a PDF, one page per printed page: 66 lines of 6 per inch, 10\n"
         "characters per inch, 17.1 in condensed print, PCL cursor moves as a laser\n"
         "printer makes them.\n\n"
         "  -o FILE, --output=FILE  write the PDF to FILE, replacing a file whole; a\n"
         "                     device or FIFO is written in place; %n in FILE is the\n"
         "                     first free number 001, 002, ... so each job keeps its\n"
         "                     own PDF (default: standard output, which must not be a\n"
         "                     terminal)\n"
         "  --gen-dat=FILE     take the Condensed Codes, Cancel Condensed Codes and Form\n"
         "                     Feed Code from FILE (default: GEN.DAT in the current\n"
         "                     directory when there is one, else 27.15, 27.18.128, 12)\n"
         "  --condensed=CODES  codes that start condensed print, as in GEN.DAT (27.15)\n"
         "  --cancel-condensed=CODES  codes that end it (27.18.128)\n"
         "  --form-feed=N      the Form Feed Code; byte 12 always ejects as well\n"
         "  --ruler            light line numbers down the left margin, column numbers\n"
         "                     in a strip above the sheet\n"
         "  --grid             a light line at every tenth column and line\n"
         "  -h, --help         show this text and exit\n"
         "  -V, --version      show the version and exit\n\n"
         "Bytes and sequences it does not understand are skipped; their count is\n"
         "printed on standard error. As the printer of FORMGEN:\n"
         "  FORMSMITH_PRINTER='|prnview -o preview-%n.pdf'\n\n"
         "At most 10000 pages are drawn; a longer stream is cut there and the PDF of\n"
         "those pages written. Exit status: 0 the PDF was written, 1 the input or the\n"
         "output failed or the stream was cut, 2 wrong options. See prnview(1).\n";
}

// Ends the run with a message; thrown, so that an unfinished output is removed.
struct Exit {
  int code;
  std::string message;
};

// Throws rather than calling exit(), which would skip the destructors of the caller's locals,
// among them the OutputFile that removes its temporary file.
[[noreturn]] void die(int code, const std::string& message) { throw Exit{code, message}; }

// What failed, with the system's reason when a system call failed.
std::string reasonOf(const DosError& e) {
  return e.systemError == 0 ? std::string(e.what()) : std::string(e.what()) + ": " + std::strerror(e.systemError);
}

// "1 page", "2 pages".
std::string count(long n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// rfind with position 0 can match only at the start, so the rest of the string isn't searched.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Codes typed on the command line are refused with status 2, while the same mistake in a settings
// file only warns (takeSettings).
std::vector<uint8_t> codeOption(const std::string& name, const std::string& text) {
  auto codes = parseCodeText(text);
  if (!codes) die(2, name + ": \"" + text + "\" holds a code outside 0..255");
  return *codes;
}

// The codes of a settings file; a list FORMGEN could never send is left unmatched.
void takeSettings(const SharedSettings& s, const std::string& source, PrinterCodes& codes) {
  auto take = [&](const std::string& text, const char* what, std::vector<uint8_t>& into) {
    if (auto c = parseCodeText(text)) {
      into = *c;
    } else {
      std::cerr << "prnview: the " << what << " \"" << text << "\" in " << source
                << " hold a code outside 0..255; not recognised\n";
      // Clearing matters: without it the default codes already in the list would stay in force,
      // though the settings name others.
      into.clear();
    }
  };
  take(s.condensedCodes, "Condensed Codes", codes.condensedOn);
  take(s.cancelCondensedCodes, "Cancel Condensed Codes", codes.condensedOff);
  // Stored even when it is out of range; the warning below tells the user what that means for page
  // ends.
  codes.formFeed = s.formFeedCode;
  if (s.formFeedCode < 0 || s.formFeedCode > 255)
    std::cerr << "prnview: the Form Feed Code " << s.formFeedCode << " in " << source
              << " is not a byte; byte 12 alone ejects\n";
}

int openInput(const std::string& path) {
  if (path.empty() || path == "-") return STDIN_FILENO;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw systemError(errno, "cannot read " + path);
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))
    throw DosError(dos::fromErrno(EISDIR), "cannot read " + path + ": it is a directory");
  return fd;
}

// Reads the stream a piece at a time into the interpreter until it ends or the
// page limit stops it.
void readStream(int fd, const std::string& path, StreamInterpreter& in) {
  std::string piece(64 * 1024, '\0');
  for (;;) {
    ssize_t n = ::read(fd, piece.data(), piece.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw systemError(errno, "cannot read " + (fd == STDIN_FILENO ? std::string("standard input") : path));
    if (n == 0 || !in.feed(std::string_view(piece.data(), static_cast<size_t>(n)))) return;
  }
}

// What the command line asks for.
struct Options {
  // Unset means the option was not given, which differs from an empty value: an empty output name
  // is refused, an absent one means standard output.
  std::optional<std::string> input, output, genDat, condensed, cancel, formFeed;
  DrawOptions draw;
};

// The options whose value is joined to them, and where it goes.
struct ValueOption {
  const char* prefix;
  // A pointer to a member, so that one loop in takeOption() can fill whichever field the table
  // names.
  std::optional<std::string> Options::*into;
};
// "-o" can't catch "--output=" by mistake, since the second character differs. A new prefix that
// begins another one must come after the longer one, because the first match wins.
const ValueOption kValueOptions[] = {
    {"-o", &Options::output},  // -oFILE; "-o FILE" is read apart
    {"--output=", &Options::output},
    {"--gen-dat=", &Options::genDat},
    {"--condensed=", &Options::condensed},
    {"--cancel-condensed=", &Options::cancel},
    {"--form-feed=", &Options::formFeed},
};
// The options that switch on something of the drawing.
struct DrawSwitch {
  const char* name;
  bool DrawOptions::*into;
};
const DrawSwitch kDrawSwitches[] = {{"--ruler", &DrawOptions::ruler}, {"--grid", &DrawOptions::grid}};

// An option of the two tables into o; false for one of neither.
bool takeOption(const std::string& a, Options& o) {
  for (const ValueOption& v : kValueOptions)
    if (startsWith(a, v.prefix)) {
      // An option given twice overwrites the first value, so the last one counts.
      o.*v.into = a.substr(std::strlen(v.prefix));
      return true;
    }
  for (const DrawSwitch& s : kDrawSwitches)
    if (a == s.name) {
      o.draw.*s.into = true;
      return true;
    }
  return false;
}

// Reads argv[1..] into o; an exit status when the run is over already (--help,
// --version).
std::optional<int> readArguments(int argc, char** argv, Options& o) {
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // A lone "-" is standard input, not an option, and so is an empty argument, which openInput()
    // treats alike. After "--" a name may begin with a dash.
    if (optionsEnded || a == "-" || a.empty() || a[0] != '-') {
      if (o.input) die(2, "only one input file: " + a);
      o.input = a;
    } else if (a == "--") {
      optionsEnded = true;
    } else if (a == "--help" || a == "-h") {
      usage(std::cout);
      // Returns at once, so arguments after --help are not checked, while a mistake before it has
      // already ended the run.
      return 0;
    } else if (a == "--version" || a == "-V") {
      std::cout << kVersion << "\n";
      return 0;
    } else if (a == "-o") {
      if (i + 1 >= argc) die(2, "-o needs a file name");
      // The next argument is taken whatever it looks like, even with a leading dash, and the loop
      // then skips it.
      o.output = argv[++i];
    } else if (!takeOption(a, o)) {
      die(2, "unknown option " + a + " (prnview --help lists the options)");
    }
  }
  // Catches both an empty argument after -o and a bare "--output=".
  if (o.output && o.output->empty()) die(2, "-o needs a file name");
  return std::nullopt;
}

// The codes of --gen-dat's file, or of GEN.DAT here when there is one.
void takeGenDat(const Options& o, PrinterCodes& codes) {
  SharedSettings settings;
  if (o.genDat) {
    // A file the user named must be readable, or the run ends with status 2. The GEN.DAT found in
    // the current directory is only a convenience: if it can't be read, a warning is printed and
    // the defaults stay.
    if (!loadSettings(*o.genDat, settings)) die(2, "cannot read the settings in " + *o.genDat);
    takeSettings(settings, *o.genDat, codes);
  } else if (::access(kGenDatName, F_OK) == 0) {
    if (loadSettings(kGenDatName, settings))
      takeSettings(settings, kGenDatName, codes);
    else
      std::cerr << "prnview: " << kGenDatName << " cannot be read; the default codes are used\n";
  }
}

// The settings' codes, with those the options give in their place.
PrinterCodes codesOf(const Options& o) {
  PrinterCodes codes;
  // The settings come first so that the options can overwrite them one by one. With only
  // --condensed given, the other two codes still come from the file.
  takeGenDat(o, codes);
  if (o.condensed) codes.condensedOn = codeOption("--condensed", *o.condensed);
  if (o.cancel) codes.condensedOff = codeOption("--cancel-condensed", *o.cancel);
  if (o.formFeed) {
    auto c = parseCodeText(*o.formFeed);
    // Exactly one code is wanted, and the text must contain a digit, so a value without any number
    // is refused even if the parser accepts it.
    if (!c || c->size() != 1 || o.formFeed->find_first_of("0123456789") == std::string::npos)
      die(2, "--form-feed: \"" + *o.formFeed + "\" is not a byte value 0..255");
    codes.formFeed = c->front();
  }
  return codes;
}

// More jobs than this in one directory are a mistake, not a session.
constexpr int kMostNumbers = 999999;

// NAME with "%n" made the number n (at least three digits) and "%%" a "%";
// std::invalid_argument for any other "%".
std::string numberedName(std::string_view pattern, int n) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') {
      out += pattern[i];
      continue;
    }
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    if (next == 'n') {
      char digits[16];
      std::snprintf(digits, sizeof digits, "%03d", n);
      out += digits;
    } else if (next == '%') {
      out += '%';
    } else {
      throw std::invalid_argument("-o " + std::string(pattern) + ": only %n (the job's number) and %% may follow a %");
    }
    ++i;
  }
  return out;
}

// Where the PDF goes: standard output for "-", else the one output routine of
// the programs. A name holding "%n" stands for the first of NAME-001, NAME-002,
// ... that no file has yet, so that one prnview per print job keeps every job;
// the number is taken only when the PDF is complete, without replacing a file
// another job put there in the meantime.
class PdfOutput {
 public:
  explicit PdfOutput(const std::string& name) : pattern_(name), name_(name) {
    if (name == "-") {
      name_ = "standard output";
      return;
    }
    name_ = numberedName(name, 1);
    numbered_ = name_ != numberedName(name, 2);
    guarded("cannot write", [&] { file_.emplace(name_); });
    if (file_->inPlace() && ::isatty(file_->fd()))
      throw std::invalid_argument(name_ + " is a terminal; name a PDF file");
  }

  bool write(std::string_view bytes) {
    if (!error_.empty()) return false;
    try {
      if (file_) return file_->write(bytes), true;
      for (std::string_view rest = bytes; !rest.empty();) {
        const ssize_t n = ::write(STDOUT_FILENO, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw systemError(errno, name_);
        rest.remove_prefix(static_cast<size_t>(n));
      }
      return true;
    } catch (const DosError& e) {
      error_ = "cannot write " + name_ + ": " + plainReason(e);
      return false;
    }
  }

  void commit() {
    if (!error_.empty()) throw std::runtime_error(error_);
    if (!file_) return;
    if (!numbered_ || file_->inPlace()) return guarded("cannot write", [&] { file_->commit(); });
    guarded("cannot write", [&] { file_->finishTemporary(); });
    for (int n = 1; n <= kMostNumbers; ++n) {
      const std::string candidate = numberedName(pattern_, n);
      try {
        file_->commitAsNew(candidate);
        name_ = candidate;
        return;
      } catch (const DosError& e) {
        if (e.systemError != EEXIST) throw std::runtime_error("cannot create " + candidate + ": " + plainReason(e));
      }
    }
    throw std::runtime_error("no free number left for " + pattern_);
  }

  const std::string& error() const { return error_; }

 private:
  template <class Work>
  void guarded(const char* what, Work work) {
    try {
      work();
    } catch (const DosError& e) {
      throw std::runtime_error(std::string(what) + " " + name_ + ": " + plainReason(e));
    }
  }

  std::string pattern_, name_, error_;
  std::optional<hostfs::OutputFile> file_;
  bool numbered_ = false;
};

// The stream of `in` drawn as the PDF at `target`, put in place once complete.
StreamCounts drawPdf(int in, const Options& o, const PrinterCodes& codes, const std::string& target) {
  StreamCounts counts;
  try {
    PdfOutput out(target);
    PdfWriter pdf([&](std::string_view bytes) { return out.write(bytes); }, o.draw);
    StreamInterpreter interpreter(codes, [&](const Page& p) { pdf.page(p); });
    readStream(in, o.input.value_or("-"), interpreter);
    counts = interpreter.finish();
    try {
      pdf.finish();
    } catch (const DosError&) {
      // The output's own reason says more than cairo's write error.
      if (!out.error().empty()) die(1, out.error());
      throw;
    }
    out.commit();
  } catch (const std::invalid_argument& e) {
    die(2, e.what());
  } catch (const DosError& e) {
    die(1, reasonOf(e));
  } catch (const std::runtime_error& e) {
    die(1, e.what());
  }
  return counts;
}

int run(int argc, char** argv) {
  Options o;
  if (auto done = readArguments(argc, argv, o)) return *done;
  const PrinterCodes codes = codesOf(o);

  const std::string target = o.output.value_or("-");
  // Checked before the input is opened, so nothing is read from a stream whose PDF has nowhere to
  // go.
  if (target == "-" && ::isatty(STDOUT_FILENO)) die(2, "standard output is a terminal; name the PDF with -o FILE");
  // A reader that goes away is a write error, reported as one.
  std::signal(SIGPIPE, SIG_IGN);

  // The input is opened while the arguments are evaluated, before drawPdf() creates its output; a
  // missing input file therefore leaves no temporary file behind.
  const StreamCounts counts = drawPdf(openInput(o.input.value_or("-")), o, codes, target);
  // Messages go to standard error because standard output may be carrying the PDF. Skipped and
  // clipped items do not change the exit status.
  if (counts.skipped > 0)
    std::cerr << "prnview: " << count(counts.skipped, "control code or sequence", "control codes or sequences")
              << " not understood, skipped\n";
  if (counts.clipped > 0)
    std::cerr << "prnview: " << count(counts.clipped, "character fell", "characters fell") << " outside the sheet\n";
  // The PDF is already committed here, so the pages drawn are kept although the status is 1.
  if (counts.truncated)
    die(1, "stopped after " + count(kMaxPages, "page", "pages") + "; the rest of the stream is not drawn");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const Exit& e) {
    std::cerr << "prnview: " << e.message << "\n";
    return e.code;
  } catch (const DosError& e) {
    std::cerr << "prnview: " << reasonOf(e) << "\n";
    return 1;
  }
}

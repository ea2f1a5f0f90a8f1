// prnview: a printer byte stream drawn as PDF pages, so a print job can be seen
// before the stationery is used.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "prnview/output_file.h"
#include "prnview/pdf_writer.h"
#include "prnview/stream_interpreter.h"
#include "settings/shared_settings.h"

using namespace formsmith;
using namespace formsmith::prnview;

namespace {

constexpr const char* kVersion = "prnview 1.0 (FORMSMITH print preview)";

void usage(std::ostream& out) {
  out << "Usage: prnview [OPTIONS] [FILE]\n"
         "Draws the printer byte stream in FILE (standard input when FILE is missing or\n"
         "\"-\") as a PDF, one page per printed page: 66 lines of 6 per inch, 10\n"
         "characters per inch, 17.1 in condensed print, PCL cursor moves as a laser\n"
         "printer makes them.\n\n"
         "  -o FILE, --output=FILE  write the PDF to FILE, replacing it whole (default:\n"
         "                     standard output, which must not be a terminal)\n"
         "  --gen-dat=FILE     take the Condensed Codes, Cancel Condensed Codes and Form\n"
         "                     Feed Code from FILE (default: GEN.DAT in the current\n"
         "                     directory when there is one, else 27.15, 27.18.128, 12)\n"
         "  --condensed=CODES  codes that start condensed print, as in GEN.DAT (27.15)\n"
         "  --cancel-condensed=CODES  codes that end it (27.18.128)\n"
         "  --form-feed=N      the Form Feed Code; byte 12 always ejects as well\n"
         "  --ruler            light line numbers down the margin, column numbers across\n"
         "                     the top\n"
         "  --grid             a light line at every tenth column and line\n"
         "  --help, --version\n\n"
         "Bytes and sequences it does not understand are skipped; their count is\n"
         "printed on standard error. As the printer of FORMGEN:\n"
         "  FORMSMITH_PRINTER='|prnview -o preview.pdf'\n\n"
         "Exit status: 0 the PDF was written, 1 the input or the output failed, 2 wrong\n"
         "options.\n";
}

[[noreturn]] void die(int code, const std::string& message) {
  std::cerr << "prnview: " << message << "\n";
  std::exit(code);
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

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
      into.clear();
    }
  };
  take(s.condensedCodes, "Condensed Codes", codes.condensedOn);
  take(s.cancelCondensedCodes, "Cancel Condensed Codes", codes.condensedOff);
  codes.formFeed = s.formFeedCode;
  if (s.formFeedCode < 0 || s.formFeedCode > 255)
    std::cerr << "prnview: the Form Feed Code " << s.formFeedCode << " in " << source
              << " is not a byte; byte 12 alone ejects\n";
}

std::string readInput(const std::string& path) {
  if (path.empty() || path == "-") {
    std::ostringstream ss;
    ss << std::cin.rdbuf();
    if (std::cin.bad()) die(1, "cannot read standard input");
    return ss.str();
  }
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) die(1, "cannot read " + path + ": it is a directory");
  std::ifstream in(path, std::ios::binary);
  if (!in) die(1, "cannot read " + path + ": " + std::strerror(errno));
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) die(1, "cannot read " + path);
  return bytes;
}

void writeStdout(const std::string& pdf) {
  size_t done = 0;
  while (done < pdf.size()) {
    ssize_t n = ::write(1, pdf.data() + done, pdf.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      die(1, std::string("cannot write standard output: ") + std::strerror(errno));
    }
    done += static_cast<size_t>(n);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> output, genDat, condensed, cancel, formFeed;
  std::optional<std::string> input;
  DrawOptions draw;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (optionsEnded || a == "-" || a.empty() || a[0] != '-') {
      if (input) die(2, "only one input file: " + a);
      input = a;
    } else if (a == "--") {
      optionsEnded = true;
    } else if (a == "--help" || a == "-h") {
      usage(std::cout);
      return 0;
    } else if (a == "--version") {
      std::cout << kVersion << "\n";
      return 0;
    } else if (a == "-o") {
      if (i + 1 >= argc) die(2, "-o needs a file name");
      output = argv[++i];
    } else if (startsWith(a, "-o")) {
      output = a.substr(2);
    } else if (startsWith(a, "--output=")) {
      output = a.substr(9);
    } else if (startsWith(a, "--gen-dat=")) {
      genDat = a.substr(10);
    } else if (startsWith(a, "--condensed=")) {
      condensed = a.substr(12);
    } else if (startsWith(a, "--cancel-condensed=")) {
      cancel = a.substr(19);
    } else if (startsWith(a, "--form-feed=")) {
      formFeed = a.substr(12);
    } else if (a == "--ruler") {
      draw.ruler = true;
    } else if (a == "--grid") {
      draw.grid = true;
    } else {
      die(2, "unknown option " + a + " (prnview --help lists the options)");
    }
  }
  if (output && output->empty()) die(2, "-o needs a file name");

  PrinterCodes codes;
  SharedSettings settings;
  if (genDat) {
    if (!loadSettings(*genDat, settings)) die(2, "cannot read the settings in " + *genDat);
    takeSettings(settings, *genDat, codes);
  } else if (::access(kGenDatName, F_OK) == 0) {
    if (loadSettings(kGenDatName, settings))
      takeSettings(settings, kGenDatName, codes);
    else
      std::cerr << "prnview: " << kGenDatName << " cannot be read; the default codes are used\n";
  }
  if (condensed) codes.condensedOn = codeOption("--condensed", *condensed);
  if (cancel) codes.condensedOff = codeOption("--cancel-condensed", *cancel);
  if (formFeed) {
    auto c = parseCodeText(*formFeed);
    if (!c || c->size() != 1 || formFeed->find_first_of("0123456789") == std::string::npos)
      die(2, "--form-feed: \"" + *formFeed + "\" is not a byte value 0..255");
    codes.formFeed = c->front();
  }

  bool toStdout = !output || *output == "-";
  if (toStdout && ::isatty(1)) die(2, "standard output is a terminal; name the PDF with -o FILE");

  Rendering pages = interpret(readInput(input.value_or("-")), codes);
  std::string pdf;
  try {
    pdf = renderPdf(pages, draw);
    if (toStdout)
      writeStdout(pdf);
    else
      replaceFile(*output, pdf);
  } catch (const std::exception& e) {
    die(1, e.what());
  }
  if (pages.skipped > 0)
    std::cerr << "prnview: " << pages.skipped << " control codes or sequences not understood, skipped\n";
  if (pages.clipped > 0)
    std::cerr << "prnview: " << pages.clipped << " characters fell outside the sheet\n";
  if (pages.truncated)
    std::cerr << "prnview: stopped after " << kMaxPages << " pages\n";
  return 0;
}

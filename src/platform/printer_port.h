#pragma once
// The printer on the first parallel port, as a byte sink opened once per print job.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_error.h"

namespace formsmith {

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // One job is one open and one close of the destination. Failures throw
  // DosError 25 (device fault: the destination cannot be opened or its command
  // fails), 27 (out of paper) or 24 (device timeout).
  virtual void open() = 0;
  virtual void write(std::string_view bytes) = 0;
  virtual void close() = 0;
  // Whether the open destination takes whatever it is written at once (a regular
  // file), so that holding bytes back for it delays nothing.
  virtual bool takesAtOnce() const { return false; }
  // Whether the destination only draws the job (a preview): a job to it spends
  // nothing, no control number advances and no form counts as printed.
  virtual bool isPreview() const { return false; }
  // Where jobs go, in words for the print history: "file LPT1.PRN", "device
  // /dev/usb/lp0", "command lp -d Q", "preview out/job-%n.pdf".
  virtual std::string destination() const { return ""; }
  // What the destination's command wrote while the last job was printed (its
  // standard output and error, as PRINTER.LOG got them, at most 64 KiB): empty
  // for a file or device.
  virtual std::string jobOutput() const { return ""; }
};

// The request id a spooler's command printed for the job ("request id is Q-12
// (1 file(s))" from CUPS lp gives "Q-12"); empty when it printed none.
std::string spoolerRequestId(std::string_view output);

// prnview, which draws a preview: started by exec (never through a shell) with
// these arguments and then "-o PATTERN". A program without a "/" is looked for
// on PATH.
struct PreviewProgram {
  std::string program = "prnview";
  std::vector<std::string> arguments;  // the printer codes of the settings
};
inline constexpr std::string_view kPreviewPrefix = "preview:";

// FORMSMITH_PRINTER: unset appends to LPT1.PRN in the current directory; a value
// starting with "|" is a shell command receiving each job on its standard input;
// "preview:PATTERN" draws each job as a PDF with prnview -o PATTERN (%n the
// first free number), a preview; anything else is a file or device path opened
// for appending.
//
// A command or device that stops taking bytes for longer than the printer
// time-out (FORMSMITH_PRINTER_TIMEOUT seconds, 30 when unset) fails the job with
// 24, and a command is then killed; a command that exits non-zero, or whose pipe
// breaks, fails it with 25; a full disk under a file with 27.
// Its standard output and standard error are appended to PRINTER.LOG in the
// current directory.
inline constexpr int kDefaultPrinterTimeoutMs = 30000;
inline constexpr const char* kPrinterLogName = "PRINTER.LOG";
inline constexpr size_t kPrinterLogMost = size_t{1} << 20;  // the log keeps its last 1 MiB
int printerTimeoutMs();
// A broken pipe to a printer command is a failed write (DosError 25), never a
// signal that ends the program: called once at start-up.
void ignoreBrokenPipes();
std::unique_ptr<PrinterPort> printerFromEnvironment(const PreviewProgram& preview = {});
std::unique_ptr<PrinterPort> printerTo(const std::string& destination);
std::unique_ptr<PrinterPort> printerTo(const std::string& destination, int timeoutMs,
                                       const PreviewProgram& preview = {});

// Keeps the bytes of every job (for tests).
class RecordingPrinter : public PrinterPort {
 public:
  void open() override {
    ++jobs;
    open_ = true;
  }
  void write(std::string_view bytes) override {
    if (!open_) throw DosError(dos::kDeviceFault, "printer not open");
    output.append(bytes);
  }
  void close() override { open_ = false; }
  bool takesAtOnce() const override { return true; }
  bool isPreview() const override { return preview; }
  std::string output;
  int jobs = 0;
  bool preview = false;

 private:
  bool open_ = false;
};

}  // namespace formsmith

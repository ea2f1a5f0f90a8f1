/*
 * Collects one job's bytes in a buffer and passes them to the port, which opens at the first
 * write. Text, control sequences and form feeds share that buffer, so they reach the printer in
 * the order of the calls. A print loop sets up and spaces pages by the place number, runs the
 * Pause Check for each record and ends with finish(); the destructor only closes the port and
 * drops what is still held. The free functions at the end paint the status rows, clearing them
 * before they write.
 */
#include "formgen/print/printer_control.h"

#include <algorithm>

#include "platform/window_title.h"

#include "settings/colour_roles.h"
#include "settings/printer_codes.h"

namespace formsmith {

namespace {

constexpr std::string_view kEsc = "\x1b";
constexpr std::string_view kDefaultVerticalMove = "*p-123Y";
constexpr int kDefaultMoveDots = -123;

// An error kept from start-up is raised here, before any byte of the list goes into the job.
void sendCodes(PrintJob& job, const PrinterCodeList& codes) {
  if (codes.errorNumber != 0) throw DosError(codes.errorNumber, "printer code cannot be sent");
  job.send(codes.bytes);
}

void writeStatusMessage(const Screen& screen, std::string_view message) {
  VideoMemory& v = screen.video;
  screen.normalColours();
  v.printAt(25, 2, message);
  setColours(v, colours::kPrintingMarker);
  v.print("*");
  v.padTo(33);
  screen.normalColours();
}

}  // namespace

bool laserPrinting(const SharedSettings& s) { return s.laserFlag == "Y"; }

// An offset of 10 gives n = -113 and "*p-113Y"; an offset of 130 gives "*p7Y", without a plus
// sign.
std::string laserMoveText(int laserVerticalOffset) {
  const int n = laserVerticalOffset + kDefaultMoveDots;
  if (n == 0) return std::string(kDefaultVerticalMove);
  return "*p" + std::to_string(n) + "Y";
}

int formsPerPage(int formType) { return formType == 1 ? 2 : 3; }

// added() writes as soon as kPiece bytes are held, so with this capacity an item of up to 4096
// bytes fits without growing the buffer.
PrintJob::PrintJob(Printer& printer) : printer_(printer) { grow(kPiece + 4096); }

PrintJob::~PrintJob() {
  if (titleShown_)
    printer_.screen.console.setTitle(dataDriveTitle("FORMGEN", printer_.settings().dataDriveLetter(), printer_.drives));
  if (!opened_) return;
  try {
    printer_.port.close();
  } catch (...) {
    // Already unwinding from the job's own failure, or abandoning it.
  }
}

// At least doubles, and goes further when one item needs more. The constructor's call finds no old
// buffer, hence the test before the copy.
void PrintJob::grow(size_t n) {
  const size_t capacity = std::max(2 * capacity_, held_ + n);
  auto bigger = std::make_unique_for_overwrite<char[]>(capacity);
  if (held_ != 0) std::memcpy(bigger.get(), buffer_.get(), held_);
  buffer_ = std::move(bigger);
  capacity_ = capacity;
}

// A job that lays out nothing never opens the port. Whether the port takes bytes at once is asked
// only after the opening.
void PrintJob::write() {
  if (held_ == 0) return;
  if (!opened_) {
    printer_.port.open();
    opened_ = true;
    takesAtOnce_ = printer_.port.takesAtOnce();
  }
  const size_t n = held_;
  held_ = 0;  // the bytes are the printer's now, taken or failed
  printer_.port.write(std::string_view(buffer_.get(), n));
}

// Until the port is open its kind is unknown, so the first call with bytes held writes them,
// however few.
void PrintJob::handOver() {
  if (!opened_ || !takesAtOnce_ || held_ >= kPiece) write();
}

// The write comes first because it may be what opens the port. The flag is cleared before the
// close, so that a close that throws is not repeated by the destructor.
void PrintJob::finish() {
  write();
  if (!opened_) return;
  opened_ = false;
  printer_.port.close();
}

void PrintJob::send(std::string_view bytes) {
  if (bytes.empty()) return;
  std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
  added(bytes.size());
}

void PrintJob::emptyLines(int count) {
  for (int i = 0; i < count; ++i) endLine();
}

// The width is set before the codes go out. The closing line end also brings the print position
// back to column 1, which send() leaves alone.
void PrintJob::condensedOn() {
  lineWidth_ = 132;
  sendCodes(*this, printer_.condensedCodes);
  laserRowOne();
  endLine();
}

void PrintJob::condensedOff() {
  lineWidth_ = 80;
  sendCodes(*this, printer_.cancelCondensedCodes);
  endLine();
}

void PrintJob::formFeed() {
  send(std::string_view(&kFormFeed, 1));
  position_ = 1;
}

void PrintJob::ejectWithFormFeedCode() {
  const int code = printer_.settings().formFeedCode;
  // Tested before the cast, which would turn 256 into 0.
  if (code < 0 || code > 255) throw DosError(kPrinterCodeOutOfRange, "form feed code outside 0..255");
  sendByte(static_cast<uint8_t>(code));
  position_ = 1;
}

void PrintJob::laserPageSetup() {
  if (!laserPrinting(printer_.settings())) return;
  send(kEsc);
  send("&l66P");
  send(kEsc);
  send("&l62F");
}

void PrintJob::laserRowOne() {
  if (!laserPrinting(printer_.settings())) return;
  send(kEsc);
  send("&a1R");
}

void PrintJob::pageTopSetup(int formType) {
  if (!laserPrinting(printer_.settings())) {
    emptyLines(printer_.settings().verticalOffset);
    return;
  }
  if (formType == 1 || formType == 2) {
    laserRowOne();
  } else {
    send(kEsc);
    send("&a3R");
  }
  send(kEsc);
  send(laserMoveText(printer_.settings().laserVerticalOffset));
}

// W-2 pages begin at places 0, 2, 4 and the others at 0, 3, 6; in One-Per-Page Mode each form
// begins a page.
void PrintJob::pageTopCheck(int formType, int place) {
  if (printer_.job.condensedW2Choice != 0 || place % formsPerPage(formType) == 0) pageTopSetup(formType);
}

void PrintJob::afterFormSpacing(int formType, int place) {
  // One-Per-Page Mode, or the last form of a page.
  const bool eject = printer_.job.condensedW2Choice != 0 || (place + 1) % formsPerPage(formType) == 0;
  if (eject) {
    formFeed();
  } else {
    emptyLines(formType == 1 ? 9 : 5);
  }
  // Stays true only while a page is partly filled; endOfRunEject() reads it to decide on the last
  // laser eject.
  printer_.job.pageStartedFlag = !eject;
}

void PrintJob::endOfRunEject() {
  if (laserPrinting(printer_.settings()) && printer_.job.pageStartedFlag) formFeed();
}

// The Abort Flag is not cleared here, so once Esc has set it the later calls return true as well.
bool PrintJob::pauseCheck() {
  handOver();
  const auto key = printer_.screen.console.pollKey(0);
  if (!key) return printer_.job.abortFlag;
  if (*key == keys::kEsc) {
    printer_.job.abortFlag = true;
    return true;
  }
  // Colour 23 on the Background Color.
  setColours(printer_.screen.video, colours::blinkingOnBackground(7, printer_.settings()));
  printer_.screen.video.printAt(23, 2, " PAUSING ");
  printer_.screen.console.present();
  printer_.screen.console.beep();
  // Paused means every form so far is at the printer.
  write();
  // Other keys are dropped while paused, Esc included; to abort, the operator presses Enter and
  // then Esc.
  while (printer_.screen.console.waitKey() != keys::kEnter) {}
  clearStatusRows(printer_.screen, StatusRows::kPauseArea);
  return printer_.job.abortFlag;
}

void PrintJob::showProgress(std::string_view what, int done, int total) {
  if (titleDue()) setProgressTitle(std::string(what) + " " + std::to_string(done) + " of " + std::to_string(total));
}

void PrintJob::showProgress(std::string_view what) {
  if (titleDue()) setProgressTitle(std::string(what));
}

bool PrintJob::titleDue() const {
  // A few times a second: a title is a write to the terminal, and a run prints
  // thousands of forms a second to a file.
  return !titleShown_ || std::chrono::steady_clock::now() - titleAt_ >= std::chrono::milliseconds(250);
}

void PrintJob::setProgressTitle(const std::string& what) {
  titleAt_ = std::chrono::steady_clock::now();
  titleShown_ = true;
  printer_.screen.console.setTitle("FORMGEN - printing " + what);
}

// Leaves the reverse colours set, so a caller that writes next must choose its own. From column 2,
// 49 blanks reach column 50 and 79 reach column 80.
void clearStatusRows(const Screen& screen, StatusRows rows) {
  VideoMemory& v = screen.video;
  screen.reverseColours();
  switch (rows) {
    case StatusRows::k23To25:
      for (int r = 23; r <= 25; ++r) v.printAt(r, 2, std::string(49, ' '));
      break;
    case StatusRows::k24To25:
      for (int r = 24; r <= 25; ++r) v.printAt(r, 2, std::string(79, ' '));
      break;
    case StatusRows::k25: v.printAt(25, 2, std::string(49, ' ')); break;
    case StatusRows::kPauseArea: v.printAt(23, 2, std::string(19, ' ')); break;
  }
}

void showPrinting(const Screen& screen) {
  clearStatusRows(screen, StatusRows::kPauseArea);
  clearStatusRows(screen, StatusRows::k25);
  writeStatusMessage(screen, " PRINTING ");
}

void showPrintingForLabels(const Screen& screen) {
  showPrinting(screen);
  screen.video.padTo(80);
  screen.video.print(" ");
}

void showProcessingForm(const Screen& screen) {
  clearStatusRows(screen, StatusRows::k25);
  writeStatusMessage(screen, " PROCESSING FORM ");
}

}  // namespace formsmith

#include "formgen/print/printer_control.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "settings/printer_codes.h"

namespace formsmith {

namespace {

constexpr std::string_view kEsc = "\x1b";
constexpr std::string_view kDefaultVerticalMove = "*p-123Y";
constexpr int kDefaultMoveDots = -123;

void sendCodes(PrintJob& job, const PrinterCodeList& codes) {
  if (codes.errorNumber != 0) throw DosError(codes.errorNumber, "printer code cannot be sent");
  job.send(codes.bytes);
}

void writeStatusMessage(Formgen& g, std::string_view message) {
  VideoMemory& v = g.video;
  g.normalColours();
  v.printAt(25, 2, message);
  v.setColours(23, 1);
  v.print("*");
  v.padTo(33);
  g.normalColours();
}

}  // namespace

bool laserPrinting(const SharedSettings& s) { return s.laserFlag == "Y"; }

std::string laserMoveText(int laserVerticalOffset) {
  const int n = laserVerticalOffset + kDefaultMoveDots;
  if (n == 0) return std::string(kDefaultVerticalMove);
  return "*p" + std::to_string(n) + "Y";
}

int formsPerPage(int formType) { return formType == 1 ? 2 : 3; }

PrintJob::PrintJob(Formgen& g) : g_(g), buffer_(std::make_unique_for_overwrite<char[]>(kRoom)) {}

PrintJob::~PrintJob() {
  feeder_.reset();  // the write in flight ends before the port closes
  if (!opened_) return;
  try {
    g_.printer.close();
  } catch (...) {
    // Already unwinding from the job's own failure, or abandoning it.
  }
}

void PrintJob::flush() {
  if (held_ == 0) return;
  if (!opened_) {
    g_.printer.open();
    opened_ = true;
  }
  if (!feeder_) {
    feeder_ = std::make_unique<BackgroundWorker>();
    spare_ = std::make_unique_for_overwrite<char[]>(kRoom);
  }
  // A printer that has taken the last piece before the next is ready keeps up
  // with the job, and gets pieces twice as long; one still taking it (slower than
  // the layout, as a real printer is) keeps them short, so that little stands
  // between the operator's Esc and the end of what the printer has been sent.
  const bool keepingUp = !feeder_->busy();
  // The bytes stay as they are until the next handing over waits for them.
  feeder_->start([&printer = g_.printer, bytes = std::string_view(buffer_.get(), held_)] { printer.write(bytes); });
  std::swap(buffer_, spare_);
  held_ = 0;
  flushAt_ = keepingUp ? std::min(2 * flushAt_, kMostFlush) : kFirstFlush;
}

void PrintJob::sendAll() {
  if (feeder_) {
    flush();
    feeder_->wait();
    return;
  }
  // A job that fits one buffer is written here, without a second thread.
  if (held_ == 0) return;
  if (!opened_) {
    g_.printer.open();
    opened_ = true;
  }
  const size_t n = std::exchange(held_, 0);
  g_.printer.write(std::string_view(buffer_.get(), n));
}

template <class Fill>
void PrintJob::hold(size_t n, Fill fill) {
  while (n > 0) {
    if (held_ == kRoom) flush();
    const size_t k = std::min(n, kRoom - held_);
    fill(buffer_.get() + held_, k);
    held_ += k;
    n -= k;
  }
  if (held_ >= flushAt_) flush();
}

void PrintJob::finish() {
  sendAll();
  feeder_.reset();
  if (!opened_) return;
  opened_ = false;
  g_.printer.close();
}

void PrintJob::send(std::string_view bytes) {
  hold(bytes.size(), [&bytes](char* to, size_t k) {
    if (k != 0) std::memcpy(to, bytes.data(), k);
    bytes.remove_prefix(k);
  });
}

void PrintJob::print(std::string_view item) {
  send(item);
  position_ += static_cast<int>(item.size());
}

void PrintJob::printAtInPieces(int column, std::string_view item) {
  if (position_ < column) hold(static_cast<size_t>(column - position_), [](char* to, size_t k) { std::memset(to, ' ', k); });
  position_ = column;
  print(item);
}

void PrintJob::emptyLines(int count) {
  for (int i = 0; i < count; ++i) endLine();
}

void PrintJob::condensedOn() {
  lineWidth_ = 132;
  sendCodes(*this, g_.condensedCodes);
  laserRowOne();
  endLine();
}

void PrintJob::condensedOff() {
  lineWidth_ = 80;
  sendCodes(*this, g_.cancelCondensedCodes);
  endLine();
}

void PrintJob::formFeed() {
  send(std::string_view(&kFormFeed, 1));
  position_ = 1;
}

void PrintJob::ejectWithFormFeedCode() {
  const int code = g_.settings.formFeedCode;
  if (code < 0 || code > 255) throw DosError(kPrinterCodeOutOfRange, "form feed code outside 0..255");
  sendByte(static_cast<uint8_t>(code));
  position_ = 1;
}

void PrintJob::laserPageSetup() {
  if (!laserPrinting(g_.settings)) return;
  send(kEsc);
  send("&l66P");
  send(kEsc);
  send("&l62F");
}

void PrintJob::laserRowOne() {
  if (!laserPrinting(g_.settings)) return;
  send(kEsc);
  send("&a1R");
}

void PrintJob::pageTopSetup(int formType) {
  if (!laserPrinting(g_.settings)) {
    emptyLines(g_.settings.verticalOffset);
    return;
  }
  if (formType == 1 || formType == 2) {
    laserRowOne();
  } else {
    send(kEsc);
    send("&a3R");
  }
  send(kEsc);
  send(laserMoveText(g_.settings.laserVerticalOffset));
}

void PrintJob::pageTopCheck(int formType, int place) {
  if (g_.printJob.condensedW2Choice != 0 || place % formsPerPage(formType) == 0) pageTopSetup(formType);
}

void PrintJob::afterFormSpacing(int formType, int place) {
  // One-Per-Page Mode, or the last form of a page.
  const bool eject = g_.printJob.condensedW2Choice != 0 || (place + 1) % formsPerPage(formType) == 0;
  if (eject) {
    formFeed();
  } else {
    emptyLines(formType == 1 ? 9 : 5);
  }
  g_.printJob.pageStartedFlag = !eject;
}

void PrintJob::endOfRunEject() {
  if (laserPrinting(g_.settings) && g_.printJob.pageStartedFlag) formFeed();
}

bool PrintJob::pauseCheck() {
  const auto key = g_.console.pollKey(0);
  if (!key) return g_.printJob.abortFlag;
  if (*key == keys::kEsc) {
    g_.printJob.abortFlag = true;
    return true;
  }
  g_.video.setColours(23, g_.settings.backgroundColor);
  g_.video.printAt(23, 2, " PAUSING ");
  g_.console.present();
  g_.console.beep();
  // The operator sees the pause at once; the printer then takes what it has been
  // handed, so that paused means every form so far is at the printer.
  sendAll();
  while (g_.console.waitKey() != keys::kEnter) {
  }
  clearStatusRows(g_, StatusRows::kPauseArea);
  return g_.printJob.abortFlag;
}

void clearStatusRows(Formgen& g, StatusRows rows) {
  VideoMemory& v = g.video;
  g.reverseColours();
  switch (rows) {
    case StatusRows::k23To25:
      for (int r = 23; r <= 25; ++r) v.printAt(r, 2, std::string(49, ' '));
      break;
    case StatusRows::k24To25:
      for (int r = 24; r <= 25; ++r) v.printAt(r, 2, std::string(79, ' '));
      break;
    case StatusRows::k25:
      v.printAt(25, 2, std::string(49, ' '));
      break;
    case StatusRows::kPauseArea:
      v.printAt(23, 2, std::string(19, ' '));
      break;
  }
}

void showPrinting(Formgen& g) {
  clearStatusRows(g, StatusRows::kPauseArea);
  clearStatusRows(g, StatusRows::k25);
  writeStatusMessage(g, " PRINTING ");
}

void showPrintingForLabels(Formgen& g) {
  showPrinting(g);
  g.video.padTo(80);
  g.video.print(" ");
}

void showProcessingForm(Formgen& g) {
  clearStatusRows(g, StatusRows::k25);
  writeStatusMessage(g, " PROCESSING FORM ");
}

std::optional<char> waitForChoice(Console& console, std::string_view choices) {
  for (;;) {
    const keys::KeyText key = console.waitKey();
    if (key == keys::kEsc) return std::nullopt;
    if (key.size() == 1 && choices.find(key[0]) != std::string_view::npos) return key[0];
  }
}

}  // namespace formsmith

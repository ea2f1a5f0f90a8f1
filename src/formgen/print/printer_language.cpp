/*
 * Supplies the control bytes that differ between a dot matrix printer and a PCL one. The factory
 * at the end picks one of two classes by the Laser Flag, and a shared base sends the condensed
 * codes parsed beforehand. Everything is appended straight to the buffer, so the caller has to
 * correct its own print position afterwards.
 */
#include "formgen/print/printer_language.h"

#include "settings/printer_bytes.h"

namespace formsmith {

namespace {

using namespace printer_bytes;

constexpr int kDefaultMoveDots = -123;

// The error is raised before anything is appended, so no part of an unusable list is sent.
void sendCodes(PrintBuffer& out, const PrinterCodeList& codes) {
  if (codes.errorNumber != 0) throw DosError(codes.errorNumber, "printer code cannot be sent");
  out.append(codes.bytes);
}

void pcl(PrintBuffer& out, const PclCommand& command, std::string_view value) {
  out.append(std::string_view(&kEsc, 1));
  out.append(command.text(value));
}

// What both languages share: the condensed codes of the printer.
class Language : public PrinterLanguage {
 public:
  // Keeps a reference, so the Printer must outlive the language object.
  explicit Language(const Printer& printer) : printer_(printer) {}
  void condensedOn(PrintBuffer& out) const override { sendCodes(out, printer_.condensedCodes); }
  void condensedOff(PrintBuffer& out) const override { sendCodes(out, printer_.cancelCondensedCodes); }

 protected:
  const SharedSettings& settings() const { return printer_.settings(); }

 private:
  const Printer& printer_;
};

class DotMatrix final : public Language {
 public:
  using Language::Language;
  void pageSetup(PrintBuffer&) const override {}
  // Moves down by plain line ends; an offset of 0 or less sends nothing.
  void pageTop(PrintBuffer& out, int) const override {
    for (int i = 0; i < settings().verticalOffset; ++i) out.append(kLineEnd);
  }
  bool ejectsPartPage() const override { return false; }
};

class Pcl final : public Language {
 public:
  using Language::Language;
  void pageSetup(PrintBuffer& out) const override {
    pcl(out, kPageLength, "66");
    pcl(out, kTextLength, "62");
  }
  void pageTop(PrintBuffer& out, int formType) const override {
    pcl(out, kCursorRow, formType == 1 || formType == 2 ? "1" : "3");
    // laserMoveText returns the command without its escape byte, so that goes first.
    out.append(std::string_view(&kEsc, 1));
    out.append(laserMoveText(settings().laserVerticalOffset));
  }
  // The cursor command follows the printer's own codes; condensedOff has no such step and uses the
  // base version.
  void condensedOn(PrintBuffer& out) const override {
    Language::condensedOn(out);
    pcl(out, kCursorRow, "1");
  }
  bool ejectsPartPage() const override { return true; }
};

}  // namespace

// Only an exact capital "Y" selects PCL; any other text, "y" included, means dot matrix.
bool laserPrinting(const SharedSettings& s) { return s.laserFlag == "Y"; }

std::unique_ptr<PrinterLanguage> printerLanguage(const Printer& printer) {
  if (laserPrinting(printer.settings())) return std::make_unique<Pcl>(printer);
  return std::make_unique<DotMatrix>(printer);
}

// The offset is added to the default move: 0 gives -123 and 23 gives -100. A sum of 0 is replaced
// by the default, so 123 gives -123 again, while 124 gives 1.
std::string laserMoveText(int laserVerticalOffset) {
  const int n = laserVerticalOffset + kDefaultMoveDots;
  return kVerticalDots.text(std::to_string(n == 0 ? kDefaultMoveDots : n));
}

}  // namespace formsmith

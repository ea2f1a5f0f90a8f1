#pragma once
// The two printer languages a job speaks, one interface: dot-matrix text, or PCL
// when the Laser Flag is "Y". Each places the forms on the stationery in its own
// way; the text between is the same bytes in both.
#include <memory>
#include <string>

#include "formgen/print/print_buffer.h"
#include "formgen/state/session.h"

namespace formsmith {

class PrinterLanguage {
 public:
  virtual ~PrinterLanguage() = default;

  // Before a job's first form: PCL page length and text length.
  virtual void pageSetup(PrintBuffer& out) const = 0;
  // Before the first form of a page: dot-matrix the Vertical Offset in empty
  // lines; PCL the cursor row (1 for Form Types 1 and 2, 3 for the others) and
  // the move of the Laser Vertical Offset.
  virtual void pageTop(PrintBuffer& out, int formType) const = 0;
  // The Condensed or Cancel Condensed codes of the settings; after the first,
  // PCL puts the cursor on row 1.
  virtual void condensedOn(PrintBuffer& out) const = 0;
  virtual void condensedOff(PrintBuffer& out) const = 0;
  // Whether a page a Form Run leaves partly printed is ejected at its end (a
  // laser printer would hold it; continuous paper just stops).
  virtual bool ejectsPartPage() const = 0;
};

// Laser Flag "Y": PCL; anything else: dot-matrix text.
bool laserPrinting(const SharedSettings& s);
// The language of the Laser Flag, with the printer's codes and offsets.
std::unique_ptr<PrinterLanguage> printerLanguage(const Printer& printer);

// The move text of the laser Page Top Set-up (without its ESC): "*p-123Y" for
// n = offset - 123 = 0, "*p<n>Y" with the minus sign for n < 0, "*p<n>Y" digits only
// for n > 0.
std::string laserMoveText(int laserVerticalOffset);

}  // namespace formsmith

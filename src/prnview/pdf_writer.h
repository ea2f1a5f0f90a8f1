#pragma once
// Pages drawn as a PDF with cairo, one PDF page per sheet, written out as they
// come so that a long job is never held whole.
#include <functional>
#include <string>
#include <string_view>

#include "prnview/stream_interpreter.h"

struct _cairo_surface;
struct _cairo;

namespace formsmith::prnview {

struct DrawOptions {
  bool ruler = false;  // line numbers down the margin, column numbers in a strip above the sheet
  bool grid = false;   // a light line at every tenth column and line
};

// The strip above the sheet that holds the column numbers of the ruler, in points.
inline constexpr double kRulerStrip = kLineHeight;

class PdfWriter {
 public:
  // Takes the PDF's bytes in order; false stops the writing with an error.
  using Output = std::function<bool(std::string_view bytes)>;

  PdfWriter(Output output, const DrawOptions& options);
  ~PdfWriter();
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  void page(const Page& p);
  // Ends the file; throws DosError kDeviceIoError, with cairo's reason, when
  // cairo or the output failed.
  void finish();

 private:
  Output output_;
  DrawOptions options_;
  _cairo_surface* surface_ = nullptr;
  _cairo* cr_ = nullptr;
};

// The whole PDF file of a rendering; throws DosError when cairo fails.
std::string renderPdf(const Rendering& r, const DrawOptions& options);

}  // namespace formsmith::prnview

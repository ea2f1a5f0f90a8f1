#pragma once
// The pages of a byte stream drawn as a PDF with cairo, one PDF page per sheet.
#include <string>

#include "prnview/stream_interpreter.h"

namespace formsmith::prnview {

struct DrawOptions {
  bool ruler = false;  // line numbers down the margin, column numbers across the top
  bool grid = false;   // a light line at every tenth column and line
};

// The whole PDF file; throws std::runtime_error when cairo fails.
std::string renderPdf(const Rendering& r, const DrawOptions& options);

}  // namespace formsmith::prnview

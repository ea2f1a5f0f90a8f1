#pragma once
// Recipient statements drawn with cairo into a PDF of US-letter sheets, as
// vector text and lines. Each sheet is written out when it is full, so a run of
// any length holds one sheet at a time.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "formgen/statements/statement_layout.h"
#include "formgen/statements/statement_values.h"

namespace formsmith {

// A sheet drawn from what is placed on it, for what is not a form's statement
// (the statements of correction and their totals): texts in UTF-8, grey bands,
// framed boxes and the dashed lines to cut it apart.
struct FreeSheet {
  std::vector<PlacedText> texts;
  std::vector<Rect> bands, frames;
  std::vector<double> cuts;  // heights of cut lines across the sheet
};

class StatementPdf {
 public:
  // Gets the PDF's bytes as they are written. When it throws, the drawing stops
  // and the exception comes out of the call that was drawing.
  using Sink = std::function<void(std::string_view bytes)>;
  explicit StatementPdf(Sink sink);
  ~StatementPdf();
  StatementPdf(const StatementPdf&) = delete;
  StatementPdf& operator=(const StatementPdf&) = delete;

  // The next recipient's statements start on a fresh sheet.
  void breakSheet();
  // Every copy of a recipient's statement of a Form Type. The copies of one
  // recipient share a sheet, and no statement is ever split across two.
  void add(int formType, const StatementRecords& records);
  // The same with a mark such as "CORRECTED" at the right of each copy's legend.
  void add(int formType, const StatementRecords& records, std::string_view mark);
  // A sheet of its own.
  void addSheet(const FreeSheet& sheet);
  // The width of a UTF-8 text in a face, in points, as drawn.
  double textWidth(Face face, std::string_view utf8) const;
  // Ends the last sheet and the file. std::runtime_error when cairo failed.
  void finish();

  int sheets() const;
  int statements() const;

  // The layout every statement of a form is drawn with, measured in the fonts
  // the statements use.
  static StatementLayout layoutOf(int formType);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace formsmith

#pragma once
// The check's results written out: as text that reads well in a terminal and in
// a mail, or as CSV for a spreadsheet, written the way the export writes CSV.
#include <ostream>
#include <string>

#include "formgen/check/disk_check.h"

namespace formsmith {

// A report's text, handed to its stream in large pieces: a stream takes each in
// one call instead of one a word. What is still held goes out with flush() or
// at the end.
class ReportText {
 public:
  explicit ReportText(std::ostream& out) : out_(out) {}
  ~ReportText() { flush(); }
  ReportText(const ReportText&) = delete;
  ReportText& operator=(const ReportText&) = delete;
  // Where a line is written; pass() after each.
  std::string& text() { return text_; }
  void pass() {
    if (text_.size() >= kPiece) flush();
  }
  void flush();

 private:
  static constexpr size_t kPiece = size_t{1} << 16;
  std::ostream& out_;
  std::string text_;
};

class TextReport : public CheckReport {
 public:
  explicit TextReport(std::ostream& out) : out_(out) {}
  void group(const EmployerId& who) override;
  void finding(const Finding& f) override;
  void totals(const TransmittalTotals& t) override;
  // Closes the last group and sums up.
  void end(const CheckSummary& s);

 private:
  void closeGroup();
  ReportText out_;
  bool open_ = false, employer_ = false;
  int findings_ = 0, totals_ = 0;
};

// One row a finding, and one row a total of a transmittal (severity "total"),
// under the header severity, employer, recipient, form, field, value, finding.
class CsvReport : public CheckReport {
 public:
  explicit CsvReport(std::ostream& out);
  void group(const EmployerId& who) override;
  void finding(const Finding& f) override;
  void totals(const TransmittalTotals& t) override;

 private:
  ReportText out_;
  std::string employer_;
};

}  // namespace formsmith

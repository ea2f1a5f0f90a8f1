/*
 * Writes what checkDisk passes on, either as indented text or as CSV rows. Calls come as a group,
 * then its findings, then its totals, and both reports remember the group because a finding does
 * not name its employer. TextReport also counts findings and totals, which tells it when to write
 * "no findings", and needs end() to close the last group; CsvReport has finished once its last row
 * is out.
 */
#include "formgen/check/check_report.h"

#include <cstdio>

#include "formgen/exchange/csv.h"

namespace formsmith {

namespace {

std::string counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

const char* severityWord(Severity s) { return s == Severity::kError ? "error" : "warning"; }

std::string orNone(const std::string& s, const char* none) { return s.empty() ? none : s; }

// "W-3 for the W-2" or "1096 for the 1099-INT".
std::string transmittalName(int formType) {
  return std::string(formType <= 2 ? "W-3" : "1096") + " for the " + formLabel(formType);
}

}  // namespace

void TextReport::closeGroup() {
  if (!open_) return;
  // With totals present, totals() has already written this line ahead of the first of them, so it
  // appears once a group.
  if (findings_ == 0 && totals_ == 0) out_ << "  no findings\n";
  if (employer_ && totals_ == 0) out_ << "  no forms for a W-3 or a 1096\n";
  out_ << "\n";
  open_ = false;
}

void TextReport::group(const EmployerId& who) {
  closeGroup();
  open_ = true;
  // Number 0 stands for the data disk itself, which gets neither the "employer record" prefix nor
  // the line about missing forms.
  employer_ = who.number > 0;
  findings_ = totals_ = 0;
  if (!employer_) {
    out_ << "Data disk:\n";
    return;
  }
  out_ << "Employer " << who.number << ": " << orNone(who.name, "(no name)") << ", federal ID "
       << orNone(who.federalId, "(none)") << "\n";
}

void TextReport::finding(const Finding& f) {
  ++findings_;
  // Two spaces, the word padded to nine and the closing zero take 12 of the 16 bytes.
  char severity[16];
  std::snprintf(severity, sizeof severity, "  %-9s", severityWord(f.severity));
  out_ << severity;
  if (f.recipient > 0)
    out_ << "recipient " << f.recipient << ", " << orNone(f.recipientName, "(no name)") << ", " << formLabel(f.formType)
         << ": ";
  else if (employer_)
    out_ << "employer record: ";
  out_ << f.what << "\n";
}

void TextReport::totals(const TransmittalTotals& t) {
  // Tested before totals_ goes up: with no findings and two totals, the line comes before the
  // first and not again before the second.
  if (findings_ == 0 && totals_ == 0) out_ << "  no findings\n";
  ++totals_;
  out_ << "  " << transmittalName(t.formType) << ": " << counted(t.statements, "statement", "statements") << "\n";
  for (const TransmittalTotals::Box& b : t.boxes) {
    char line[96];
    // The precision limits the read to the label's own length, so it need not end in a zero byte.
    // Labels fill 34 columns and amounts are set right in 14, which lines up the cents.
    std::snprintf(line, sizeof line, "    %-34.*s%14s\n", static_cast<int>(b.label.size()), b.label.data(),
                  dollars(b.cents).c_str());
    out_ << line;
  }
}

void TextReport::end(const CheckSummary& s) {
  closeGroup();
  out_ << "Checked " << counted(s.employers, "employer", "employers") << " and "
       << counted(s.recipients, "recipient", "recipients") << ": " << counted(s.errors, "error", "errors") << ", "
       << counted(s.warnings, "warning", "warnings") << ".\n";
}

CsvReport::CsvReport(std::ostream& out) : out_(out) {
  out_ << csv::line({"severity", "employer", "recipient", "form", "field", "value", "finding"});
}

void CsvReport::group(const EmployerId& who) {
  // Cleared first, so rows about the data disk have an empty employer column. Otherwise it reads
  // like "3 NAME (12-3456789)", without the brackets when there is no federal ID.
  employer_.clear();
  if (who.number == 0) return;
  employer_ = std::to_string(who.number) + " " + who.name;
  if (!who.federalId.empty()) employer_ += " (" + who.federalId + ")";
}

void CsvReport::finding(const Finding& f) {
  const std::string recipient = f.recipient > 0 ? std::to_string(f.recipient) + " " + f.recipientName : "";
  const std::string form = f.recipient > 0 ? formLabel(f.formType) : "";
  out_ << csv::line({severityWord(f.severity), employer_, recipient, form, std::string(f.field), f.value, f.what});
}

void CsvReport::totals(const TransmittalTotals& t) {
  const std::string on = " on the " + transmittalName(t.formType);
  const std::string form = formLabel(t.formType);
  out_ << csv::line({"total", employer_, "", form, "statements", std::to_string(t.statements), "statements" + on});
  for (const TransmittalTotals::Box& b : t.boxes)
    out_ << csv::line(
        {"total", employer_, "", form, std::string(b.field), dollars(b.cents), std::string(b.label) + on});
}

}  // namespace formsmith

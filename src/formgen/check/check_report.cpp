/*
 * Turns the calls of a running check into text or CSV. A caller opens a group for the data disk or
 * an employer, then passes its findings, then its transmittal totals; both reports remember the
 * current group, so that order matters. Lines collect in a ReportText, which hands them to the
 * stream in large pieces. The text report also has to be ended by its caller, while the CSV report
 * is complete once it is destroyed.
 */
#include "formgen/check/check_report.h"

#include <cstdio>

#include "formgen/exchange/csv.h"

namespace formsmith {

namespace {

std::string counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string_view severityWord(Severity s) { return s == Severity::kError ? "error" : "warning"; }

std::string_view orNone(const std::string& s, std::string_view none) { return s.empty() ? none : s; }

// "W-3 for the W-2" or "1096 for the 1099-INT".
std::string transmittalName(int formType) {
  return std::string(formType <= 2 ? "W-3" : "1096") + " for the " + formLabel(formType);
}

}  // namespace

void ReportText::flush() {
  out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
  text_.clear();
}

// Writes "no findings" here just for a group without totals; totals() has already written it
// otherwise. The second line is for employers alone, since the data disk's own group has no
// transmittals.
void TextReport::closeGroup() {
  if (!open_) return;
  std::string& out = out_.text();
  if (findings_ == 0 && totals_ == 0) out += "  no findings\n";
  if (employer_ && totals_ == 0) out += "  no forms for a W-3 or a 1096\n";
  out += "\n";
  open_ = false;
}

void TextReport::group(const EmployerId& who) {
  closeGroup();
  open_ = true;
  // Number 0 stands for the data disk itself, which has no name or federal ID to show.
  employer_ = who.number > 0;
  findings_ = totals_ = 0;
  std::string& out = out_.text();
  if (!employer_) {
    out += "Data disk:\n";
    return;
  }
  out.append("Employer ").append(std::to_string(who.number)).append(": ").append(orNone(who.name, "(no name)"));
  out.append(", federal ID ").append(orNone(who.federalId, "(none)")).append("\n");
  out_.pass();
}

void TextReport::finding(const Finding& f) {
  ++findings_;
  std::string& out = out_.text();
  // The severity in a column nine wide.
  const std::string_view severity = severityWord(f.severity);
  // "error" gets four spaces and "warning" two. A severity word longer than nine letters would
  // make this unsigned difference wrap to a huge count.
  out.append("  ").append(severity).append(9 - severity.size(), ' ');
  if (f.recipient > 0)
    out.append("recipient ")
        .append(std::to_string(f.recipient))
        .append(", ")
        .append(orNone(f.recipientName, "(no name)"))
        .append(", ")
        .append(formLabel(f.formType))
        .append(": ");
  else if (employer_)
    out += "employer record: ";
  out.append(f.what).append("\n");
  out_.pass();
}

void TextReport::totals(const TransmittalTotals& t) {
  std::string& out = out_.text();
  // Findings come before totals, so at the first transmittal it is known whether the employer had
  // none.
  if (findings_ == 0 && totals_ == 0) out += "  no findings\n";
  ++totals_;
  out.append("  ").append(transmittalName(t.formType)).append(": ");
  out.append(counted(t.statements, "statement", "statements")).append("\n");
  for (const TransmittalTotals::Box& b : t.boxes) {
    char line[96];
    // The label is passed with its length, so it need not end in a zero byte. One longer than 34
    // characters pushes the amount to the right.
    std::snprintf(line, sizeof line, "    %-34.*s%14s\n", static_cast<int>(b.label.size()), b.label.data(),
                  dollars(b.cents).c_str());
    out += line;
  }
  out_.pass();
}

void TextReport::end(const CheckSummary& s) {
  closeGroup();
  std::string& out = out_.text();
  out.append("Checked ").append(counted(s.employers, "employer", "employers")).append(" and ");
  out.append(counted(s.recipients, "recipient", "recipients")).append(": ");
  out.append(counted(s.errors, "error", "errors")).append(", ");
  out.append(counted(s.warnings, "warning", "warnings")).append(".\n");
  out_.flush();
}

// The header is written at once, so a check that finds nothing still gives a CSV with its column
// names.
CsvReport::CsvReport(std::ostream& out) : out_(out) {
  csv::appendFields(out_.text(), {"severity", "employer", "recipient", "form", "field", "value", "finding"});
}

void CsvReport::group(const EmployerId& who) {
  employer_.clear();
  // Rows about the data disk itself keep an empty employer column.
  if (who.number == 0) return;
  employer_ = std::to_string(who.number) + " " + who.name;
  if (!who.federalId.empty()) employer_ += " (" + who.federalId + ")";
}

void CsvReport::finding(const Finding& f) {
  const std::string recipient = f.recipient > 0 ? std::to_string(f.recipient) + " " + f.recipientName : "";
  const std::string form = f.recipient > 0 ? formLabel(f.formType) : "";
  csv::appendFields(out_.text(), {severityWord(f.severity), employer_, recipient, form, f.field, f.value, f.what});
  out_.pass();
}

void CsvReport::totals(const TransmittalTotals& t) {
  const std::string on = " on the " + transmittalName(t.formType);
  const std::string form = formLabel(t.formType);
  // The count of statements takes a row of its own, ahead of one row for each box.
  csv::appendFields(out_.text(),
                    {"total", employer_, "", form, "statements", std::to_string(t.statements), "statements" + on});
  for (const TransmittalTotals::Box& b : t.boxes)
    csv::appendFields(out_.text(),
                      {"total", employer_, "", form, b.field, dollars(b.cents), std::string(b.label) + on});
  out_.pass();
}

}  // namespace formsmith

// A FormPlan prints every form byte for byte as printForm does: random records
// of every Form Type, through both, under a table of Horizontal Offsets.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "formgen/print/form_printing.h"
#include "support/print_fixture.h"

namespace formsmith::testing {
namespace {

using Rng = std::mt19937;

int pick(Rng& rng, int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); }

std::string randomText(Rng& rng, int length) {
  // Two CP437 letters besides ASCII: the printer gets bytes above 127 too.
  static const std::string kChars =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,-&#/()'\x82\x99";
  std::string s;
  for (int i = 0; i < length; ++i) s += kChars[static_cast<size_t>(pick(rng, 0, static_cast<int>(kChars.size()) - 1))];
  return s;
}

// `value` cut to the width, then trailing blanks, trailing zero bytes or blanks
// followed by zero bytes, as records on disks hold them.
std::string padded(Rng& rng, std::string value, int width) {
  value.resize(std::min(value.size(), static_cast<size_t>(width)));
  const size_t rest = static_cast<size_t>(width) - value.size();
  size_t blanks = rest;
  if (pick(rng, 0, 2) == 0) blanks = 0;
  else if (pick(rng, 0, 1) == 0) blanks = static_cast<size_t>(pick(rng, 0, static_cast<int>(rest)));
  return value + std::string(blanks, ' ') + std::string(rest - blanks, '\0');
}

std::string textField(Rng& rng, int width) {
  switch (pick(rng, 0, 5)) {
    case 0: return randomText(rng, width);  // full width
    case 1: return padded(rng, "", width);  // empty
    default: return padded(rng, randomText(rng, pick(rng, 1, width)), width);
  }
}

// Amounts as the amount editor stores them (right-justified to a length, then
// padded), zero in its several spellings, and a few that are not numbers at all.
std::string amountField(Rng& rng, int width) {
  static const char* kZeros[] = {" 0.00", "  0.00", "0.00", "        0.00", "   0.00", "-0.00", "x 0.00"};
  std::string v;
  switch (pick(rng, 0, 9)) {
    case 0:
    case 1: v = kZeros[pick(rng, 0, 6)]; break;
    case 2: v = "-" + std::to_string(pick(rng, 1, 99999)) + "." + std::to_string(pick(rng, 10, 99)); break;
    case 3: {  // fills the field, the sign included
      const bool negative = pick(rng, 0, 1) == 0;
      v = (negative ? "-" : "") + std::string(static_cast<size_t>(width - 3 - (negative ? 1 : 0)), '9') + ".99";
      return v;
    }
    case 4: return textField(rng, width);
    default: v = std::to_string(pick(rng, 0, 999999)) + "." + std::to_string(pick(rng, 10, 99)); break;
  }
  const int lead = pick(rng, 0, std::max(0, width - static_cast<int>(v.size())));
  return padded(rng, std::string(static_cast<size_t>(lead), ' ') + v, width);
}

// A check-box marker (one byte on disk) or any other one-byte field.
std::string oneByteField(Rng& rng) {
  static const char kMarkers[] = "0123456789-x \0";
  return std::string(1, kMarkers[pick(rng, 0, sizeof kMarkers - 1)]);
}

Record randomRecord(Rng& rng, const RecordLayout& layout) {
  Record r(randomText(rng, layout.length));  // unused bytes too
  for (const Field& f : layout.fields) {
    std::string bytes;
    switch (f.encoding) {
      case Encoding::kText: bytes = f.width == 1 ? oneByteField(rng) : textField(rng, f.width); break;
      case Encoding::kAmount: bytes = amountField(rng, f.width); break;
      case Encoding::kInteger: bytes = randomText(rng, 2); break;
      case Encoding::kUnused: continue;
    }
    r.bytes().replace(static_cast<size_t>(f.offset), static_cast<size_t>(f.width), bytes);
  }
  return r;
}

struct Recipient {
  Record index, form;
};

// Before a form the print head is left where this puts it: for every fifth form
// past column 1, sometimes past the first item's column.
void leadIn(PrintJob& job, size_t n) {
  if (n % 5 != 4) return;
  static const std::pair<int, const char*> kLeads[] = {{1, "*"}, {4, "AB"}, {30, "LEAD TEXT"}, {75, "END"}};
  const auto& [column, text] = kLeads[(n / 5) % 4];
  job.printAt(column, text);
}

// Each form after a marker of its number, which moves no print head.
std::string marker(size_t n) { return "\x1e" + std::to_string(n) + "\x1f"; }

template <class PrintOne>
std::string printAll(PrintFixture& f, const std::vector<Recipient>& recipients, PrintOne printOne) {
  f.machine.printer.output.clear();
  {
    PrintJob job(*f.g);
    for (size_t n = 0; n < recipients.size(); ++n) {
      job.send(marker(n));
      leadIn(job, n);
      printOne(job, recipients[n]);
    }
    job.finish();
  }
  return f.machine.printer.output;
}

// The first line that differs, with the recipient it belongs to and its line
// within the form; empty when the two are the same.
std::string firstDifference(const std::string& planned, const std::string& generic) {
  if (planned == generic) return "";
  size_t at = 0;
  while (at < planned.size() && at < generic.size() && planned[at] == generic[at]) ++at;
  const size_t mark = planned.rfind('\x1e', at);
  const size_t formStart = planned.find('\x1f', mark) + 1;
  int line = 1;
  for (size_t i = formStart; i < at; ++i) line += planned[i] == '\n';
  const size_t lineStart = planned.rfind('\n', at == 0 ? 0 : at - 1);
  const size_t from = lineStart == std::string::npos || lineStart < formStart ? formStart : lineStart + 1;
  const auto lineOf = [from](const std::string& s) { return readablePrint(s.substr(from, s.find('\r', from) - from)); };
  return "recipient " + planned.substr(mark + 1, formStart - mark - 2) + ", line " + std::to_string(line) +
         " of the form (byte " + std::to_string(at) + ")\n  FormPlan:  [" + lineOf(planned) + "]\n  printForm: [" +
         lineOf(generic) + "]";
}

TEST(FormPlan, PrintsEveryFormAsPrintFormDoes) {
  struct Run {
    int formType;
    const PrintLayout& layout;
    const char* name;
  };
  std::vector<Run> runs;
  for (int t = 1; t <= 9; ++t) runs.push_back({t, printLayout(t), "regular"});
  runs.push_back({1, condensedW2Layout(), "condensed W-2"});
  const int kOffsets[] = {-80, -40, -6, -5, -1, 0, 1, 3, 40, 90};
  constexpr int kRecipients = 300;

  PrintFixture planned, generic;
  PrintEntries entries;
  for (const Run& run : runs) {
    Rng rng(static_cast<unsigned>(run.formType * 1000 + static_cast<int>(run.layout.copyShift)));
    std::vector<Recipient> recipients;
    for (int n = 0; n < kRecipients; ++n)
      recipients.push_back({randomRecord(rng, kRecipientLayout), randomRecord(rng, formLayout(run.formType))});
    for (const int offset : kOffsets) {
      const Record employer = randomRecord(rng, kEmployerLayout);
      FormPlan plan(run.formType, run.layout, employer, offset);
      const std::string a = printAll(planned, recipients, [&](PrintJob& job, const Recipient& r) {
        plan.print(job, r.index.bytes(), r.form.bytes());
      });
      const std::string b = printAll(generic, recipients, [&](PrintJob& job, const Recipient& r) {
        entries.load(run.formType, r.index, r.form);
        printForm(job, run.layout, entries, employer, offset);
      });
      const std::string difference = firstDifference(a, b);
      if (!difference.empty())
        ADD_FAILURE() << "Form Type " << run.formType << " (" << run.name << "), offset " << offset << ", "
                      << difference;
      // Not two empty runs agreeing: every form printed lines.
      EXPECT_GT(a.size(), static_cast<size_t>(kRecipients * run.layout.lines * 2));
    }
  }
}

}  // namespace
}  // namespace formsmith::testing

#include "formgen/exchange/data_export.h"

#include <algorithm>
#include <array>
#include <optional>

#include "formgen/exchange/columns.h"
#include "formgen/exchange/csv.h"
#include "formgen/exchange/live_records.h"
#include "formgen/exchange/values.h"
#include "formgen/store/catalogue.h"
#include "platform/host_files.h"

namespace formsmith {

namespace {

std::string valueOf(const Column& c, const std::string& stored) {
  return c.amount ? exportAmount(stored) : exportText(stored);
}

}  // namespace

ExportFiles exportTexts(RecordStore& store, int employerCount) {
  ExportFiles out;
  ExportResult& result = out.result;
  const int live = std::max(0, employerCount);
  const std::vector<Record> employers =
      readLiveRecords(store.drives(), store.drive(), std::string(kEmployerLayout.fileName),
                      kEmployerLayout.length, live);

  std::string employerText = csv::line(headerOf(employerColumns()));
  for (const Record& e : employers) {
    std::vector<std::string> row;
    for (const Column& c : employerColumns()) row.push_back(valueOf(c, e.field(kEmployerLayout, c.entry)));
    employerText += csv::line(row);
  }
  result.employers = live;
  out.files.emplace_back(std::string(kEmployersFileName), std::move(employerText));

  std::array<std::string, kFormTypes> recipientTexts;
  // Each Form File is looked at once, when first needed.
  std::array<std::optional<std::string>, kFormTypes> formFiles;
  std::array<int, kFormTypes> nextForm{};
  for (const Record& e : employers) {
    const std::string who = "employer \"" + exportText(e.raw(employer::kName, employer::kNameWidth)) + "\"";
    std::string indexName;
    try {
      indexName = recipientIndexFileName(e.raw(employer::kRecipientFileName, employer::kRecipientFileNameWidth));
    } catch (const DosError&) {
      result.leftOut.push_back(who + ": its Recipient File Name is damaged; its recipients are left out");
      continue;
    }
    const int count = std::max<int>(0, e.integer(employer::kRecipientCount));
    const std::vector<Record> index =
        readLiveRecords(store.drives(), store.drive(), indexName, kRecipientLayout.length, count);
    for (int n = 1; n <= count; ++n) {
      const Record& r = index[static_cast<size_t>(n - 1)];
      const int t = r.integer(recipient::kFormType);
      const int formNumber = r.integer(recipient::kFormRecordNumber);
      if (isFormType(t) && nextForm[t - 1] == 0) nextForm[t - 1] = nextFormRecordNumber(store.drives(), store.drive(), t);
      if (!isFormType(t) || formNumber < 1 || formNumber >= nextForm[t - 1]) {
        result.leftOut.push_back(who + ": record " + std::to_string(n) + " of " + indexName +
                                 " names no form on the disk; it is left out");
        continue;
      }
      if (!formFiles[t - 1])
        formFiles[t - 1] = readIfExists(store.drives(), store.drive(), std::string(formLayout(t).fileName));
      const int length = formLayout(t).length;
      std::string bytes =
          formFiles[t - 1]->substr(static_cast<size_t>(formNumber - 1) * static_cast<size_t>(length),
                                   static_cast<size_t>(length));
      bytes.resize(static_cast<size_t>(length), '\0');  // a torn last record reads as zero bytes past its end
      const Record form(std::move(bytes));
      std::vector<std::string> row;
      for (const Column& c : recipientColumns(t)) {
        if (c.source == ColumnSource::kEmployer) row.push_back(valueOf(c, e.field(kEmployerLayout, c.entry)));
        else if (c.entry <= 5) row.push_back(valueOf(c, r.field(kRecipientLayout, c.entry)));
        else row.push_back(valueOf(c, form.field(formLayout(t), c.entry)));
      }
      std::string& text = recipientTexts[t - 1];
      if (text.empty()) text = csv::line(headerOf(recipientColumns(t)));
      text += csv::line(row);
      ++result.recipients;
    }
  }
  for (int t = 1; t <= kFormTypes; ++t)
    if (!recipientTexts[t - 1].empty()) out.files.emplace_back(recipientsFileName(t), std::move(recipientTexts[t - 1]));
  for (const auto& f : out.files) result.files.push_back(f.first);
  return out;
}

ExportResult exportData(RecordStore& store, int employerCount, const std::filesystem::path& dir) {
  ExportFiles out = exportTexts(store, employerCount);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (const auto& [name, text] : out.files) hostfs::replace(dir / name, text);
  // A file of an earlier export for a Form Type that has no recipients now would
  // be imported as if it were part of this one.
  for (int t = 1; t <= kFormTypes; ++t) {
    const std::string name = recipientsFileName(t);
    if (std::find(out.result.files.begin(), out.result.files.end(), name) == out.result.files.end())
      std::filesystem::remove(dir / name, ec);
  }
  return out.result;
}

}  // namespace formsmith

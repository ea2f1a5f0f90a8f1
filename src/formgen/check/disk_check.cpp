/*
 * Checks the employers of a data disk, their recipients and the forms these name, and reports
 * findings and transmittal totals. checkDisk compares the employer count with the employer file,
 * notes which employer first uses each Recipient File Name, and then runs one EmployerCheck per
 * employer. That object opens the recipient index, judges the employer record, and reads each
 * recipient's form once, both to check it and to add it to the sums. Findings go to the report and
 * to a tally that fills the summary. The forms' readers and the record of what went out are shared
 * by the employers.
 */
#include "formgen/check/disk_check.h"
#include "formgen/store/record_views.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "formgen/check/id_numbers.h"
#include "formgen/check/printed_changes.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/employer_record.h"
#include "formgen/store/file_names.h"
#include "formgen/store/form_totals.h"
#include "formgen/store/record_reader.h"
#include "platform/cp437.h"
#include "settings/number_text.h"

namespace formsmith {

namespace {

// The 1990 social security rules of the W-2: the wage base, and 7.65% of it as
// the most tax withheld.
constexpr int64_t kWageBase = 5130000;
// In cents, like the other amounts here: 5130000 * 765 / 10000 = 392445, or 3,924.45 dollars. It
// has to change together with the wage base and the rate.
constexpr int64_t kMostTax = 392445;
constexpr int64_t kRatePer10000 = 765;
// Payroll rounds the tax of each pay period, so a small difference is normal.
constexpr int64_t kTaxSlack = 100;

// Looks the column up while compiling, so the W-2 checks below do no search by name as they run.
consteval const Field& w2(std::string_view column) { return formField(1, column); }
constexpr const Field& kW2FederalTax = w2("federal_tax_withheld");
constexpr const Field& kW2Wages = w2("wages_tips_other");
constexpr const Field& kW2SsTax = w2("social_security_tax_withheld");
constexpr const Field& kW2SsWages = w2("social_security_wages");
constexpr const Field& kW2SsTips = w2("social_security_tips");
// A W-2 line of tax and wages and the state or locality they are for.
struct TaxLine {
  // The place is text that must be filled in as soon as the tax or the wages of its line are not
  // zero; checkW2 tests this.
  const Field &tax, &wages, &place;
  const char* what;  // "state income tax" or "local income tax"
  const char* wagesWhat;
  const char* placeWhat;
  const char* line;
};
// clang-format off
constexpr TaxLine kW2TaxLines[] = {
    {w2("state_tax_1"), w2("state_wages_1"), w2("state_1"), "state income tax", "state wages", "a state",
     "first state"},
    {w2("local_tax_1"), w2("local_wages_1"), w2("locality_1"), "local income tax", "local wages",
     "a name of locality", "first local"},
    {w2("state_tax_2"), w2("state_wages_2"), w2("state_2"), "state income tax", "state wages", "a state",
     "second state"},
    {w2("local_tax_2"), w2("local_wages_2"), w2("locality_2"), "local income tax", "local wages",
     "a name of locality", "second local"},
};
// clang-format on

// A limit of the rules as they are written: "3,924.45".
std::string grouped(int64_t cents) {
  // A comma goes in wherever the digits left before the point are a multiple of three. For
  // "3924.45" the point is at 4, so at i = 1 three digits are left and the result is "3,924.45".
  // The amount must not be negative, as the sign would be counted as a digit.
  const std::string d = dollars(cents);
  const size_t dot = d.find('.');
  std::string out;
  for (size_t i = 0; i < dot; ++i) {
    if (i > 0 && (dot - i) % 3 == 0) out += ',';
    out += d[i];
  }
  return out + d.substr(dot);
}

// Stored text is trimmed and converted from code page 437, since the reports are written in UTF-8.
std::string shown(std::string_view stored) { return cp437::toUtf8(trimmedField(stored)); }
std::string quoted(std::string_view stored) { return "\"" + shown(stored) + "\""; }

// A field's column name in plain words.
std::string plainName(std::string_view column) {
  // Columns whose names do not read well once their underscores are replaced. Other names take the
  // general way below.
  static constexpr std::pair<std::string_view, std::string_view> kWords[] = {
      {"wages_tips_other", "wages, tips, other compensation"},
      {"advance_eic_payment", "advance EIC payment"},
      {"federal_tax_withheld", "federal income tax withheld"},
      {"state_tax_withheld", "state income tax withheld"},
      {"gross_annuity_pension", "gross annuity, pension, etc."},
      {"medical_health_care_payments", "medical and health care payments"},
      {"savings_bond_interest", "interest on U.S. savings bonds"},
      {"stocks_bonds", "stocks, bonds, etc."},
      {"box17_amount", "box 17 amount"},
      {"box18_amount", "box 18 amount"},
  };
  for (auto [c, words] : kWords)
    if (c == column) return std::string(words);
  std::string s(column);
  std::replace(s.begin(), s.end(), '_', ' ');
  // state_tax_1: the first of the form's two lines.
  if (s.size() > 2 && s[s.size() - 2] == ' ' && s.back() >= '1' && s.back() <= '9')
    s = s.substr(0, s.size() - 2) + ", line " + s.back();
  return s;
}

// The totals a transmittal prints, by Box Totals entry.
struct PrintedBox {
  // The key under which BoxTotals holds this box's sum.
  int entry;
  std::string_view field;
  std::string label;
};
const std::vector<PrintedBox>& printedBoxes(int formType) {
  static const auto boxesOf = [](int t) {
    std::vector<PrintedBox> boxes;
    for (const Field* f : w3Boxes(t)) boxes.push_back({f->entry, f->name, plainName(f->name)});
    return boxes;
  };
  // Built at the first call and kept, so the returned reference stays good after the call and no
  // employer builds the lists again.
  static const std::vector<PrintedBox> kW2 = boxesOf(1), kW2P = boxesOf(2);
  static const std::vector<PrintedBox> k1096 = {
      {k1096FederalTax, "federal_tax_withheld", "federal income tax withheld"},
      {k1096TotalReported, "total_reported", "total amount reported"}};
  // Leaves out the first entry of k1096, so the federal tax has to stay first in that list.
  static const std::vector<PrintedBox> k1096NoTax(k1096.begin() + 1, k1096.end());
  if (formType == 1) return kW2;
  if (formType == 2) return kW2P;
  // The 1099-S and the 1098 report no federal tax withheld.
  return formType >= 8 ? k1096NoTax : k1096;
}

// One employer checked and its findings reported as they are made, so that the
// memory a check takes does not grow with the recipients: the employer record's
// own findings first (they are few), then each recipient's, then the totals.
class EmployerCheck {
 public:
  // Keeps references to its arguments and a view of the record, not copies. All of them, the
  // record's bytes included, must stay valid until run() is done.
  EmployerCheck(RecordStore& store, FormReaders& forms, std::string_view record, int recipientCount,
                const WentOut& wentOut, CheckReport& report, const std::function<void(const Finding&)>& tally)
      : store_(store),
        forms_(forms),
        record_(record),
        count_(recipientCount),
        wentOut_(wentOut),
        report_(report),
        tally_(tally) {}

  // Set by run(); stays 0 when the recipient index could not be opened.
  int recipientsChecked = 0;

  // `owner`: the first employer whose Recipient File Name is this one's.
  void run(int owner, int self) {
    // Findings about the employer record are collected first and sent later, because the report
    // needs its group opened before them.
    checkNames();
    if (count_ < 0) {
      employerError(
          employer::kRecipientCount, std::to_string(count_),
          "Recipient Count " + std::to_string(count_) + " is below zero: no recipient of this employer is shown");
      // From here on the employer counts as having no recipients, so openRecipients does not look
      // for an index file.
      count_ = 0;
    }
    // Has to come before checkFederalId, which depends on hasW3Forms_ being set here.
    openRecipients(owner, self);
    checkFederalId();
    const std::string_view control = fieldBytes(record_, employer::kControlNumber);
    // A control number that does not start with a number, or starts with zero, is passed over. One
    // such as 9999999 is reported, as adding 1 would need an eighth digit.
    if (leadingNumber(control) != 0 && !controlNumberAfterW3(control))
      employerFindings_.push_back({Severity::kWarning, 0, "", 0, employer::kControlNumber.name, shown(control),
                                   "control number " + shown(control) +
                                       " no longer fits its 7 characters once a W-3 adds 1 to it; the W-3 leaves it "
                                       "as it is"});
    report_.group({self, shown(fieldBytes(record_, employer::kName)), shown(fieldBytes(record_, employer::kFedId))});
    for (const Finding& f : employerFindings_) emit(f);
    // Without an open index there are no recipients to check and no totals to print.
    if (!pass_) return;
    // What changed since printing, each recipient's after its other findings.
    std::vector<Finding> changes;
    if (!wentOut_.empty()) changes = printedChanges(wentOut_, forms_, self, *index_, count_);
    // Stable, so several changes of one recipient stay in the order printedChanges gave them.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const Finding& a, const Finding& b) { return a.recipient < b.recipient; });
    auto change = changes.begin();
    for (int r = 1; r <= last_; ++r) {
      checkRecipient(r);
      // Merges the sorted changes into the pass. With changes for recipients 3, 3 and 9 and last_
      // = 5, both changes of 3 follow the other findings of recipient 3, and the one for 9 is left
      // to the loop below.
      for (; change != changes.end() && change->recipient <= r; ++change) emit(*change);
    }
    // Changes for recipients beyond the last one checked.
    for (; change != changes.end(); ++change) emit(*change);
    recipientsChecked = last_;
    for (int t = 1; t <= kFormTypes; ++t) {
      const int statements = statements_[static_cast<size_t>(t - 1)];
      // A Form Type without statements has no transmittal, so it gets no totals.
      if (statements == 0) continue;
      const BoxTotals& sums = sums_[static_cast<size_t>(t - 1)];
      TransmittalTotals out{t, statements, {}};
      for (const PrintedBox& b : printedBoxes(t)) out.boxes.push_back({b.entry, b.field, b.label, sums.cents(b.entry)});
      report_.totals(out);
    }
  }

 private:
  // Recipient 0 marks a finding as being about the employer record. It is held back here, not sent
  // to the report yet.
  void employerError(const Field& field, std::string value, std::string what) {
    employerFindings_.push_back({Severity::kError, 0, "", 0, field.name, std::move(value), std::move(what)});
  }

  void checkNames() {
    const std::pair<const Field&, const char*> required[] = {{employer::kName, "no employer name"},
                                                             {employer::kStreet, "no street address"},
                                                             {employer::kCityStateZip, "no city, state and ZIP code"}};
    for (auto [field, what] : required)
      if (trimmedField(fieldBytes(record_, field)).empty()) employerError(field, "", what);
  }

  // An employer with W-2 or W-2P forms files a W-3, which needs an employer
  // identification number; a payer of 1099s alone may be a person with a
  // social security number, which the 1096 prints in its place.
  void checkFederalId() {
    const std::string_view stored = fieldBytes(record_, employer::kFedId);
    const std::string_view id = trimmedField(stored);
    const std::string value = shown(stored);
    if (id.empty()) return employerError(employer::kFedId, "", "no federal identification number");
    // The employer identification number is tried first; one that is well formed ends the check
    // here, whether or not it gives a finding.
    if (const auto digits = einDigits(id)) {
      if (const std::string why = einNeverIssued(*digits); !why.empty())
        employerError(employer::kFedId, value,
                      "employer identification number " + value + " is never issued (" + why + ")");
      return;
    }
    // The hyphen after the third digit is required here as well. A number without it falls through
    // to the format error at the end, which names the form dd-ddddddd.
    if (const auto digits = ssnDigits(id); digits && id[3] == '-') {
      // With W-2 or W-2P recipients any social security number is wrong here, so whether it was
      // ever issued is asked just for the other payers.
      if (hasW3Forms_)
        employerError(employer::kFedId, value,
                      "federal identification number " + value +
                          " is a social security number; the W-3 needs an employer identification "
                          "number dd-ddddddd");
      else if (const std::string why = ssnNeverIssued(*digits); !why.empty())
        employerError(employer::kFedId, value, "social security number " + value + " is never issued (" + why + ")");
      return;
    }
    employerError(employer::kFedId, value,
                  "federal identification number " + quoted(stored) + " is not in the form dd-ddddddd");
  }

  // The employer's Recipient Index File opened for the pass, with what is wrong
  // with its name or its count; whether any recipient is on a W-2 or W-2P.
  void openRecipients(int owner, int self) {
    const std::string_view storedName = fieldBytes(record_, employer::kRecipientFileName);
    std::string indexName;
    try {
      indexName = recipientIndexFileName(storedName);
    } catch (const DosError&) {
      employerError(
          employer::kRecipientFileName, shown(storedName),
          "Recipient File Name " + quoted(storedName) + " is not ER and a number: the recipients cannot be opened");
      // pass_ stays empty, which makes run() stop after the employer's own findings.
      return;
    }
    // The finding is made for the later employer alone. If employers 2 and 5 name the same file, 5
    // is told that it is employer 2's as well and 2 gets nothing. The recipients are still checked
    // for both.
    if (owner != self)
      employerError(employer::kRecipientFileName, shown(storedName),
                    "Recipient File Name " + shown(storedName) + " is employer " + std::to_string(owner) +
                        "'s as well: the two employers share one list of recipients");
    // An employer with no recipients may lack an index file, so a missing one is not reported.
    if (count_ == 0) return;
    const std::string count = std::to_string(count_);
    index_ = RecordFile::openExisting(store_.drives(), store_.drive(), indexName, kRecipientLayout.length);
    if (!index_)
      return employerError(employer::kRecipientCount, count,
                           "Recipient Count " + count + ", but " + indexName + " is not on the data disk");
    pass_.emplace(forms_, *index_);
    // Records past the end of the file read as zero bytes, which no pass counts.
    const int held = pass_->indexRecords();
    // With a count of 120 and 100 records in the file, recipients 1 to 100 are checked and the
    // difference is reported. A count below the file's size gives no finding.
    last_ = std::min(count_, held);
    if (count_ > held)
      employerError(employer::kRecipientCount, count,
                    "Recipient Count " + count + " is larger than " + indexName + ", which holds " +
                        std::to_string(held) + (held == 1 ? " record" : " records"));
    // Reads ahead through the index until the first W-2 or W-2P. A bad Form Type does no harm, as
    // it is just compared.
    for (int r = 1; r <= last_ && !hasW3Forms_; ++r) {
      const int t = pass_->recipient(r).ref.formType;
      hasW3Forms_ = t == 1 || t == 2;
    }
  }

  // The recipient a finding is about.
  struct About {
    int number;
    std::string name;
    int formType;
  };
  // For findings about a recipient. They go out at once, unlike those of employerError, so the
  // group must be open already.
  void add(const About& a, Severity s, std::string_view field, std::string value, std::string what) {
    emit({s, a.number, a.name, a.formType, field, std::move(value), std::move(what)});
  }
  // The one way out for this employer's findings. Sending each to both the report and the tally
  // keeps the summary in step with what was reported.
  void emit(const Finding& f) {
    report_.finding(f);
    tally_(f);
  }

  // Index fields are checked before the form is looked up, so a recipient whose form is missing
  // still has its name, address and number judged and takes part in the search for duplicates.
  void checkRecipient(int r) {
    const RecipientPass::Recipient rec = pass_->recipient(r);
    const FormRef ref = rec.ref;
    const IndexView index(rec.index);
    const About a{r, nameOf(rec.index), ref.formType};

    if (trimmedField(index.lastName()).empty()) add(a, Severity::kError, recipient::kLastName.name, "", "no last name");
    if (trimmedField(index.street()).empty())
      add(a, Severity::kWarning, recipient::kStreet.name, "", "no street address");
    if (trimmedField(index.cityStateZip()).empty())
      add(a, Severity::kWarning, recipient::kCityStateZip.name, "", "no city, state and ZIP code");
    checkRecipientId(a, index.idNumber());

    const std::optional<std::string_view> form = pass_->form(ref);
    // A recipient without a form returns here, before it can be added to the sums or counted as a
    // statement. This also keeps the array indexes below to Form Types that exist, 1 for the first
    // element.
    if (!form) return missingForm(a, ref);
    // Added up as it goes by: a second pass would read every form again.
    accumulateStatement(sums_[static_cast<size_t>(ref.formType - 1)], ref.formType, *form);
    ++statements_[static_cast<size_t>(ref.formType - 1)];
    checkAmounts(a, ref.formType, *form);
    if (ref.formType == 1) checkW2(a, *form);
  }

  void checkRecipientId(const About& a, std::string_view stored) {
    const std::string_view field = recipient::kIdNumber.name;
    const std::string_view id = trimmedField(stored);
    const std::string value = shown(stored);
    if (id.empty()) return add(a, Severity::kError, field, "", "no identification number");
    // A 1099 or 1098 may go to a business, known by its employer identification number.
    const bool mayBeBusiness = a.formType >= 3 && a.formType <= kFormTypes;
    // The Form Type, the kind of number and its nine digits, in one key.
    uint64_t key = static_cast<uint64_t>(std::max(a.formType, 0)) * 2;
    std::string why;
    if (const auto digits = ssnDigits(id)) {
      // The key keeps Form Types and kinds of number apart. For Form Type 3 it starts at 3 * 2 =
      // 6, so social security number 100-20-3000 gives 6100203000. An employer identification
      // number with the same nine digits gives 7100203000, so the two do not count as duplicates.
      key = key * kNineDigits + std::stoull(*digits);
      why = ssnNeverIssued(*digits);
      if (!why.empty())
        add(a, Severity::kError, field, value, "social security number " + value + " is never issued (" + why + ")");
    } else if (const auto ein = einDigits(id); ein && mayBeBusiness) {
      // The odd half of the pair belongs to employer identification numbers. On a W-2 or W-2P such
      // a number is refused in the last branch instead.
      key = (key + 1) * kNineDigits + std::stoull(*ein);
      why = einNeverIssued(*ein);
      if (!why.empty())
        add(a, Severity::kError, field, value,
            "employer identification number " + value + " is never issued (" + why + ")");
    } else {
      add(a, Severity::kError, field, value,
          "identification number " + quoted(stored) +
              (mayBeBusiness ? " is neither a social security number ddd-dd-dddd nor an employer identification "
                               "number dd-ddddddd"
                             : " is not a social security number ddd-dd-dddd"));
      // Without nine digits there is no key, so badly written numbers are not compared with each
      // other.
      return;
    }
    // A number that was never issued is entered too and may be reported twice, as impossible and
    // as a duplicate. The first holder stays in the map: if recipients 4, 9 and 12 share a number,
    // 9 and 12 are both told of 4.
    const auto [first, fresh] = seen_.try_emplace(key, a.number);
    if (!fresh)
      add(a, Severity::kWarning, field, value,
          "identification number " + value + " is also recipient " + std::to_string(first->second) + "'s (" +
              firstName(first->second) + "), on a " + formLabel(a.formType) + " as well");
  }

  void missingForm(const About& a, FormRef ref) {
    const std::string leftOut = ": Form Runs, the W-3 and the 1096 leave this recipient out";
    // Has to come first, because the layout and the file asked for below exist just for known Form
    // Types.
    if (!isFormType(ref.formType))
      return add(a, Severity::kError, "form_type", std::to_string(ref.formType),
                 "names Form Type " + std::to_string(ref.formType) + ", which is none of the nine forms" + leftOut);
    const std::string file(formLayout(ref.formType).fileName);
    const std::string number = std::to_string(ref.number);
    if (!store_.hasFormFile(ref.formType))
      return add(a, Severity::kError, "form_record_number", number,
                 "names form record " + number + " of " + file + ", which is not on the data disk" + leftOut);
    // The file is there, so the form record number must lie outside it; the number of records is
    // given to show by how much.
    const int stored = store_.formRecords(ref.formType);
    add(a, Severity::kError, "form_record_number", number,
        "names form record " + number + " of " + file + ", which holds " +
            (stored == 1 ? std::string("1 record") : std::to_string(stored) + " records") + leftOut);
  }

  void checkAmounts(const About& a, int formType, std::string_view form) {
    bool any = false;
    for (const Field& f : formLayout(formType).fields) {
      if (!f.isAmount()) continue;
      const int64_t cents = amountCents(fieldBytes(form, f));
      // A negative amount counts as something reported, so a form holding nothing else gets no
      // warning about zeros.
      any = any || cents != 0;
      // Some entries may show a loss, and isProfitOrLoss names those that can be below zero.
      if (cents < 0 && !isProfitOrLoss(formType, f.entry))
        add(a, Severity::kError, f.name, dollars(cents), plainName(f.name) + " " + dollars(cents) + " is below zero");
    }
    if (!any) add(a, Severity::kWarning, "", "", "every amount is zero: the form reports nothing");
  }

  // Checks how a W-2's boxes agree with each other. The tests are independent, so one wrong amount
  // may lead to several findings: tax far above the yearly limit is both an error and a warning
  // about the rate.
  void checkW2(const About& a, std::string_view form) {
    const auto cents = [&](const Field& f) { return amountCents(fieldBytes(form, f)); };
    const int64_t wages = cents(kW2Wages), federalTax = cents(kW2FederalTax);
    const int64_t ssTax = cents(kW2SsTax), ssWages = cents(kW2SsWages), ssTips = cents(kW2SsTips);
    const auto error = [&](const Field& f, int64_t value, const std::string& what) {
      add(a, Severity::kError, f.name, dollars(value), what);
    };

    if (ssWages > kWageBase)
      error(kW2SsWages, ssWages,
            "social security wages " + dollars(ssWages) + " are above the 1990 wage base of " + dollars(kWageBase));
    if (ssTax > kMostTax)
      error(kW2SsTax, ssTax,
            "social security tax withheld " + dollars(ssTax) + " is above what may be withheld, at most " +
                grouped(kMostTax) + " in 1990 (7.65% of " + grouped(kWageBase) + ")");
    // Social security wages of 50000.00 leave room for 1300.00 in tips. Wages above the base leave
    // none, not a negative amount, so tips of any size are then an error too.
    const int64_t tipsRoom = std::max<int64_t>(0, kWageBase - ssWages);
    if (ssTips > tipsRoom)
      error(kW2SsTips, ssTips,
            "social security tips " + dollars(ssTips) + " are above the wage base less the social security wages (" +
                dollars(tipsRoom) + ")");
    // 7.65% of what the tax is owed on, to the cent, halves rounded up.
    const int64_t owed = (std::min(ssWages + ssTips, kWageBase) * kRatePer10000 + 5000) / 10000;
    // For wages of 1000.10 without tips, 100010 * 765 + 5000 is 76512650, and dividing by 10000
    // gives 7651 cents. Tax from 75.51 to 77.51 then passes without a warning.
    if (std::abs(ssTax - owed) > kTaxSlack)
      add(a, Severity::kWarning, kW2SsTax.name, dollars(ssTax),
          "social security tax withheld " + dollars(ssTax) + " differs by " + dollars(std::abs(ssTax - owed)) +
              " from 7.65% of the social security wages and tips (" + dollars(owed) + ")");
    for (const TaxLine& l : kW2TaxLines) {
      const std::string_view place = fieldBytes(form, l.place);
      if (!trimmedField(place).empty()) continue;
      const int64_t tax = cents(l.tax), lineWages = cents(l.wages);
      // An unused line, with neither tax nor wages, may leave its place blank.
      if (tax == 0 && lineWages == 0) continue;
      // When both amounts are present the tax is named in the finding; the wages are named when
      // there is no tax.
      const std::string what =
          tax != 0 ? std::string(l.what) + " " + dollars(tax) : std::string(l.wagesWhat) + " " + dollars(lineWages);
      add(a, Severity::kError, l.place.name, "", what + " on the " + l.line + " line without " + l.placeWhat);
    }
    if (federalTax > wages)
      add(a, Severity::kWarning, kW2FederalTax.name, dollars(federalTax),
          "federal income tax withheld " + dollars(federalTax) +
              " is larger than the wages, tips, other compensation (" + dollars(wages) + ")");
  }

  // First and last name of an index record.
  static std::string nameOf(std::string_view index) {
    const std::string_view first = trimmedField(fieldBytes(index, recipient::kFirstName));
    const std::string_view last = trimmedField(fieldBytes(index, recipient::kLastName));
    std::string name = cp437::toUtf8(first);
    // The space is added when both names are present, so a lone first or last name has none around
    // it.
    if (!first.empty() && !last.empty()) name += ' ';
    cp437::appendUtf8(name, last);
    return name;
  }

  // The name of recipient r, whose number another one has too: read again
  // (beside the pass, which reads on in order) and kept for the next time.
  const std::string& firstName(int r) {
    // Returns a reference into names_, good until a later call clears the map. The caller copies
    // the name into its message right away.
    if (auto at = names_.find(r); at != names_.end()) return at->second;
    // Dropping the names at 1024 bounds the memory on a disk with many duplicates; a name needed
    // again is simply read again. Clearing comes before the insertion, so the name returned
    // survives.
    if (names_.size() >= kMostNames) names_.clear();
    // The second reader is made at the first duplicate, so an employer without any does not need
    // it.
    if (!lookup_) lookup_.emplace(*index_);
    return names_.emplace(r, nameOf(lookup_->read(r))).first->second;
  }

  // One more than the largest nine-digit number, so the digits in a key cannot spill into the part
  // for Form Type and kind.
  static constexpr uint64_t kNineDigits = 1000000000;
  static constexpr size_t kMostNames = 1024;

  RecordStore& store_;
  FormReaders& forms_;  // one set for every employer: the check writes nothing
  std::string_view record_;
  int count_;
  const WentOut& wentOut_;
  CheckReport& report_;
  const std::function<void(const Finding&)>& tally_;
  std::vector<Finding> employerFindings_;
  // Declared before pass_ and lookup_, which read from this file: members are destroyed in reverse
  // order, so the file outlives both.
  std::unique_ptr<RecordFile> index_;
  std::optional<RecipientPass> pass_;
  // The last recipient to check: the smaller of the stored count and the records in the index, or
  // 0 without an index.
  int last_ = 0;
  bool hasW3Forms_ = false;
  // What each Form Type's transmittal will show.
  std::array<BoxTotals, kFormTypes> sums_;
  // The braces set the counts to zero; without them they would start out undefined.
  std::array<int, kFormTypes> statements_{};
  // Identification numbers seen, by Form Type and kind: the first recipient with each.
  std::unordered_map<uint64_t, int> seen_;
  std::optional<RecordReader> lookup_;
  std::unordered_map<int, std::string> names_;
};

}  // namespace

std::string formLabel(int formType) {
  // An unknown number still gets a label, such as "Form Type 12", so findings about a bad index
  // record can name it.
  if (!isFormType(formType)) return "Form Type " + std::to_string(formType);
  return trimField(formInfo(formType).name);
}

std::string dollars(int64_t cents) {
  // Negated as an unsigned number, because the lowest int64_t has no positive counterpart.
  const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
  // Adding 100 and cutting the first digit keeps a leading zero: 5 cents become 105 and then "05",
  // so -1205 is shown as "-12.05".
  const std::string fraction = std::to_string(100 + magnitude % 100).substr(1);
  return (cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + fraction;
}

// `only` is the one employer to check, or 0 for the whole disk. The comparison of the employer
// count with the file is made in either case.
CheckSummary checkDisk(RecordStore& store, int employerCount, int only, CheckReport& report) {
  CheckSummary summary;
  const std::function<void(const Finding&)> tally = [&summary](const Finding& f) {
    (f.severity == Severity::kError ? summary.errors : summary.warnings) += 1;
  };
  employerCount = std::max(employerCount, 0);
  const std::string count = std::to_string(employerCount);
  const auto diskFinding = [&](std::string what) {
    const Finding f{Severity::kError, 0, "", 0, "employer_count", count, std::move(what)};
    // Each finding about the disk opens a group without an employer, which the reports show as the
    // data disk's own.
    report.group({});
    report.finding(f);
    tally(f);
  };
  if (!store.isOpen()) {
    // No employer file is expected while the count is zero, so that case ends with an empty
    // summary and no finding.
    if (employerCount > 0)
      diskFinding(std::string(kEmployerCountName) + " counts " + count + " employers, but " +
                  std::string(kEmployerLayout.fileName) + " is not on the data disk");
    return summary;
  }
  RecordReader employers(store.employers());
  // The division drops an incomplete record at the end of the file, so a count that includes it is
  // reported as too large.
  const int whole = static_cast<int>(store.employers().byteLength() / kEmployerLayout.length);
  if (employerCount > whole)
    diskFinding(std::string(kEmployerCountName) + " counts " + count + " employers, but " +
                std::string(kEmployerLayout.fileName) + " holds " + std::to_string(whole));
  const int present = std::min(employerCount, employers.records());

  // The first employer of each Recipient File Name, to find two sharing one.
  std::unordered_map<std::string, int> owners;
  const Field& fileName = employer::kRecipientFileName;
  // Goes through the employers up to `present` even when one alone is asked for, as the file name
  // may be shared with an employer outside the check. try_emplace keeps the lowest number for each
  // name.
  for (int n = 1; n <= present; ++n) owners.try_emplace(trimField(fieldBytes(employers.read(n), fileName)), n);

  // An employer beyond those present gives an empty range: asked for 7 with 5 present, the loop
  // would run from 7 to 5 and check none.
  const int first = only > 0 ? only : 1, last = only > 0 ? std::min(only, present) : present;
  FormReaders forms(store);
  const WentOut wentOut = WentOut::read(store, present);
  for (int n = first; n <= last; ++n) {
    // The check works on this view of the record, so `employers` must not be read again until
    // run() has returned.
    const std::string_view record = employers.read(n);
    EmployerCheck check(store, forms, record, EmployerView(record).storedRecipientCount(), wentOut, report, tally);
    // at() finds an entry for each n here, since the loop above entered the names up to `present`,
    // trimmed the same way.
    check.run(owners.at(trimField(fieldBytes(record, fileName))), n);
    ++summary.employers;
    summary.recipients += check.recipientsChecked;
  }
  return summary;
}

}  // namespace formsmith

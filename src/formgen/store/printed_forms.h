#pragma once
// What each form said when it went out on stationery: the employer record, the
// Recipient Index record and the form record as printed, per recipient, in
// FORMSMTH.PRT beside the record files. A form printed again replaces what was
// kept for it. The file is written whole after a job, or not at all.
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formgen/store/employer_match.h"
#include "formgen/store/field_tables.h"
#include "platform/drives.h"

namespace formsmith {

namespace hostfs {
class FileReader;
}
class RecordFile;
class RecordStore;

inline constexpr const char* kPrintedFormsName = "FORMSMTH.PRT";

// When a form was printed and by which job ("form run", "single form",
// "corrections").
struct PrintedBy {
  std::string when;  // "1991-01-15 09:30:00", local time (localTimeText)
  std::string job;
};

// One recipient's form as it went out.
struct PrintedForm {
  int employer = 0;  // its employer record as printed: a slot of PrintedForms::employers
  int job = 0;       // when and by which job: a slot of PrintedForms::jobs
  int formType = 0;
  // Its Recipient Index record, then its form record, as printed: bytes the
  // PrintedForms it belongs to holds.
  std::string_view records;
  size_t indexLength = 0;

  std::string_view index() const { return std::string_view(records).substr(0, indexLength); }
  std::string_view form() const { return std::string_view(records).substr(indexLength); }
};

// A current recipient as a lookup takes it: its Form Type and index record.
struct CurrentRecipient {
  int formType = 0;
  std::string_view index;
};

// The first `count` records of a Recipient Index File (no more than it holds),
// read at once, as a lookup takes them.
class CurrentRecipients {
 public:
  CurrentRecipients(const RecordFile& index, int count);
  CurrentRecipients(const CurrentRecipients&) = delete;
  CurrentRecipients& operator=(const CurrentRecipients&) = delete;
  const std::vector<CurrentRecipient>& list() const { return list_; }

 private:
  std::string bytes_;
  std::vector<CurrentRecipient> list_;
};

// Entries 1-5 of every form are its recipient's index fields.
inline constexpr int kIndexEntries = 5;

// The forms it holds point into its own bytes: it moves, but is never copied.
class PrintedForms {
 public:
  PrintedForms() = default;
  PrintedForms(PrintedForms&&) = default;
  PrintedForms& operator=(PrintedForms&&) = default;
  PrintedForms(const PrintedForms&) = delete;
  PrintedForms& operator=(const PrintedForms&) = delete;

  // What FORMSMTH.PRT holds; nothing when it is not there. A file cut short or
  // damaged by hand gives what stands before the damage.
  static PrintedForms read(const Drives& drives, char drive);
  static PrintedForms parse(std::string_view bytes);
  std::string serialize() const;
  // Replaces FORMSMTH.PRT whole (a file beside it renamed over it).
  void write(const Drives& drives, char drive) const;
  // The entries of serialize() handed to `out` a piece at a time.
  void writeTo(const std::function<void(std::string_view)>& out) const;

  const std::vector<std::string_view>& employers() const { return employers_; }
  const std::vector<PrintedBy>& jobs() const { return jobs_; }
  const PrintedBy& jobOf(const PrintedForm& f) const { return jobs_[static_cast<size_t>(f.job)]; }
  const std::vector<PrintedForm>& forms() const { return forms_; }
  bool empty() const { return forms_.empty(); }

  // The printed forms that belong to employer record `employer` of those on
  // the disk now (employerNow of employer_match.h decides). Numbers are places
  // in forms().
  std::vector<int> formsOfEmployer(int employer, std::span<const EmployerKey> now) const;
  // For each current recipient of an employer, the place in forms() of what was
  // last printed for it, or -1. Among `candidates` (formsOfEmployer), a recipient
  // is the form of its Form Type with its ID number; one not found so (no number,
  // or a number changed since) is the form with its name that no other current
  // recipient claimed.
  std::vector<int> match(std::span<const int> candidates, std::span<const CurrentRecipient> current) const;

  // Keeps a form as printed now: replaces form `place` (from match), or adds it
  // when `place` is -1.
  void keep(int place, std::string_view employerRecord, int formType, std::string_view index, std::string_view form,
            const PrintedBy& by);

 private:
  // Where a form's records stand in FORMSMTH.PRT, and its index record in file_.
  struct RecordsAt {
    size_t at, length, index;
  };
  // The employer records and each form's index record alone, read a piece at a
  // time, and where each form's records stand.
  static PrintedForms indexRecordsOf(hostfs::FileReader& file, std::vector<RecordsAt>& where);
  friend void recordPrintedForms(RecordStore& store, int employer, int formType, std::span<const int> printed,
                                 const PrintedBy& by);
  int employerSlot(std::string_view employerRecord);
  int jobSlot(std::string_view when, std::string_view job);
  static PrintedForms fromBytes(std::string bytes);
  std::string_view hold(std::string bytes);
  std::string file_;              // FORMSMTH.PRT as read
  std::deque<std::string> kept_;  // the records kept since, each where it stays
  std::vector<std::string_view> employers_;
  std::vector<PrintedBy> jobs_;
  std::unordered_map<std::string_view, int> slots_;  // employer record bytes -> slot, made when first needed
  std::vector<PrintedForm> forms_;
};

// A field's bytes as a form printed them: entries 1-5 from its index record.
std::string_view printedBytes(const PrintedForm& printed, const Field& f);

// The fields of a recipient's form (entries 1 .. Field Count of its Form Type,
// the index fields first) whose value now differs from the one printed: texts
// as trimmed, amounts by value.
std::vector<const Field*> changedFields(int formType, const PrintedForm& printed, std::string_view index,
                                        std::string_view form);

// Records the forms of one job: for employer record `employer`, the recipients of Recipient Index records
// `printed` with the Form Type, as their records stand now. Reads FORMSMTH.PRT and writes it again whole; DosError when
// it cannot (the forms already went out, so the caller tells and goes on).
void recordPrintedForms(RecordStore& store, int employer, int formType, std::span<const int> printed,
                        const PrintedBy& by);

}  // namespace formsmith

#pragma once
// The listing, label and test-pattern jobs run on their own: records written
// straight to the files, the selection state the menus hand over, the menu rows
// they draw again, and printer bytes against golden files.
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "formgen/print/job_steps.h"
#include "support/print_fixture.h"

namespace formsmith::testing {

struct Party {
  std::string name, street, city, id;
};

inline Record employerOf(const Party& p, const std::string& fileName, int recipients) {
  Record r = employerRecord(p.name, fileName, recipients, p.id);
  r.setText(employer::kStreet, p.street);
  r.setText(employer::kCityStateZip, p.city);
  return r;
}

inline Record recipientOf(const std::string& last, const std::string& first, int formType, const Party& p) {
  Record r = recipientRecord(last, first, formType, 1, p.id);
  r.setText(recipient::kStreet, p.street);
  r.setText(recipient::kCityStateZip, p.city);
  return r;
}

// The menu a job draws again when it ends, by a text only it shows.
inline bool printMenuShown(Session& session) { return session.screen.video.text(25, 11, 19) == "<F3> EMPLOYER LISTS"; }
inline bool otherPrintingMenuShown(Session& session) {
  const VideoMemory& v = session.screen.video;
  return v.text(23, 2, 16) == " OTHER PRINTING " && v.text(25, 29, 13) == "<F4> W-2 TEST";
}

// The first n printed lines of a readable print (each ends with "\n").
inline std::string firstLines(const std::string& readable, int n) {
  size_t end = 0;
  for (int i = 0; i < n; ++i) end = readable.find('\n', end) + 1;
  return readable.substr(0, end);
}

inline void writeRecords(const TempDir& dir, const std::string& file, const std::vector<Record>& records) {
  std::string bytes;
  for (const Record& r : records) bytes += r.bytes();
  dir.write(file, bytes);
}
inline void writeEmployerFiles(const TempDir& dir, const std::vector<Record>& records) {
  writeRecords(dir, "EPLR.90", records);
  dir.write("EMPDAT.90", printedNumber(static_cast<long>(records.size())) + "\r\n");
}

struct JobFixture : PrintFixture {
  void writeEmployers(const std::vector<Record>& records) { writeEmployerFiles(dir, records); }
  void writeIndex(const std::string& file, const std::vector<Record>& records) { writeRecords(dir, file, records); }

  // As the menus leave it: the files open, the Current Employer in hand with its
  // index file open, and a Current Recipient.
  void select(int employer, int recipient) {
    session->store.recover();
    session->store.readEmployerCount();
    session->store.openRecordFiles();
    session->selection.employers.select(employer);
    session->refreshEmployer();
    session->store.openRecipientIndex(session->employer.record);
    session->selection.takeRecipientCount(session->employer.record);
    session->selection.recipients.select(recipient);
  }

  // Runs a job; false when the key script ran out before it ended.
  bool run(void (*job)(Session&)) {
    try {
      job(*session);
      return true;
    } catch (const EndOfRun&) {
      return false;
    }
  }
  std::string readable() const { return readablePrint(printed()); }
  long printedLines() const {
    const std::string& bytes = printed();
    long n = 0;
    for (size_t i = 0; i + 1 < bytes.size(); ++i) n += bytes[i] == '\r' && bytes[i + 1] == '\n';
    return n;
  }
};

// Two employers: ACME with three recipients (index file ER1.90), BAKER with none.
inline const Party kAcme{"ACME WIDGETS INTERNATIONAL", "100 MAIN STREET", "SPRINGFIELD, IL 62701", "36-1234567"};
inline const Party kBaker{"BAKER & SONS", "22 ELM ROAD", "DOVER, DE 19901", "51-7654321"};

inline void writeAcmeAndBaker(const TempDir& dir) {
  writeEmployerFiles(dir, {employerOf(kAcme, "ER1", 3), employerOf(kBaker, "ER2", 0)});
  writeRecords(dir, "ER1.90",
               {recipientOf("DOE", "JANE", 3, {"", "5 OAK LANE", "SPRINGFIELD, IL 62704", "987-65-4321"}),
                recipientOf("SMITH", "JOHN", 1, {"", "17 PINE STREET", "SPRINGFIELD, IL 62702", "123-45-6789"}),
                recipientOf("YOUNG", "MARY ANN", 9, {"", "9 CEDAR COURT", "CHATHAM, IL 62629", "555-12-3456"})});
}

}  // namespace formsmith::testing

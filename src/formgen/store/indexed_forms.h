#pragma once
// The records of a pass over one employer's recipients: the Recipient Index File
// in order and, for each index record of one Form Type, the form record it points
// at, read in batches. A batch's index records are one read; the form records
// they point at are then read in ascending order, neighbours in one read, so a
// pass takes few reads whether the form records lie in the order of the index
// (recipients entered in list order) or scattered (entered in any order, listed
// by name).
//
// The batch is only as fresh as its reads: keep the object for the length of a
// pass that writes nothing, as the Form Run does (it commits nothing, and the data
// disk is locked against other processes).
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "formgen/store/record_file.h"
#include "platform/background_worker.h"

namespace formsmith {

class IndexedForms {
 public:
  // Records of `formType` whose Form Record Number is 1 .. formRecords have their
  // form record read; the others are read as index records only. A batch holds
  // up to `batchRecords` index records (0: as many as kMostBytes holds with their
  // form records); the first is short, so that the first form goes out at once,
  // and so is every batch after one whose form records were in order. While the
  // pass prints one batch, the next is read on a second thread.
  IndexedForms(const RecordFile& index, const RecordFile& forms, int formType, int formRecords,
               int batchRecords = kBatchRecords);

  struct Recipient {
    std::string_view index;  // the index record's bytes
    std::string_view form;   // its form record's bytes; empty when it has none to read
  };
  // Index record r (from 1) and its form record; `last` is the last record the
  // pass reads, so that no batch reads past it. The views hold until the next
  // call. What lies past the end of a file reads as zero bytes. A batch that
  // cannot be read is read again one record at a time, so a record that cannot be
  // read stops the pass at that record.
  Recipient read(int r, int last);

  // Reads of the two files so far.
  uint64_t fileReads() const { return fileReads_; }

  // The two batches (the one printing, the one being read) hold 2.5 MB at most:
  // 3,640 W-2s each with their index records. A batch of scattered form records
  // reads the Form File about once, so the longer the batch the fewer times a
  // run reads it.
  static constexpr size_t kMostBytes = size_t{1280} << 10;
  static constexpr int kBatchRecords = 0;
  static constexpr int kFirstBatch = 256;
  static constexpr size_t kPrefetchAhead = 8;

 private:
  struct Wanted {
    int record;  // form record number
    int slot;    // place in the batch
  };
  struct Batch {
    std::unique_ptr<char[]> indexBytes, formBytes, span;
    std::vector<bool> hasForm;
    std::vector<Wanted> wanted;
    int first = 0, count = 0;  // index records first .. first + count - 1
    uint64_t reads = 0;        // the reads of the files that filled it
    bool inOrder = false;      // its form records came in reads of the longest span
  };
  void fill(Batch& b, int first, int count) const;
  void readForms(Batch& b) const;
  void fillNow(int r, int last);
  void readAhead(int last);
  const RecordFile& index_;
  const RecordFile& forms_;
  int formType_;
  int formRecords_;
  int batch_;  // the length of the longest batch
  int next_;   // the length of the next batch
  size_t indexLength_, formLength_;
  Batch batches_[2];
  Batch* current_ = &batches_[0];
  Batch* ahead_ = &batches_[1];
  bool reading_ = false;  // the worker is filling *ahead_ ...
  int aheadFirst_ = 0;    // ... from this index record
  int oneAtATimeTo_ = 0;  // after a batch that could not be read, through its last record
  uint64_t fileReads_ = 0;
  std::unique_ptr<BackgroundWorker> worker_;  // last: it goes first, while the batches stand
};

}  // namespace formsmith

#pragma once
// The records of a pass that writes nothing, read in blocks: every print job, the
// search for a free Recipient File Name and the reports read through these, so a
// pass over a file in record order costs a read a block instead of a read a
// record. A reader holds what it read: keep it for the length of one pass, with
// nothing written to its file meanwhile.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formgen/store/record_file.h"
#include "formgen/store/record_store.h"

namespace formsmith {

class RecordReader {
 public:
  explicit RecordReader(const RecordFile& file);
  // Record n (from 1), valid until the next read; what lies past the end of the
  // file reads as zero bytes. DosError 63 below 1.
  std::string_view read(int n);
  // The records the file held when the pass began, a last one cut short included.
  int records() const { return records_; }

  // A read that goes on where the last one ended takes a block this long; one
  // elsewhere (a form record out of order) takes a short one, so that records
  // scattered through a file do not each cost a long read.
  static constexpr size_t kBlockBytes = size_t{1} << 16;
  static constexpr size_t kShortBytes = size_t{1} << 12;

 private:
  const RecordFile& file_;
  size_t length_;  // of a record
  int records_ = 0;
  std::string zeros_;
  std::string block_;
  int first_ = 0, count_ = 0;  // records first_ .. first_ + count_ - 1 are in block_
};

// One employer's recipients for a pass: the Recipient Index records in order and,
// for each, the form record it names when the Form File holds it.
class RecipientPass {
 public:
  RecipientPass(RecordStore& store, const RecordFile& index) : store_(store), index_(index) {}

  struct Recipient {
    std::string_view index;  // the index record's bytes
    FormRef ref;             // what it says of its form
  };
  Recipient recipient(int r);
  // The bytes of the form record `ref` names, valid until the next call; nothing
  // when the Form File does not hold it (a damaged index record, skipped as the
  // Form Run skips it) or is not open.
  std::optional<std::string_view> form(FormRef ref);

 private:
  RecordStore& store_;
  RecordReader index_;
  struct Forms {
    std::optional<RecordReader> reader;  // opened when the pass first needs it
    int stored = 0;                      // the whole records of the Form File
  };
  std::array<Forms, kFormTypes> forms_;
};

}  // namespace formsmith

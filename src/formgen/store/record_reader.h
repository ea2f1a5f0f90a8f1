#pragma once
// The records of a pass that writes nothing, read in blocks: every print job, the
// search for a free Recipient File Name and the reports read through these, so a
// pass over a file in record order costs a read a block instead of a read a
// record. A reader holds what it read: keep it for the length of one pass, with
// nothing written to its file meanwhile.
#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "formgen/store/field_tables.h"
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
  // The same without a last one cut short.
  int wholeRecords() const { return whole_; }

  // A read that goes on where the last one ended takes a block this long; one
  // elsewhere (a form record out of order) takes that record alone, so that
  // records scattered through a file cost no more than they are long.
  static constexpr size_t kBlockBytes = size_t{1} << 16;

 private:
  const RecordFile& file_;
  size_t length_;  // of a record
  int records_ = 0, whole_ = 0;
  std::string zeros_;
  std::string block_;
  int first_ = 0, count_ = 0;  // records first_ .. first_ + count_ - 1 are in block_
};

// The Form Files of a pass, read in blocks of records as the pass asks for them
// and kept, up to kMostKeptBytes in all, so that form records scattered through
// their files cost a read a block, not a read a record, and the memory stays
// bounded however large the disk. Once that is full, a pass going on in order
// lets the first block kept go; one jumping about reads the record alone. One set may
// serve the passes over many employers when nothing is written between them (a
// report on the whole disk).
class FormReaders {
 public:
  explicit FormReaders(RecordStore& store) : store_(store) {}
  RecordStore& store() const { return store_; }
  // The bytes of the form record `ref` names, valid until the next call; nothing
  // when the Form File does not hold it (a damaged index record, skipped as the
  // Form Run skips it) or is not on the disk (a store opened to read only).
  std::optional<std::string_view> form(FormRef ref);

  static constexpr size_t kMostKeptBytes = size_t{2} << 20;
  // Small enough that a record far from the last costs little more than itself.
  static constexpr size_t kBlockBytes = size_t{16} << 10;

 private:
  RecordStore& store_;
  struct Forms {
    const RecordFile* file = nullptr;             // opened when the pass first needs it
    int stored = 0;                               // the whole records of the Form File
    std::unordered_map<int, std::string> blocks;  // by block number
    int last = -1;                                // the block read last
  };
  std::array<Forms, kFormTypes> forms_;
  std::deque<std::pair<int, int>> order_;  // Form Type and block, the first kept first
  size_t kept_ = 0;
  std::string alone_;  // a record read by itself
};

// One employer's recipients for a pass: the Recipient Index records in order and,
// for each, the form record it names when the Form File holds it.
class RecipientPass {
 public:
  RecipientPass(RecordStore& store, const RecordFile& index)
      : own_(std::in_place, store), forms_(&*own_), index_(index) {}
  // With the Form Files of the passes before it.
  RecipientPass(FormReaders& forms, const RecordFile& index) : forms_(&forms), index_(index) {}
  RecipientPass(const RecipientPass&) = delete;
  RecipientPass& operator=(const RecipientPass&) = delete;

  struct Recipient {
    std::string_view index;  // the index record's bytes
    FormRef ref;             // what it says of its form
  };
  Recipient recipient(int r);
  // The records of the Recipient Index File, a last one cut short included.
  int indexRecords() const { return index_.records(); }
  // FormReaders::form.
  std::optional<std::string_view> form(FormRef ref) { return forms_->form(ref); }

 private:
  std::optional<FormReaders> own_;
  FormReaders* forms_;
  RecordReader index_;
};

}  // namespace formsmith

#include "formgen/store/record_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "support/temp_dir.h"

namespace formsmith::testing {
namespace {

// A record file of `count` records of `length` bytes and `tail` bytes more (a
// last record cut short), each byte telling its record and place apart.
struct BlockFixture {
  BlockFixture(int length, int count, int tail = 0) {
    std::string bytes;
    for (int n = 1; n <= count; ++n)
      for (int i = 0; i < length; ++i) bytes += static_cast<char>('A' + (n * 7 + i) % 50);
    bytes += std::string(static_cast<size_t>(tail), 'z');
    dir.write("DATA.90", bytes);
    drives.map('C', dir.path());
    file = std::make_unique<RecordFile>(drives, 'C', "DATA.90", length);
  }
  TempDir dir;
  Drives drives;
  std::unique_ptr<RecordFile> file;
};

TEST(RecordBlocks, EveryRecordReadsAsTheFileReadsIt) {
  // Blocks of 1, 2 and 16 records of 7 bytes (20 and 112 bytes are no multiple
  // of a record: the block holds whole records only); a last record 3 bytes
  // short; records past the end; in order, backwards and scattered.
  struct Case { int blockBytes, slots, mostAhead; };
  for (const Case c : {Case{5, 1, 1}, Case{20, 3, 2}, Case{112, 4, 4}, Case{4096, 16, 16}}) {
    BlockFixture f(7, 100, 4);
    RecordBlocks blocks(*f.file, c.blockBytes, c.slots, c.mostAhead);
    std::vector<int> order(110);
    std::iota(order.begin(), order.end(), 1);
    std::vector<int> all = order;
    all.insert(all.end(), order.rbegin(), order.rend());
    std::shuffle(order.begin(), order.end(), std::mt19937(c.blockBytes));
    all.insert(all.end(), order.begin(), order.end());
    for (int n : all) {
      SCOPED_TRACE("block bytes " + std::to_string(c.blockBytes) + ", record " + std::to_string(n));
      ASSERT_EQ(blocks.read(n), f.file->read(n).bytes());
    }
    EXPECT_EQ(blocks.read(101), std::string(4, 'z') + std::string(3, '\0'));
    EXPECT_EQ(blocks.read(500), std::string(7, '\0'));
  }
}

TEST(RecordBlocks, AFileShorterThanABlockIsOneRead) {
  BlockFixture f(10, 3);
  RecordBlocks blocks(*f.file, 4096, 4, 4);
  EXPECT_EQ(blocks.recordsPerBlock(), 409);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(blocks.read(n), f.file->read(n).bytes());
  EXPECT_EQ(blocks.read(4), std::string(10, '\0'));
  EXPECT_EQ(blocks.read(409), std::string(10, '\0'));
  EXPECT_EQ(blocks.fileReads(), 1u);
  // An empty file reads as zero bytes too.
  BlockFixture empty(10, 0);
  RecordBlocks none(*empty.file, 4096, 4, 4);
  EXPECT_EQ(none.read(1), std::string(10, '\0'));
  EXPECT_THROW(none.read(0), std::out_of_range);
}

TEST(RecordBlocks, ReadingOnTakesLargerReadsAndAJumpASmallOne) {
  BlockFixture f(100, 4000);  // 40 records to a block of 4000 bytes
  RecordBlocks blocks(*f.file, 4000, 32, 16);
  for (int n = 1; n <= 4000; ++n) ASSERT_EQ(blocks.read(n).substr(0, 1), f.file->read(n).bytes().substr(0, 1));
  // 100 blocks in reads of 1, 2, 4, 8 and then 16 blocks (a read stops at the
  // last slot rather than wrap): 11 reads, where one a record would be 4000.
  EXPECT_LE(blocks.fileReads(), 12u);
  const uint64_t before = blocks.fileReads();
  blocks.read(4000);  // held
  EXPECT_EQ(blocks.fileReads(), before);
  blocks.read(1);  // a jump back: one block
  blocks.read(41);  // the next block: read on
  blocks.read(2001);  // a jump: one block again
  EXPECT_EQ(blocks.fileReads(), before + 3);
}

TEST(RecordBlocks, AWriteOrReopeningThroughTheFileIsSeen) {
  BlockFixture f(8, 50);
  RecordBlocks blocks(*f.file, 4096, 4, 4);
  EXPECT_EQ(blocks.read(3), f.file->read(3).bytes());
  f.file->write(3, Record(std::string("NEWBYTES")));
  EXPECT_EQ(blocks.read(3), "NEWBYTES");
  // A record written past the end, after the end was read as zero bytes.
  EXPECT_EQ(blocks.read(60), std::string(8, '\0'));
  f.file->write(60, Record(std::string("FAR AWAY")));
  EXPECT_EQ(blocks.read(60), "FAR AWAY");
  // The file replaced on the disk and opened again (as after a rebuild).
  f.dir.write("DATA.90", std::string(16, 'q'));
  f.file->reopen();
  EXPECT_EQ(blocks.read(2), "qqqqqqqq");
  EXPECT_EQ(blocks.read(3), std::string(8, '\0'));
}

TEST(RecordBlocks, ReadIntoKeepsTheRecordsStorage) {
  BlockFixture f(108, 30);
  RecordBlocks blocks(*f.file, 4096, 2, 2);
  Record r(108);
  blocks.readInto(1, r);
  const char* storage = r.bytes().data();
  for (int n = 1; n <= 30; ++n) {
    blocks.readInto(n, r);
    ASSERT_EQ(r.bytes(), f.file->read(n).bytes());
  }
  EXPECT_EQ(r.bytes().data(), storage);
}

}  // namespace
}  // namespace formsmith::testing

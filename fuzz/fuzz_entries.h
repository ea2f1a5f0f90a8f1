#pragma once
// The entry points of the fuzz targets, one per reader of outside bytes. Each
// takes arbitrary bytes to its reader and throws InvariantBroken when the reader
// does something it must not. Plain C++, so the regression tests, built with the
// normal compiler, feed them the inputs that once broke them.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace formsmith::fuzz {

struct InvariantBroken : std::logic_error {
  using std::logic_error::logic_error;
};

// GEN.DAT as LAUNCH and FORMGEN read it.
void genDat(const uint8_t* data, size_t size);
// The --settings= text FORMGEN receives.
void handOver(const uint8_t* data, size_t size);
// EMPDAT.90.
void employerCount(const uint8_t* data, size_t size);
// A journal left on the data disk, recovered in a scratch directory. The first
// byte chooses whether its checksum is made to match, so the entries get read.
void journal(const uint8_t* data, size_t size);
// A whole data directory built from the input (see screens_entry.cpp), shown by
// FORMGEN headless through a short script of keys.
void screens(const uint8_t* data, size_t size);
// The printer code texts.
void printerCodes(const uint8_t* data, size_t size);
// Terminal bytes through the key decoder; see key_decoder_entry.cpp.
void keyDecoder(const uint8_t* data, size_t size);
// An exchange file through the CSV reader, whole and in pieces; see
// exchange_entries.cpp.
void csvReader(const uint8_t* data, size_t size);
// An exchange file imported onto a small data disk; see exchange_entries.cpp.
void csvImport(const uint8_t* data, size_t size);
// A printer byte stream through prnview's interpreter; see printer_stream_entry.cpp.
void printerStream(const uint8_t* data, size_t size);

}  // namespace formsmith::fuzz

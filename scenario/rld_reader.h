#pragma once
// Reading an RLD scenario file: the header (magic, format version, record count, shared
// library list) and the records (command code, variant, integers, strings). The reader knows
// the file layout only, not how each command is cut, so it checks the writer from outside.
//
// Every count and length is checked against the bytes present: a file that breaks off, holds
// bytes after its last record, or does not hold the records its header counts is refused with
// the reason and the offset where reading stopped. Nothing is allocated beyond the file's size.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yumetsu {

struct RldRecord {
  uint16_t code = 0;
  uint8_t variant = 0;  // bits 28-31 of the head
  std::vector<int32_t> integers;
  std::vector<std::string> strings;  // CP932, without their terminating zero
};

struct RldFile {
  uint32_t magic = 0;
  uint32_t version = 0;
  uint32_t headerValue = 0;  // the fixed value at offset 8
  uint32_t recordCount = 0;  // as the header says; equals records.size() once read
  uint32_t libraryCount = 0;
  std::string libraryList;  // the text of the 256-byte field up to its first zero byte
  std::vector<RldRecord> records;
};

struct RldReadResult {
  std::optional<RldFile> file;  // nothing when the bytes were refused
  std::string error;            // why (English, for the command line and the tests)
  size_t errorOffset = 0;
};

// The values every file of the current format carries.
inline constexpr uint32_t kRldMagicValue = 0x524C4400;  // bytes 00 44 4C 52
inline constexpr uint32_t kRldFormatVersion = 3;
inline constexpr uint32_t kRldHeaderValue = 272;
inline constexpr size_t kRldLibraryField = 256;
inline constexpr size_t kRldHeaderBytes = 20 + kRldLibraryField;

// Reads a whole file's bytes.
RldReadResult readRldBytes(std::string_view bytes);

}  // namespace yumetsu

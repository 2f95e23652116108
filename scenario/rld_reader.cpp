/*
 * Parses RLD bytes into an RldFile, or into a result naming the first problem and its byte offset.
 * A ByteCursor reads little-endian words: the header fields, a fixed library field, then records
 * until the bytes end. Each record is a packed head word followed by its integers and
 * zero-terminated strings. Header counts are checked against what is found.
 */
#include "scenario/rld_reader.h"

#include <algorithm>
#include <cstring>

namespace yumetsu {

namespace {

class ByteCursor {
public:
  explicit ByteCursor(std::string_view bytes) : bytes_(bytes) {}
  size_t offset() const { return offset_; }
  size_t remaining() const { return bytes_.size() - offset_; }
  bool atEnd() const { return offset_ >= bytes_.size(); }

  bool readUint32(uint32_t& out) {
    if (remaining() < 4) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + offset_);
    // Little-endian: bytes 01 02 03 04 read as 0x04030201.
    out = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
    offset_ += 4;
    return true;
  }
  std::string_view take(size_t count) {
    std::string_view part = bytes_.substr(offset_, count);
    offset_ += part.size();
    return part;
  }
  // The text up to the next zero byte, which is passed over; false when there is none.
  bool readZeroTerminated(std::string& out) {
    const size_t zero = bytes_.find('\0', offset_);
    if (zero == std::string_view::npos) return false;
    out.assign(bytes_.substr(offset_, zero - offset_));
    offset_ = zero + 1;
    return true;
  }

private:
  std::string_view bytes_;
  size_t offset_ = 0;
};

RldReadResult refuse(std::string why, size_t offset) {
  RldReadResult result;
  result.error = std::move(why);
  result.errorOffset = offset;
  return result;
}

// The number of entries of a comma-joined list; 0 for the empty list.
uint32_t listEntries(std::string_view list) {
  if (list.empty()) return 0;
  // Entries are the commas plus one: "a,b,c" counts 3.
  return static_cast<uint32_t>(std::count(list.begin(), list.end(), ',') + 1);
}

}  // namespace

RldReadResult readRldBytes(std::string_view bytes) {
  ByteCursor in(bytes);
  RldFile file;
  if (bytes.size() < kRldHeaderBytes) return refuse("the file is shorter than the RLD header", 0);
  in.readUint32(file.magic);
  if (file.magic != kRldMagicValue) return refuse("not an RLD file (bad magic)", 0);
  in.readUint32(file.version);
  if (file.version != kRldFormatVersion)
    return refuse("unsupported format version " + std::to_string(file.version), 4);
  in.readUint32(file.headerValue);
  if (file.headerValue != kRldHeaderValue)
    return refuse("unexpected header value " + std::to_string(file.headerValue), 8);
  in.readUint32(file.recordCount);
  in.readUint32(file.libraryCount);
  const std::string_view libraries = in.take(kRldLibraryField);
  const size_t end = std::min(libraries.find('\0'), libraries.size());
  // end is the list length, or the field size when no zero is found; at least two zero bytes must
  // follow the list inside the field.
  if (end > kRldLibraryField - 2)
    return refuse("the library list is not followed by zero bytes", 20 + end);
  file.libraryList.assign(libraries.substr(0, end));
  if (libraries.find_first_not_of('\0', end) != std::string_view::npos)
    return refuse("bytes after the end of the library list", 20 + end);
  if (listEntries(file.libraryList) != file.libraryCount)
    return refuse("the library count does not match the library list", 16);

  // Every record takes at least its 4-byte head, which bounds what is reserved.
  file.records.reserve(std::min<size_t>(file.recordCount, in.remaining() / 4));
  while (!in.atEnd()) {
    const size_t start = in.offset();
    uint32_t head = 0;
    if (!in.readUint32(head)) return refuse("the file breaks off inside a record head", start);
    RldRecord record;
    // Head layout: the low 16 bits are the code, bits 16-23 the integer count, 24-27 the string
    // count and 28-31 the variant. For example, head 0x12030005 gives code 5, 3 integers, 2
    // strings and variant 1.
    record.code = static_cast<uint16_t>(head & 0xFFFF);
    record.variant = static_cast<uint8_t>(head >> 28);
    const uint32_t integers = (head >> 16) & 0xFF;
    const uint32_t strings = (head >> 24) & 0x0F;
    // All integers are checked to fit before any is read, so the reads in the loop below cannot
    // fail.
    if (in.remaining() < size_t{integers} * 4)
      return refuse("the file breaks off inside the integers of record " +
                        std::to_string(file.records.size()),
                    in.offset());
    record.integers.resize(integers);
    for (uint32_t i = 0; i < integers; ++i) {
      uint32_t value = 0;
      in.readUint32(value);
      record.integers[i] = static_cast<int32_t>(value);
    }
    record.strings.resize(strings);
    for (uint32_t s = 0; s < strings; ++s)
      if (!in.readZeroTerminated(record.strings[s]))
        return refuse("a string of record " + std::to_string(file.records.size()) +
                          " has no terminating zero",
                      in.offset());
    file.records.push_back(std::move(record));
    // Checked per record, so a file with more records than counted is refused at the first extra
    // one, at that record's start.
    if (file.records.size() > file.recordCount)
      return refuse(
          "more records than the header counts (" + std::to_string(file.recordCount) + ")", start);
  }
  if (file.records.size() != file.recordCount)
    return refuse("the header counts " + std::to_string(file.recordCount) +
                      " records but the file holds " + std::to_string(file.records.size()),
                  in.offset());
  RldReadResult result;
  result.file = std::move(file);
  return result;
}

}  // namespace yumetsu

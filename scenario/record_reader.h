#pragma once
// RecordReader: reads the little-endian binary forms of the project file (int32 values,
// rectangles, FCString's length-prefixed strings) from an open FCFile or from bytes in memory.
// Every count and length is bounded by the bytes actually left: asking for more than remains
// throws ProjectFormatException naming the offset. A file is read in large blocks, so that a
// million small fields cost no more than the file's size in system calls.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/fc_rect.h"
#include "core/fc_string.h"

namespace yumetsu {

class FCFile;
class FileReadAhead;

class RecordReader {
public:
  // Reads file from its position to its end (as long as it was when the reader was made). A
  // large file is read ahead on a second thread (see FileReadAhead).
  explicit RecordReader(FCFile& file);
  // Reads bytes, which must outlive the reader.
  explicit RecordReader(std::string_view bytes);
  ~RecordReader();
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;

  // Bytes not yet read.
  int64_t remaining() const { return total_ - offset(); }
  // Bytes read since the reader was made.
  int64_t offset() const { return consumed_ + static_cast<int64_t>(pos_); }

  int32_t readInt32() {
    if (end_ - pos_ < 4) need(4);
    const auto* b = reinterpret_cast<const unsigned char*>(data_ + pos_);
    pos_ += 4;
    return static_cast<int32_t>(uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 |
                                uint32_t{b[3]} << 24);
  }
  uint32_t readUInt32() { return static_cast<uint32_t>(readInt32()); }
  // left, top, right, bottom.
  void readRect(FCRect& out);
  // A count of items of at least itemBytes each, refused when the bytes left cannot hold it.
  uint32_t readCount(uint32_t itemBytes, const char* what) {
    // Inline when the count is in hand and fits (count * itemBytes <= bytes left after it is
    // the same test as count <= left / itemBytes, without the division).
    if (end_ - pos_ >= 4) {
      const uint32_t count = peekUInt32();
      if (uint64_t{count} * itemBytes <= static_cast<uint64_t>(remaining() - 4)) {
        pos_ += 4;
        return count;
      }
    }
    return readCountChecked(itemBytes, what);
  }
  // The FCString file form: uint32 n (counting the terminating zero), then n bytes; the text
  // is the bytes up to the first zero. The view stays valid until the next read.
  std::string_view readStringView() {
    if (end_ - pos_ >= 4) {
      const uint32_t n = peekUInt32();
      if (end_ - pos_ - 4 >= n) {  // the whole string is in hand
        const char* bytes = data_ + pos_ + 4;
        pos_ += 4 + size_t{n};
        if (n <= 1)
          return std::string_view(bytes, n == 1 && bytes[0] != '\0' ? 1 : 0);  // "" mostly
        return std::string_view(bytes, strnlen(bytes, n));
      }
    }
    return readStringViewChecked();
  }
  // The stored bytes of the same form as they are, up to the terminating zero and beyond (the
  // text is what strnlen keeps of them); the view stays valid until the next read.
  std::string_view readStoredStringBytes() {
    if (end_ - pos_ >= 4) {
      const uint32_t n = peekUInt32();
      if (end_ - pos_ - 4 >= n) {
        const char* bytes = data_ + pos_ + 4;
        pos_ += 4 + size_t{n};
        return std::string_view(bytes, n);
      }
    }
    return readStoredString();
  }
  // The same into out; an empty text leaves out without a buffer.
  void readString(FCString& out);
  // n raw bytes (e.g. a magic); the view stays valid until the next read.
  std::string_view readBytes(uint32_t n) {
    if (end_ - pos_ >= n) {
      std::string_view bytes(data_ + pos_, n);
      pos_ += n;
      return bytes;
    }
    return readBytesRefilling(n);
  }

  // Throws the truncation error for a field of n bytes at the current offset.
  [[noreturn]] void truncated(int64_t n) const;

private:
  // The uint32 at pos_ (at least four bytes in hand), not yet read.
  uint32_t peekUInt32() const {
    const auto* b = reinterpret_cast<const unsigned char*>(data_ + pos_);
    return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
  }
  // The general forms of the reads above: refilling, and refusing what does not fit.
  uint32_t readCountChecked(uint32_t itemBytes, const char* what);
  std::string_view readStringViewChecked();
  std::string_view readBytesRefilling(uint32_t n);
  // Makes n bytes available at pos_ (refilling from the file); throws when fewer remain.
  void need(int64_t n);
  void refill(size_t keep);
  // Stops reading ahead; the file is read directly from the end of the window on.
  void leaveReadAhead();
  // The n bytes of a stored string, its zero included.
  std::string_view readStoredString();

  FCFile* file_ = nullptr;
  int64_t fileStart_ = 0;  // the file's position when the reader was made
  std::unique_ptr<FileReadAhead> ahead_;
  std::vector<char> buffer_;
  std::string longText_;        // a string longer than the buffer
  const char* data_ = nullptr;  // the window of bytes in hand
  size_t pos_ = 0;              // read position in the window
  size_t end_ = 0;              // bytes in the window
  int64_t consumed_ = 0;        // bytes before the window
  int64_t total_ = 0;           // bytes the source holds from where reading started
};

}  // namespace yumetsu

#pragma once
// RecordWriter: writes the little-endian binary forms of the project file (int32 values,
// rectangles, FCString's length-prefixed strings) into a file being saved through a large
// buffer, or into a byte string in memory. Write failures are the file layer's (retry box, then
// CannotWriteException).

#include <cstdint>
#include <string>
#include <string_view>

#include "core/fc_rect.h"

namespace yumetsu {

class PromptedFileWriter;

class RecordWriter {
public:
  explicit RecordWriter(PromptedFileWriter& file);
  // Appends to out, which must outlive the writer.
  explicit RecordWriter(std::string& out);
  // Bytes still buffered are dropped: writers call flush() when done, so that a failed save
  // never writes again while it unwinds.
  ~RecordWriter() = default;
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  void writeInt32(int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    const char bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    writeBytes(std::string_view(bytes, 4));
  }
  void writeUInt32(uint32_t value) { writeInt32(static_cast<int32_t>(value)); }
  // left, top, right, bottom.
  void writeRect(const FCRect& rect) {
    writeInt32(rect.left);
    writeInt32(rect.top);
    writeInt32(rect.right);
    writeInt32(rect.bottom);
  }
  // The FCString file form: uint32 length + 1, the text, a zero byte.
  void writeString(std::string_view text);
  void writeBytes(std::string_view bytes) {
    if (buffer_->size() + bytes.size() > kBlock && file_ != nullptr) flushBuffer();
    buffer_->append(bytes);
  }
  // Hands everything buffered to the file.
  void flush();

private:
  static constexpr size_t kBlock = 1 << 20;
  void flushBuffer();

  PromptedFileWriter* file_ = nullptr;
  std::string own_;
  std::string* buffer_;
};

}  // namespace yumetsu

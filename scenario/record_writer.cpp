/*
 * Collects values in a buffer that goes to the PromptedFileWriter about kBlock bytes at a time, or
 * appends to a caller's string, where flushing does nothing.
 */
#include "scenario/record_writer.h"

#include "core/prompted_file_writer.h"

namespace yumetsu {

RecordWriter::RecordWriter(PromptedFileWriter& file) : file_(&file), buffer_(&own_) {
  own_.reserve(kBlock);
}

RecordWriter::RecordWriter(std::string& out) : buffer_(&out) {}

void RecordWriter::writeString(std::string_view text) {
  // The length counts the zero byte: "ab" is stored as 3, 'a', 'b', 0.
  writeUInt32(static_cast<uint32_t>(text.size()) + 1);
  writeBytes(text);
  writeBytes(std::string_view("", 1));
}

void RecordWriter::flushBuffer() {
  if (file_ == nullptr || buffer_->empty()) return;
  file_->write(*buffer_);
  buffer_->clear();
}

void RecordWriter::flush() { flushBuffer(); }

}  // namespace yumetsu

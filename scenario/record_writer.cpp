#include "scenario/record_writer.h"

#include "core/binary_io.h"
#include "core/fc_file.h"

RecordWriter::RecordWriter(FCFile& file) : file_(&file), buffer_(&own_) { own_.reserve(kBlock); }

RecordWriter::RecordWriter(std::string& out) : buffer_(&out) {}

void RecordWriter::writeString(std::string_view text) {
  writeUInt32(static_cast<uint32_t>(text.size()) + 1);
  writeBytes(text);
  writeBytes(std::string_view("", 1));
}

void RecordWriter::flushBuffer() {
  if (file_ == nullptr || buffer_->empty()) return;
  ::writeBytes(*file_, buffer_->data(), static_cast<uint32_t>(buffer_->size()));
  buffer_->clear();
}

void RecordWriter::flush() { flushBuffer(); }

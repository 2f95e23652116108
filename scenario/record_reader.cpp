#include "scenario/record_reader.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "core/diagnostic.h"
#include "core/fc_file.h"
#include "scenario/file_read_ahead.h"
#include "scenario/numbered_text.h"
#include "scenario/project_format_error.h"
#include "scenario_texts.h"

namespace yumetsu {

namespace {

constexpr size_t kBlock = size_t{1} << 20;
// Files from this size on are read ahead on a second thread.
constexpr int64_t kReadAheadBytes = 8 * int64_t{kBlock};

}  // namespace

RecordReader::RecordReader(FCFile& file) : file_(&file), fileStart_(file.position()) {
  total_ = std::max<int64_t>(file.remaining(), 0);
  buffer_.resize(static_cast<size_t>(std::min<int64_t>(total_, kBlock)));
  data_ = buffer_.data();
  if (total_ >= kReadAheadBytes) {
    try {
      ahead_ = std::make_unique<FileReadAhead>(file.nativeHandle(), fileStart_, total_);
    } catch (const std::system_error&) {
      // No thread to be had: the file is read on this one.
    }
  }
}

RecordReader::~RecordReader() = default;

RecordReader::RecordReader(std::string_view bytes)
    : data_(bytes.data()), end_(bytes.size()), total_(static_cast<int64_t>(bytes.size())) {}

void RecordReader::truncated(int64_t n) const {
  throw ProjectFormatException::malformed(
      numberedText(scenario_texts::kTruncated, {offset(), n, remaining()}));
}

void RecordReader::refill(size_t keep) {
  consumed_ += static_cast<int64_t>(pos_);
  if (ahead_ && keep <= FileReadAhead::kCarryBytes) {
    const FileReadAhead::Block block = ahead_->next();
    if (block.size > 0) {
      char* start = block.data - keep;
      std::memcpy(start, data_ + pos_, keep);
      data_ = start;
      pos_ = 0;
      end_ = keep + block.size;
      return;
    }
  }
  std::memmove(buffer_.data(), data_ + pos_, keep);
  data_ = buffer_.data();
  pos_ = 0;
  end_ = keep;
  // The reading ahead ended early (a failed or short read), or a field longer than the room
  // before a block is carried over: this thread reads from there on, with the file layer's
  // retry box.
  if (ahead_) leaveReadAhead();
  const int64_t left = total_ - consumed_ - static_cast<int64_t>(end_);
  const size_t want = static_cast<size_t>(std::min<int64_t>(buffer_.size() - end_, left));
  const uint32_t got = file_->read(buffer_.data() + end_, static_cast<uint32_t>(want));
  end_ += got;
}

void RecordReader::leaveReadAhead() {
  ahead_.reset();
  file_->seek(fileStart_ + consumed_ + static_cast<int64_t>(end_));
}

void RecordReader::need(int64_t n) {
  if (n > remaining()) truncated(n);
  if (file_ == nullptr || static_cast<size_t>(n) > buffer_.size()) truncated(n);
  refill(end_ - pos_);
  // The file grew shorter while it was being read.
  if (end_ - pos_ < static_cast<size_t>(n)) truncated(n);
}

void RecordReader::readRect(FCRect& out) {
  out.left = readInt32();
  out.top = readInt32();
  out.right = readInt32();
  out.bottom = readInt32();
}

uint32_t RecordReader::readCountChecked(uint32_t itemBytes, const char*) {
  const int64_t at = offset();
  const uint32_t count = readUInt32();
  if (itemBytes > 0 && count > remaining() / itemBytes)
    throw ProjectFormatException::malformed(
        numberedText(scenario_texts::kCountTooLarge, {at, count, remaining()}));
  return count;
}

std::string_view RecordReader::readBytesRefilling(uint32_t n) {
  if (n > remaining()) truncated(n);
  if (file_ != nullptr && n > buffer_.size()) {
    // Longer than the block: straight from the file after what is in hand.
    const size_t inHand = end_ - pos_;
    longText_.assign(data_ + pos_, inHand);
    longText_.resize(n);
    consumed_ += static_cast<int64_t>(end_);
    pos_ = end_ = 0;
    if (ahead_) leaveReadAhead();
    const uint32_t got = file_->read(longText_.data() + inHand, static_cast<uint32_t>(n - inHand));
    consumed_ += got;
    if (got != n - inHand) truncated(n);
    return longText_;
  }
  need(n);
  std::string_view bytes(data_ + pos_, n);
  pos_ += n;
  return bytes;
}

std::string_view RecordReader::readStoredString() {
  const int64_t at = offset();
  const uint32_t n = readUInt32();
  if (n > remaining())
    throw ProjectFormatException::malformed(
        numberedText(scenario_texts::kStringTooLong, {at, n, remaining()}));
  return readBytes(n);
}

std::string_view RecordReader::readStringViewChecked() {
  const std::string_view bytes = readStoredString();
  return bytes.substr(0, strnlen(bytes.data(), bytes.size()));
}

void RecordReader::readString(FCString& out) {
  const std::string_view bytes = readStoredString();
  const size_t length = strnlen(bytes.data(), bytes.size());
  if (length == 0) {
    out = FCString();
  } else if (length < bytes.size()) {
    out.assign(16, bytes.data());  // small blocks: a project holds millions of short captions
  } else {
    const std::string terminated(bytes);  // no terminating zero in the stored bytes
    out.assign(16, terminated.c_str());
  }
}

}  // namespace yumetsu

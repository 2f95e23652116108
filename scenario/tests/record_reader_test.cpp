#include "scenario/record_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "core/fc_file.h"
#include "core/native_path.h"
#include "core/testing/temp_dir.h"
#include "scenario/project_format_error.h"

namespace yumetsu {

namespace {

void appendInt32(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>(value >> shift);
}

// Items of an int32 and a stored string (length with its zero, then the bytes): short ones,
// ones of a few hundred kilobytes that straddle the reader's blocks, and one of 3 MiB, longer
// than a block, partway through a file of about 13 MiB.
std::string itemBytes() {
  std::string bytes;
  for (uint32_t i = 0; bytes.size() < (size_t{13} << 20); ++i) {
    size_t length = i % 7;
    if (i % 97 == 0) length = 300000 + i;
    if (i == 4000) length = size_t{3} << 20;
    appendInt32(bytes, i);
    appendInt32(bytes, static_cast<uint32_t>(length + 1));
    for (size_t k = 0; k < length; ++k) bytes += static_cast<char>('a' + (i + k) % 26);
    bytes += '\0';
  }
  return bytes;
}

// A large file, read ahead on a second thread, gives what its bytes in memory give, also
// when reading starts past the file's first bytes and when a string longer than a block ends
// the reading ahead partway.
TEST(RecordReader, ALargeFileReadsAsItsBytes) {
  const std::string bytes = itemBytes();
  TempDir dir;
  const std::string path = dir.write("items.bin", "xyz" + bytes);
  FCFile file;
  ASSERT_EQ(file.open(*fromNativePath(path), FileCreation::OpenExisting), 0);
  char skipped[3];
  ASSERT_EQ(file.read(skipped, 3), 3u);
  RecordReader fromFile(file);
  RecordReader fromBytes(bytes);
  ASSERT_EQ(fromFile.remaining(), static_cast<int64_t>(bytes.size()));
  while (fromBytes.remaining() > 0) {
    const int64_t at = fromBytes.offset();
    ASSERT_EQ(fromFile.readInt32(), fromBytes.readInt32()) << at;
    ASSERT_EQ(fromFile.readStringView(), fromBytes.readStringView()) << at;
    ASSERT_EQ(fromFile.offset(), fromBytes.offset());
  }
  EXPECT_EQ(fromFile.remaining(), 0);
}

// A file cut short while it is read is refused, never read as shorter items.
TEST(RecordReader, AFileCutWhileReadIsRefused) {
  const std::string bytes = itemBytes();
  TempDir dir;
  const std::string path = dir.write("items.bin", bytes);
  FCFile file;
  ASSERT_EQ(file.open(*fromNativePath(path), FileCreation::OpenExisting), 0);
  RecordReader in(file);
  ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(bytes.size() / 2)), 0);
  EXPECT_THROW(
      while (in.remaining() > 0) {
        in.readInt32();
        in.readStringView();
      },
      ProjectFormatException);
}

}  // namespace

}  // namespace yumetsu

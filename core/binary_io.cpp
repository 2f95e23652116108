/*
 * Packs and unpacks int32 values byte by byte in little-endian order, whatever the host's byte
 * order. writeInt32s gathers every value into one buffer and hands it to writeBytes, so a list
 * costs a single file write.
 */
#include "core/binary_io.h"

#include <vector>

#include "core/diagnostic.h"
#include "core/fc_file.h"

namespace yumetsu {

void writeBytes(FCFile& file, const void* data, uint32_t count) {
  if (!file.isOpen() || count == 0) return;
  if (file.write(data, count) != count) throw CannotWriteException(file.path());
}

void writeInt32s(FCFile& file, std::initializer_list<int32_t> values) {
  if (!file.isOpen()) return;
  std::vector<unsigned char> bytes;
  bytes.reserve(values.size() * 4);
  for (int32_t value : values) {
    const uint32_t v = static_cast<uint32_t>(value);
    // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8)
      bytes.push_back(static_cast<unsigned char>(v >> shift));
  }
  writeBytes(file, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

bool readInt32s(FCFile& file, int32_t* out, int count) {
  if (!file.isOpen()) return false;
  const uint32_t size = static_cast<uint32_t>(count) * 4;
  std::vector<unsigned char> bytes(size);
  // remaining() is checked before reading, so a short file throws before any byte is read and out
  // is only filled once every byte has arrived.
  if (file.remaining() < static_cast<int64_t>(size) || file.read(bytes.data(), size) != size)
    throw CannotReadException(file.path());
  for (int i = 0; i < count; ++i) {
    const unsigned char* b = &bytes[static_cast<size_t>(i) * 4];
    out[i] = static_cast<int32_t>(uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 |
                                  uint32_t{b[3]} << 24);
  }
  return true;
}

}  // namespace yumetsu

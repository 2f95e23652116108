#pragma once
// Little-endian int32 values in an open FCFile: the framework's binary forms (rectangles,
// points, string lengths). Reads are bounded by the bytes the file still holds.

#include <cstdint>
#include <initializer_list>

namespace yumetsu {

class FCFile;

// Writes the values as int32 little-endian. Nothing when the file is not open; a short write
// throws CannotWriteException with the file's path.
void writeInt32s(FCFile& file, std::initializer_list<int32_t> values);
// Reads count int32 little-endian values. False (out untouched) when the file is not open;
// fewer than 4 * count bytes left throws CannotReadException with the file's path.
bool readInt32s(FCFile& file, int32_t* out, int count);
// Writes bytes; a short write throws CannotWriteException. Nothing when the file is not open.
void writeBytes(FCFile& file, const void* data, uint32_t count);

}  // namespace yumetsu

/*
 * Converts a UxPictureEntry to and from its comma-separated line. readIdSet and idSetText encode
 * the character and keyword sets as a count followed by dot-separated ids. Reading checks the
 * version field to decide whether field 11 is the keyword set or the name. Writing always produces
 * version 1, so a version 0 line is upgraded when saved.
 */
#include "registry/ux_picture_entry.h"

#include <vector>

#include "core/integer_text.h"
#include "registry/definition_lines.h"

namespace yumetsu {

namespace {

// Field numbers (0-based) of a line of format version 1; version 0 has no keyword set, so its
// name is field 11.
enum Field : size_t {
  kVersion,
  kId,
  kLink,
  kReservedA,
  kReservedB,
  kWidth,
  kHeight,
  kBits,
  kImageFlags,
  kFlags,
  kCharacters,
  // In a version 0 line this position holds the name instead.
  kKeywords,
  kName,
  kFieldCount
};

}  // namespace

// Example: "1.5.6" gives {5}, "3.5.6" gives {5, 6}, and "-4.1" gives nothing. Repeated ids
// collapse, so "2.5.5" gives {5}.
std::set<uint32_t> readIdSet(std::string_view field) {
  std::set<uint32_t> ids;
  const std::vector<std::string_view> parts =
      splitFields(field, '.', static_cast<size_t>(-1), SplitRule::Strict, false);
  if (parts.empty()) return ids;
  const int32_t count = readInteger32(parts[0]);
  // i is widened to int64_t so a negative count compares as negative instead of being converted to
  // a huge unsigned value.
  for (size_t i = 1; i < parts.size() && static_cast<int64_t>(i) <= count; ++i)
    ids.insert(readUnsigned32(parts[i]));
  return ids;
}

// std::set iterates in ascending order, so {14, 2} is written "2.2.14" and an empty set "0".
FCString idSetText(const std::set<uint32_t>& ids) {
  FCString out;
  out.appendNumber(static_cast<int32_t>(ids.size()));
  for (uint32_t id : ids) out.append('.').appendUnsigned(id);
  return out;
}

UxPictureEntry readPictureLine(std::string_view line) {
  const std::vector<std::string_view> fields =
      splitFields(line, ',', kFieldCount, SplitRule::Strict, false);
  auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::string_view(); };
  const bool hasKeywords = readInteger32(field(kVersion)) >= 1;
  UxPictureEntry entry;
  entry.id = readUnsigned32(field(kId));
  // Read unsigned and cast back, so the written 4294967295 returns as -1.
  entry.linkId = static_cast<int32_t>(readUnsigned32(field(kLink)));
  entry.reservedA = readInteger32(field(kReservedA));
  entry.reservedB = readInteger32(field(kReservedB));
  entry.width = readInteger32(field(kWidth));
  entry.height = readInteger32(field(kHeight));
  entry.bitsPerPixel = readInteger32(field(kBits));
  entry.imageFlags = readInteger32(field(kImageFlags));
  entry.flags = readUnsigned32(field(kFlags));
  entry.characters = readIdSet(field(kCharacters));
  if (hasKeywords) {
    // Keywords above 255 are dropped so that the 0..255 range of keywords holds for read entries.
    for (uint32_t keyword : readIdSet(field(kKeywords)))
      if (keyword <= 255) entry.keywords.insert(keyword);
    entry.name = FCString(field(kName));
  } else {
    entry.name = FCString(field(kKeywords));
  }
  return entry;
}

// Example: id 305, no link, flags 0x4004FFFF, characters {5} and keywords {2, 14} give
// "1,305,4294967295,0,0,0,0,0,0,1074069503,1.5,2.2.14,p.png".
FCString pictureLine(const UxPictureEntry& entry) {
  FCString out;
  out.append("1,").appendUnsigned(entry.id).append(',');
  out.appendUnsigned(static_cast<uint32_t>(entry.linkId)).append(',');
  for (int32_t value : {entry.reservedA, entry.reservedB, entry.width, entry.height,
                        entry.bitsPerPixel, entry.imageFlags})
    out.appendNumber(value).append(',');
  out.appendUnsigned(entry.flags).append(',');
  out.append(idSetText(entry.characters)).append(',');
  out.append(idSetText(entry.keywords)).append(',');
  out.append(entry.name);
  return out;
}

}  // namespace yumetsu

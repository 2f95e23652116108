#pragma once
// The keywords of one picture: its keyword set and the mirror of the set in the flags word
// (keyword k of 0..14 sets bit 16 + k; any keyword from 15 to 255 sets bit 31), which the CG
// palette searches fast.

#include <cstdint>

#include "core/fc_string.h"
#include "registry/ux_picture_entry.h"

namespace yumetsu {

class UxPictureTable;

// The flags bit that stands for keyword id (0..255).
uint32_t keywordBit(uint32_t id);
// Adds keyword id to the picture and sets its bit; ids above 255 are ignored.
void addKeywordToPicture(UxPictureEntry& picture, uint32_t id);
// Empties the keyword set and clears bits 16-31; bits 0-15 stay.
void clearPictureKeywords(UxPictureEntry& picture);
// For each keyword of the picture in id order: id + "." + name, or the id alone when the name
// is unknown, joined by ", ".
FCString pictureKeywordText(const UxPictureTable& table, const UxPictureEntry& picture);

}  // namespace yumetsu

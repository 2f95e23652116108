#pragma once
// FCStringArena: makes the many short strings of one bulk read (a project's captions and
// command fields) out of large shared blocks, one allocation per block instead of two per
// string. The strings are ordinary FCStrings: copies share them and copy on write, a text that
// outgrows its bytes moves into a buffer of its own, and they may outlive the arena. A block
// is freed when the arena has left it and the last string made in it is gone, so a string
// kept long after its read keeps its whole block alive.

#include <cstdint>
#include <string_view>

#include "core/bulk_carver.h"
#include "core/fc_string.h"

class FCStringArena {
public:
  FCStringArena();
  FCStringArena(const FCStringArena&) = delete;
  FCStringArena& operator=(const FCStringArena&) = delete;

  // out holds bytes (zero bytes included) afterwards; empty bytes leave it without a buffer.
  // Texts too long for a block get a buffer of their own.
  void assign(FCString& out, std::string_view bytes);
  // A text built in place: out gets room for maxBytes (more than 0) and the returned bytes
  // are to be filled; finishText(out, length) then ends the text after length of them.
  char* startText(FCString& out, size_t maxBytes);
  static void finishText(FCString& out, size_t length);

  // Handing out one text many times over without one atomic step per copy: take(text, n)
  // takes n references on text's buffer at once (text not empty); shareTaken(out, text) makes
  // out a copy of text that uses one of them; give(text, n) gives back n unused ones. The
  // references a caller takes and does not use must be given back before text goes.
  static void take(const FCString& text, int32_t count);
  static void shareTaken(FCString& out, const FCString& text);
  static void give(const FCString& text, int32_t count);

private:
  BulkCarver carver_;
};

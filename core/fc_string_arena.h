#pragma once
// FCStringArena: makes the many short strings of one bulk read (a project's captions and
// command fields) out of large shared blocks, one allocation per block instead of two per
// string. The strings are ordinary FCStrings: copies share them and copy on write, a text that
// outgrows its bytes moves into a buffer of its own, and they may outlive the arena. A block
// is freed when the arena has left it and the last string made in it is gone, so a string
// kept long after its read keeps its whole block alive.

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

private:
  BulkCarver carver_;
};

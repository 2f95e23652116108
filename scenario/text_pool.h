#pragma once
// TextPool: the texts of one read of a project file. Equal texts that recur share one buffer:
// a project's command nodes carry a few hundred distinct captions (the command labels) a
// million times over. FCString copies on write, so a node that changes its caption gets its
// own.

#include <memory>
#include <string_view>

#include "core/fc_string.h"

namespace yumetsu {

class TextPool {
public:
  // At most maxEntries recurring texts are remembered at a time; a text met again after being
  // pushed out is held anew. 0: nothing is shared, each text gets a small buffer of its own
  // (for reading a single record).
  explicit TextPool(size_t maxEntries = 4096);

  // A string holding bytes: a copy of an equal remembered text, or a new one. Empty bytes
  // give a string without buffer.
  FCString text(std::string_view bytes);
  // out = text(bytes), without a temporary.
  void assign(FCString& out, std::string_view bytes);

private:
  // A direct-mapped cache: each text has one slot, chosen from its length and its first and
  // last bytes; a different text of the same slot replaces it. No hashing of whole texts, no
  // map nodes.
  std::unique_ptr<FCString[]> slots_;
  size_t slotMask_ = 0;
};

}  // namespace yumetsu

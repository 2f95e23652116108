#pragma once
// TextPool: the texts of one read of a project file. Equal texts that recur share one buffer:
// a project's command nodes carry a few hundred distinct captions (the command labels) a
// million times over. Every other text is carved from the pool's string arena, so that a
// million short texts cost a few large allocations instead of two each. FCString copies on
// write, so a node that changes its caption gets its own.

#include <memory>
#include <string_view>

#include "core/fc_string.h"
#include "core/fc_string_arena.h"

class TextPool {
public:
  // At most maxEntries recurring texts are remembered at a time; a text met again after being
  // pushed out is held anew. 0: nothing is shared and there is no arena, each text gets a
  // small buffer of its own (for reading a single record).
  explicit TextPool(size_t maxEntries = 4096);
  ~TextPool();
  TextPool(const TextPool&) = delete;
  TextPool& operator=(const TextPool&) = delete;

  // A string holding bytes: a copy of an equal remembered text, or a new one. Empty bytes
  // give a string without buffer.
  FCString text(std::string_view bytes);
  // out = text(bytes), without a temporary. Inline for the empty text most records hold.
  void assign(FCString& out, std::string_view bytes) {
    if (!bytes.empty())
      assignText(out, bytes);
    else if (out.capacity() != 0)
      out = FCString();  // a string without buffer needs no work
  }
  // The arena for texts seldom repeated (a command's parameters), which are not looked up;
  // null when nothing is shared.
  FCStringArena* arena() { return arena_.get(); }

private:
  // assign for a text that is not empty.
  void assignText(FCString& out, std::string_view bytes);

  std::unique_ptr<FCStringArena> arena_;
  // A direct-mapped cache: each text has one slot, chosen from its length and its first and
  // last bytes; a different text of the same slot replaces it. No hashing of whole texts, no
  // map nodes.
  // References on its text are taken a batch at a time (FCStringArena::take), so that a copy
  // handed out costs no atomic step.
  struct Slot {
    FCString text;
    int32_t spare = 0;  // references taken and not yet handed out
  };
  std::unique_ptr<Slot[]> slots_;
  size_t slotMask_ = 0;
};

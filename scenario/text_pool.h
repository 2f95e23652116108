#pragma once
// TextPool: equal texts read from a file share one buffer. A project's command nodes carry a
// few hundred distinct captions (the command labels) a million times over; pooled, they cost
// one buffer each. FCString copies on write, so a node that changes its caption gets its own.

#include <string_view>
#include <unordered_map>

#include "core/fc_string.h"

class TextPool {
public:
  // At most maxEntries distinct texts are pooled; later ones are held one by one.
  explicit TextPool(size_t maxEntries = 1 << 16) : maxEntries_(maxEntries) {}

  // A string holding bytes: a copy of an equal pooled text, or a new compact one. Empty bytes
  // give a string without buffer.
  FCString text(std::string_view bytes);

private:
  // Keys are views of the pooled strings' own bytes, which stay put while the pool holds them.
  std::unordered_map<std::string_view, FCString> pool_;
  size_t maxEntries_;
};

// Feeds arbitrary bytes to the reader of "def.characters.txt" and writes the table back. The
// first write may drop lines whose names clash once read in id order; from then on reading and
// writing is stable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "registry/ux_character_table.h"

using namespace yumetsu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  UxCharacterTable table;
  table.readText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (table.size() > static_cast<size_t>(UxCharacterTable::kMaxCharacters)) std::abort();
  for (const auto& [id, character] : table.characters())
    if (id < 0 || id > UxCharacterTable::kMaxId || character.id != id) std::abort();
  FCString written = table.text();
  for (int round = 0; round < 2; ++round) {
    UxCharacterTable again;
    again.readText(written.view());
    const FCString rewritten = again.text();
    if (round == 1 && rewritten.view() != written.view()) std::abort();
    written = rewritten;
  }
  return 0;
}

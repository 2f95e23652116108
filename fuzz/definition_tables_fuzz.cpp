// Feeds arbitrary bytes to the readers of "def.se.txt" / "def.music.txt", "def.params.txt",
// "def.transition.txt" with "def.mask.txt", and the release lists, and writes each table back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "registry/release_lists.h"
#include "registry/ux_parameter_table.h"
#include "registry/ux_sound_table.h"
#include "registry/ux_transition_table.h"

using namespace yumetsu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  UxSoundTable sounds(UxSoundTable::Kind::SoundEffect);
  sounds.readText(bytes);
  sounds.text();

  UxParameterTable parameters;
  parameters.readText(bytes);
  const FCString written = parameters.text();
  int lines = 0;
  for (char c : written.view()) lines += c == '\n';
  if (lines != UxParameterTable::kCount) std::abort();

  // The first half as transitions, the second as masks.
  UxTransitionTable transitions;
  transitions.readText(bytes.substr(0, size / 2), bytes.substr(size / 2));
  transitions.text();
  transitions.firstFreeId();

  FCString list;
  readReleaseList(bytes, FCString("/project/"), list);
  return 0;
}

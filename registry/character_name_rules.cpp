/*
 * Turns negative results of UxCharacterTable::registerCharacter into message text, and runs the
 * name checks a character must pass before it is registered. Both are plain lookups with no state.
 */
#include "registry/character_name_rules.h"

#include "registry/cp932_search.h"
#include "registry/speaker_name.h"
#include "registry/ux_character_table.h"
#include "registry_texts.h"

namespace yumetsu {

namespace {

struct RefusalText {
  int result;
  const char* text;
};
// Any result not listed here falls back to kRegisterUnknown.
const RefusalText kRefusals[] = {
    {kRegisterNameTaken, registry_texts::kRegisterNameTaken},
    {kRegisterFull, registry_texts::kRegisterFull},
    {kRegisterNoTable, registry_texts::kRegisterNoTable},
    {kRegisterIdOutOfRange, registry_texts::kCharacterIdTooLarge},
};

}  // namespace

FCString registerRefusal(int result) {
  for (const RefusalText& refusal : kRefusals)
    if (refusal.result == result) return FCString(refusal.text);
  return FCString(registry_texts::kRegisterUnknown);
}

std::optional<FCString> characterNameRefusal(std::string_view name) {
  if (splitSpeakerMark(name).mark != SpeakerMark::None)
    return FCString(registry_texts::kNameStartsWithMark);
  if (name.empty()) return FCString(registry_texts::kNameEmpty);
  // A name holding "a.b" is refused here. A double-byte character whose trail byte equals "@" is
  // not, because the search walks whole characters.
  if (findCp932(name, ".") != std::string_view::npos ||
      findCp932(name, "@") != std::string_view::npos)
    return FCString(registry_texts::kNameHasPeriodOrAt);
  return std::nullopt;
}

}  // namespace yumetsu

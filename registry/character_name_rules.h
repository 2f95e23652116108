#pragma once
// The checks a character's name passes before it is registered, and the words for a refused
// registration. UxCharacterTable::registerCharacter holds the register rule itself.

#include <optional>
#include <string_view>

#include "core/fc_string.h"

namespace yumetsu {

// The message for a negative result of UxCharacterTable::registerCharacter.
FCString registerRefusal(int result);
// The name checks of registering, in order; nothing when the name is acceptable.
std::optional<FCString> characterNameRefusal(std::string_view name);

}  // namespace yumetsu

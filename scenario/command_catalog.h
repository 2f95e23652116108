#pragma once
// CommandCatalog: the constant table of the 267 command types. A command's code is its row
// (0-266); every lookup by a code outside 0-266 (the unknown code -1 included) gives nothing.
// Names are ASCII; labels and descriptions are CP932. The rows come from data/commands.tsv.

#include <cstdint>
#include <optional>
#include <string_view>

namespace yumetsu {

// Display colours of a command's text line (0x00BBGGRR; -1 for the default).
struct CommandColours {
  int32_t text = -1;
  int32_t background = -1;
};

class CommandCatalog {
public:
  static constexpr int kCount = 267;
  // The pseudo-family that holds the codes 2, 5, 27 and 28.
  static constexpr int kPseudoFamily = 268;

  CommandCatalog() = delete;

  // True for the codes 0-266.
  static bool isValid(int code) { return code >= 0 && code < kCount; }
  // The name used in the record text form and in RLD files ("CMD_…").
  static std::optional<std::string_view> nameOf(int code);
  // The code whose name is exactly name (byte-wise, case-sensitive); -1 when none.
  static int codeOf(std::string_view name);
  // Default caption of a new command node (may be empty).
  static std::optional<std::string_view> labelOf(int code);
  // Colour band index 0-23 of the node, or -1 for none and for an invalid code. The
  // move-with-end form of CMD_ENTERLAYOUT is the node's business (see command_band.h).
  static int bandOf(int code);
  static std::optional<CommandColours> coloursOf(int code);
  // Help text with 【0xRRGGBB】…【-1】 and 【BOLD】/【NORMAL】 markup.
  static std::optional<std::string_view> descriptionOf(int code);
  // Catalog data only (0x10000, 0x20000 or 0x30000); nothing in the editor depends on it.
  static std::optional<uint32_t> attributeOf(int code);
  // The representative code of the code's family (itself for most codes); -1 when invalid.
  static int familyOf(int code);
  // True when code is a valid code of family: its family's representative is family, or
  // family is the pseudo-family 268 and code one of 2, 5, 27, 28.
  static bool isInFamily(int code, int family);
};

}  // namespace yumetsu

#pragma once
// UxTransitionTable: the standard transitions ("def.transition.txt") and the user's transition
// masks ("def.mask.txt") in one table by id. Lines are "id<TAB>description" (leading tabs
// skipped; the description ends at the next tab). A mask line replaces a transition line of
// the same id; within one file the first line of an id wins. Only "def.transition.txt" is
// written.

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "core/fc_string.h"

namespace yumetsu {

class UxTransitionTable {
public:
  static constexpr const char* kFileName = "def.transition.txt";
  static constexpr const char* kMaskFileName = "def.mask.txt";
  static constexpr uint32_t kFirstMaskId = 300;
  static constexpr uint32_t kMaskIdStep = 16;

  const FCString& path() const { return path_; }
  void setPath(const FCString& path) { path_ = path; }
  void clear();

  const std::map<uint32_t, FCString>& entries() const { return entries_; }
  std::optional<FCString> description(uint32_t id) const;
  // Sets id's description, replacing an existing one.
  void set(uint32_t id, const FCString& text);
  // The first free id for a new mask: 300, 316, 332, … are tested until one is free; the
  // result is the first free id after the last occupied test point (300 itself when free).
  uint32_t firstFreeId() const;

  // The picker's items: id + "." + description in id order, and the index of selectedId's
  // item (nothing when not given or not found).
  struct ComboItems {
    std::vector<FCString> items;
    std::optional<size_t> selected;
  };
  ComboItems comboItems(std::optional<uint32_t> selectedId = std::nullopt) const;

  // The lines of one file, first line of an id first.
  static std::map<uint32_t, FCString> readLines(std::string_view text);
  // Reads the transition text, then the mask text over it.
  void readText(std::string_view transitions, std::string_view masks);
  FCString text() const;
  // Loads path and, beside it, "def.mask.txt".
  void load(const FCString& path, const FCString& maskPath);
  void save() const;

private:
  FCString path_;
  std::map<uint32_t, FCString> entries_;
};

}  // namespace yumetsu

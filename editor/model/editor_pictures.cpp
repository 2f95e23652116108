/*
 * Loads the chart view's pictures lazily and caches them in two maps, one by number and one by
 * file name. The first lookup of a key inserts an empty slot and tries the load once. The slot
 * keeps the result, null when the load failed, so later lookups of that key never touch the disk
 * again.
 */
#include "editor/model/editor_pictures.h"

#include <optional>
#include <utility>

#include "production/editor_data.h"

namespace yumetsu {

namespace {

constexpr int kLargestNumber = 999;  // names carry three digits

}  // namespace

EditorPictures::EditorPictures(FCString folder) : folder_(std::move(folder)) {}

EditorPictures EditorPictures::installed() {
  const std::optional<FCString> data = editorDataFolder();
  // Without a data folder every picture is absent: the chart is drawn without them.
  return EditorPictures(data ? installedPath(*data, "data\\res\\") : FCString());
}

const FCVSurface24* EditorPictures::find(int number) {
  if (number < 0 || number > kLargestNumber) return nullptr;
  // try_emplace reports added only the first time, so a slot left null by a failed load is never
  // retried.
  auto [slot, added] = loaded_.try_emplace(number);
  if (added && !folder_.view().empty()) {
    auto picture = std::make_unique<FCVSurface24>();
    FCString path(folder_);
    // The number is written as three decimal digits: 7 gives "n007.ymg".
    path.append("n").appendNumber(number, 10, 3).append(".ymg");
    if (picture->loadPicture(path)) slot->second = std::move(picture);
  }
  return slot->second.get();
}

const FCVSurface24* EditorPictures::findFile(std::string_view fileName) {
  auto [slot, added] = loadedFiles_.try_emplace(std::string(fileName));
  // Without a folder, or with an empty name, the slot is still recorded as null and returned.
  if (added && !folder_.view().empty() && !fileName.empty()) {
    auto picture = std::make_unique<FCVSurface24>();
    FCString path(folder_);
    path.append(fileName);
    if (picture->loadPicture(path)) slot->second = std::move(picture);
  }
  return slot->second.get();
}

}  // namespace yumetsu

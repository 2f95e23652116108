#pragma once
// EditorPictures: the chart view's own pictures ("n000.ymg" … in the editor's "data\res\"
// folder), each read from disk at most once and kept by number. A picture whose file is
// missing or unreadable stays absent and is not tried again.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/fc_string.h"
#include "media/fc_vsurface24.h"

namespace yumetsu {

class EditorPictures {
public:
  // folder: CP932, ending in "\", holding the "nNNN.ymg" files.
  explicit EditorPictures(FCString folder);

  // The pictures of the installed editor ("data\res\" under the program data folder).
  static EditorPictures installed();

  // Picture number (0-999) with its alpha plane, or null when its file is missing, unreadable
  // or number is out of range.
  const FCVSurface24* find(int number);
  // The picture of another file of the folder (fileName in CP932, such as "c000.ymg"), read
  // at most once like the numbered ones; null when missing or unreadable.
  const FCVSurface24* findFile(std::string_view fileName);

private:
  FCString folder_;
  std::map<int, std::unique_ptr<FCVSurface24>> loaded_;  // null: tried and absent
  std::map<std::string, std::unique_ptr<FCVSurface24>, std::less<>> loadedFiles_;
};

}  // namespace yumetsu

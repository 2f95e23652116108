#include "media/ymg_conversion.h"

#include "core/cp932_walk.h"
#include "core/fc_file_enumeration.h"
#include "media/fc_susie_plugin.h"
#include "media/picture_error.h"
#include "media/picture_file_io.h"
#include "media/picture_loader.h"

namespace yumetsu {

namespace {

// name without its last extension, then ".ymg". A "." is never the trail byte of a
// double-byte character, so a byte search is safe.
FCString ymgName(const FCString& name) {
  const std::string_view n = name.view();
  const size_t dot = n.find_last_of('.');
  FCString out(dot == std::string_view::npos || dot == 0 ? n : n.substr(0, dot));
  out.append(".ymg");
  return out;
}

// The folder part of a framework path, ending in "\" (empty for a bare name).
FCString folderOf(const FCString& path) {
  const std::string_view p = path.view();
  size_t end = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const auto c = static_cast<unsigned char>(p[i]);
    if (c == '\\' || c == '/') {
      end = i + 1;
    } else if (isCp932LeadByte(c) && i + 1 < p.size()) {
      ++i;  // the trail byte may be 0x5C and is no separator
    }
  }
  return FCString(p.substr(0, end));
}

}  // namespace

void writeYmg(const FCString& path, const EncodedYmg& ymg) {
  writePictureFile(path, ymg.fileBytes());
}

YmgConversion convertToYmg(const FCString& pattern, const FCString& outputFolder, int32_t key) {
  YmgConversion result;
  FCString folder = outputFolder;
  if (!folder.empty() && folder.view().back() != '\\' && folder.view().back() != '/')
    folder.append('\\');
  FCFileEnumeration files(pattern);
  while (files.next()) {
    if (files.isFolder()) continue;
    const FCString source = files.fullPath();
    FCString target = folder.empty() ? folderOf(source) : folder;
    target.append(ymgName(files.name()));
    try {
      if (FCSusiePlugIn::isPluginFile(source.view()))
        throw PictureError(FCSusiePlugIn::pluginRefusal());
      const LoadedPicture loaded = decodePictureForConversion(readPictureFile(source));
      writeYmg(target, encodeYmg(loaded.picture, key, kYmgLzssAlt, loaded.ymgBlock));
      result.written.push_back(target);
    } catch (const PictureError& e) {
      result.failed.push_back({source, e.what()});
    }
  }
  return result;
}

}  // namespace yumetsu

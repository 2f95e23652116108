/*
 * Loads a picture by its kind: detectPictureKind picks the decoder, and each branch fills
 * LoadedPicture with the picture and the file's own depth. loadPictureFile refuses plug-in files
 * before reading any byte. decodePictureForConversion keeps PNG palettes and narrows 32-bit PNG
 * colour to 24 bits.
 */
#include "media/picture_loader.h"

#include "media/bmp_codec.h"
#include "media/dib_pixels.h"
#include "media/fc_susie_plugin.h"
#include "media/picture_error.h"
#include "media/picture_file_io.h"
#include "media/ymg_codec.h"

namespace yumetsu {

LoadedPicture decodePicture(std::span<const uint8_t> bytes, PngLayout layout) {
  LoadedPicture loaded;
  loaded.kind = detectPictureKind(bytes);
  switch (loaded.kind) {
    case PictureKind::Ymg: {
      // The .ymg header and its extra block are kept along with the picture and moved out of the
      // decoded image.
      YmgImage image = decodeYmg(bytes);
      loaded.ymgHeader = image.header;
      loaded.ymgBlock = std::move(image.block);
      loaded.picture = std::move(image.picture);
      loaded.sourceBitsPerPixel = static_cast<int>(image.header.bitsPerPixel);
      return loaded;
    }
    case PictureKind::Png: {
      // readPngInfo and decodePng each parse the header with their own reader. The depth recorded
      // is the file's, not the 8 or 32 bits decodePng produces.
      const PngInfo info = readPngInfo(bytes);
      loaded.picture = decodePng(bytes, layout);
      loaded.sourceBitsPerPixel = info.bitsPerPixel();
      return loaded;
    }
    case PictureKind::Bitmap:
      loaded.picture.dib = decodeBmp(bytes);
      loaded.sourceBitsPerPixel = loaded.picture.dib.bitsPerPixel();
      return loaded;
    case PictureKind::Mcg:
      throw PictureError("multi-picture containers (\"MCG \") are not supported");
    case PictureKind::Mpeg1: throw PictureError("an MPEG-1 stream is not a picture");
    case PictureKind::Unknown: break;
  }
  // Reached only for Unknown; the message is the plug-in refusal.
  throw PictureError(FCSusiePlugIn::refusal());
}

LoadedPicture loadPictureFile(const FCString& path, PngLayout layout) {
  if (FCSusiePlugIn::isPluginFile(path.view())) throw PictureError(FCSusiePlugIn::pluginRefusal());
  const std::vector<uint8_t> bytes = readPictureFile(path);
  return decodePicture(bytes, layout);
}

LoadedPicture decodePictureForConversion(std::span<const uint8_t> bytes) {
  LoadedPicture loaded = decodePicture(bytes, PngLayout::KeepPalette);
  FCDib& dib = loaded.picture.dib;
  // Applies only to 32-bit PNG colour without bit fields. A PNG alpha plane stays in
  // picture.alpha, separate from the colour narrowed here.
  if (loaded.kind == PictureKind::Png && dib.bitsPerPixel() == 32 && !dib.bitFields) {
    // The rows are already blue, green, red, 0: dib24FromBgr0 takes them as they are.
    dib = dib24FromBgr0(dib.bits.data(), dib.width(), dib.height());
  }
  return loaded;
}

}  // namespace yumetsu

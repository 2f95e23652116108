// yumetsu-cli image: facts about a picture file, and conversion between .png, .bmp and .ymg.

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "apps/yumetsu-cli/commands.h"
#include "media/bmp_codec.h"
#include "media/fc_susie_plugin.h"
#include "media/picture_error.h"
#include "media/picture_file_io.h"
#include "media/picture_loader.h"
#include "media/png_codec.h"
#include "media/ymg_codec.h"

namespace yumetsu {

namespace {

// Reads a picture file and either prints its format, size, depth and alpha (plus the YMG storage
// and key), or re-encodes it according to the output extension. runImage dispatches to runInfo or
// runConvert. Both go through load, which refuses Susie plug-in files and decodes the bytes into a
// LoadedPicture. Conversion parses its options first and checks the output extension before
// reading the input. Read errors are reported against the input, and encode or write errors
// against the output.
constexpr const char* kUsage =
    "yumetsu-cli image info FILE\n"
    "       yumetsu-cli image convert IN OUT [--storage raw|lzss|lzss2] [--key N]\n"
    "  convert writes OUT by its extension (.png, .bmp or .ymg); a .ymg is stored with LZSS\n"
    "  and not scrambled unless --key gives a key (0 draws one; -1 means none)";

struct StorageName {
  const char* name;
  uint32_t storage;
};
// Row order matters: --storage lzss takes the first "lzss" row, kYmgLzssAlt, while storageName
// still finds "lzss" for kYmgLzss through the last row.
constexpr StorageName kStorageNames[] = {
    {"raw", kYmgRaw}, {"lzss", kYmgLzssAlt}, {"lzss2", kYmgLzss2}, {"lzss", kYmgLzss}};

const char* storageName(uint32_t storage) {
  for (const StorageName& s : kStorageNames)
    if (s.storage == storage) return s.name;
  // A storage value outside the table prints as "unknown" beside its hex number.
  return "unknown";
}

const char* alphaText(const Picture& picture) {
  if (!picture.hasAlpha()) return "no";
  return picture.alphaKind == AlphaKind::Mask ? "yes (mask)" : "yes (8-bit)";
}

int usage() {
  std::fprintf(stderr, "usage: %s\n", kUsage);
  return 2;
}

int fail(const std::string& path, const std::string& why) {
  std::fprintf(stderr, "yumetsu-cli image: %s: %s\n", path.c_str(), why.c_str());
  return 1;
}

// The picture of a file as the conversion writes it (PNG colour as 24 bits).
LoadedPicture load(const std::string& path) {
  // A plug-in file is refused before its bytes are read.
  if (FCSusiePlugIn::isPluginFile(path)) throw PictureError(FCSusiePlugIn::pluginRefusal());
  return decodePictureForConversion(readPictureFile(path));
}

int runInfo(int argc, char** argv) {
  if (argc != 1) return usage();
  const std::string path = argv[0];
  try {
    const LoadedPicture loaded = load(path);
    std::printf("format: %s\n", pictureKindName(loaded.kind));
    std::printf("width: %d\n", loaded.picture.dib.width());
    std::printf("height: %d\n", loaded.picture.dib.height());
    std::printf("bits per pixel: %d\n", loaded.sourceBitsPerPixel);
    std::printf("alpha: %s\n", alphaText(loaded.picture));
    if (loaded.kind == PictureKind::Ymg) {
      const uint32_t storage = loaded.ymgHeader.storage();
      std::printf("storage: %s (0x%02x)\n", storageName(storage), storage);
      std::printf("key: %d\n", loaded.ymgHeader.key);
    }
    return 0;
  } catch (const PictureError& e) {
    return fail(path, e.what());
  }
}

std::string lowerExtension(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  // Only '/' separates folders. "a.d/out" has its dot before the slash and gives "", as does a
  // name without a dot. "OUT.PNG" gives ".png", dot included.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path.substr(dot);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

bool parseKey(const char* text, int32_t& key) {
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text, &end, 10);
  // The whole text must be a base-10 number within int32: "12x", "" and "3000000000" are all
  // rejected.
  if (errno != 0 || end == text || *end != '\0' || value < INT32_MIN || value > INT32_MAX)
    return false;
  key = static_cast<int32_t>(value);
  return true;
}

// PNG alpha is opacity: a mask plane (kind 1) becomes fully opaque wherever it is set, as the
// surfaces show it.
void maskToOpacity(Picture& picture) {
  if (picture.alphaKind != AlphaKind::Mask) return;
  // Any set mask value, say 1, becomes 255; an unset value stays 0.
  for (uint8_t& v : picture.alpha) v = v ? 255 : 0;
  picture.alphaKind = AlphaKind::Full;
}

int runConvert(int argc, char** argv) {
  std::vector<std::string> paths;
  // Without --storage a .ymg gets the storage of the first "lzss" row; without --key it gets
  // kNoKey.
  uint32_t storage = kYmgLzssAlt;
  int32_t key = YmgHeader::kNoKey;
  for (int i = 0; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An option given last with no value fails the i + 1 < argc test, falls to the "--" branch and
    // becomes a usage error.
    if (arg == "--storage" && i + 1 < argc) {
      const std::string_view value = argv[++i];
      bool known = false;
      for (const StorageName& s : kStorageNames) {
        if (value == s.name) {
          storage = s.storage;
          known = true;
          break;
        }
      }
      if (!known) return usage();
    } else if (arg == "--key" && i + 1 < argc) {
      if (!parseKey(argv[++i], key)) return usage();
    } else if (arg.starts_with("--")) {
      return usage();
    } else {
      paths.emplace_back(arg);
    }
  }
  // Exactly two non-option arguments are accepted: IN, then OUT.
  if (paths.size() != 2) return usage();
  const std::string& in = paths[0];
  const std::string& out = paths[1];
  const std::string ext = lowerExtension(out);
  // This is checked before the input is read, so an unsupported OUT never loads IN.
  if (ext != ".png" && ext != ".bmp" && ext != ".ymg") {
    return fail(out, "unsupported output format (use .png, .bmp or .ymg)");
  }
  LoadedPicture loaded;
  try {
    loaded = load(in);
  } catch (const PictureError& e) {
    return fail(in, e.what());
  }
  try {
    std::vector<uint8_t> bytes;
    if (ext == ".png") {
      // maskToOpacity changes loaded itself, and only the PNG branch calls it.
      maskToOpacity(loaded.picture);
      bytes = encodePng(loaded.picture);
    } else if (ext == ".bmp") {
      if (loaded.picture.hasAlpha()) {
        std::fprintf(stderr,
                     "yumetsu-cli image: %s: bitmaps carry no alpha; the alpha plane is dropped\n",
                     out.c_str());
      }
      bytes = encodeBmp(loaded.picture.dib);
    } else {
      // loaded.ymgBlock goes back to the encoder along with the chosen key and storage.
      bytes = encodeYmg(loaded.picture, key, storage, loaded.ymgBlock).fileBytes();
    }
    writePictureFile(out, bytes);
  } catch (const PictureError& e) {
    return fail(out, e.what());
  }
  // ext.c_str() + 1 skips the dot. The size and depth printed are those of the decoded DIB, not
  // the source's bits per pixel.
  std::printf("%s: %s %d x %d, %d bits per pixel\n", out.c_str(), ext.c_str() + 1,
              loaded.picture.dib.width(), loaded.picture.dib.height(),
              loaded.picture.dib.bitsPerPixel());
  return 0;
}

int runImage(int argc, char** argv) {
  if (argc < 1) return usage();
  if (std::strcmp(argv[0], "info") == 0) return runInfo(argc - 1, argv + 1);
  if (std::strcmp(argv[0], "convert") == 0) return runConvert(argc - 1, argv + 1);
  return usage();
}

CliCommandRegistrar imageCommand{
    {"image", "show facts about a picture, or convert it", kUsage, runImage}};

}  // namespace

}  // namespace yumetsu

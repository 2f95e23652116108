/*
 * Turns CP932 characters into 17-level glyph images by way of fontconfig and FreeType. A face name
 * is mapped to a fontconfig family, fontconfig picks a file under one process-wide lock, and the
 * source opens a FreeType face for it under the shared library's lock. The source caches fonts by
 * face name, clamped height, bold and italic. Each font caches glyphs by code under its own lock.
 * A glyph goes from CP932 to a Unicode code point, through an outline load with optional shear and
 * emboldening, and is rendered and reduced to coverage levels.
 */
#include "media/font_source.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>

#include "core/encoding.h"
#include "text_texts.h"

namespace yumetsu {

namespace {

// fontconfig answers no match with this number (FcResultNoMatch) in the failure box.
constexpr int kNoFontFile = 1;
// Upper bound of the pixel-height clamp in open; the clamped value is both the cache key and the
// FreeType size, so heights 600 and 512 share one font.
constexpr int kMaxPixelHeight = 512;

// A CP932 face name of the editor compared byte for byte in fontconfigFamily, and the fontconfig
// family it stands for.
struct FaceAlias {
  const char* faceName;  // CP932
  const char* family;
};
const FaceAlias kFaceAliases[] = {
    {text_texts::kFaceGothic, "IPAGothic"},
    {text_texts::kFacePGothic, "IPAPGothic"},
    {text_texts::kFaceUiGothic, "IPAPGothic"},
};

// The FreeType library, shared by the fonts of one source; face creation and release are
// serialised by its lock, as FreeType asks.
struct FreeTypeLibrary {
  // Stays null when FT_Init_FreeType fails; open then reports kNoFontFile for every font not
  // already cached.
  FT_Library library = nullptr;
  std::mutex lock;
  FreeTypeLibrary() {
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  // Every font holds a shared pointer to this object, so FT_Done_FreeType runs only after the last
  // face has been released.
  ~FreeTypeLibrary() {
    if (library) FT_Done_FreeType(library);
  }
};

// The Unicode code point of a CP932 character; 0 when CP932 has none.
char32_t unicodeOf(uint16_t code) {
  char bytes[2];
  size_t n = 0;
  // A double-byte code is written lead byte first, e.g. 0x8140 gives 0x81, 0x40; a code up to 0xFF
  // gives one byte.
  if (code > 0xFF) bytes[n++] = static_cast<char>(code >> 8);
  bytes[n++] = static_cast<char>(code & 0xFF);
  const TextConversion utf8 = cp932ToUtf8(std::string_view(bytes, n));
  if (!utf8 || utf8.text.empty()) return 0;
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.text.data());
  const size_t len = utf8.text.size();
  // Decodes only the first UTF-8 sequence by hand, e.g. E3 80 80 gives (3 << 12) | (0 << 6) | 0 =
  // 0x3000; a sequence cut short falls through to 0.
  if (s[0] < 0x80) return s[0];
  if (len >= 2 && (s[0] & 0xE0) == 0xC0) return (s[0] & 0x1F) << 6 | (s[1] & 0x3F);
  if (len >= 3 && (s[0] & 0xF0) == 0xE0)
    return (s[0] & 0x0F) << 12 | (s[1] & 0x3F) << 6 | (s[2] & 0x3F);
  if (len >= 4)
    return (s[0] & 0x07) << 18 | (s[1] & 0x3F) << 12 | (s[2] & 0x3F) << 6 | (s[3] & 0x3F);
  return 0;
}

class FreeTypeFont final : public GlyphFont {
public:
  FreeTypeFont(std::shared_ptr<FreeTypeLibrary> library, FT_Face face, const LogicalFont& font)
      : library_(std::move(library)), face_(face), bold_(font.bold()), italic_(font.italic()) {
    const FT_Size_Metrics& m = face_->size->metrics;
    // FreeType metrics are 26.6 fixed point; adding 63 before the shift rounds up, e.g. 1000 (15.6
    // px) becomes 16.
    ascent_ = static_cast<int>((m.ascender + 63) >> 6);
    // The descender is negative in FreeType, so it is negated and rounded up like the ascent
    // before being added.
    cellHeight_ = ascent_ + static_cast<int>((-m.descender + 63) >> 6);
  }
  ~FreeTypeFont() override {
    // Done under the library lock because face release must not run alongside FT_New_Face in open.
    std::lock_guard<std::mutex> guard(library_->lock);
    FT_Done_Face(face_);
  }

  int ascent() const override { return ascent_; }
  int cellHeight() const override { return cellHeight_; }

  // Failures are cached as well as successes, so a code that failed once returns the same error
  // without being rasterised again. The returned pointer stays valid because entries are never
  // erased and map nodes do not move.
  const GlyphImage* glyph(uint16_t code, int& error) override {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = cache_.find(code);
    if (found == cache_.end()) found = cache_.emplace(code, rasterise(code)).first;
    error = found->second.error;
    return found->second.error == 0 ? &found->second.image : nullptr;
  }

private:
  struct Cached {
    GlyphImage image;
    int error = 0;
  };

  Cached rasterise(uint16_t code) {
    Cached out;
    // A code with no Unicode mapping yields code point 0, which also asks FreeType for index 0.
    const FT_UInt index = FT_Get_Char_Index(face_, unicodeOf(code));  // 0: the missing glyph
    // FT_LOAD_NO_BITMAP skips embedded bitmaps, so the slot holds an outline that the shear and
    // emboldening can change.
    FT_Error e = FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP);
    if (e == 0 && italic_ && face_->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
      // The 16.16 matrix maps x to x + 0.213·y and leaves y unchanged, so higher parts of the
      // outline lean right.
      const FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
      FT_Outline_Transform(&face_->glyph->outline, &shear);
    }
    if (e == 0 && bold_) FT_GlyphSlot_Embolden(face_->glyph);
    if (e == 0) e = FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL);
    // An error from loading or rendering is returned with an empty image.
    if (e != 0) {
      out.error = e;
      return out;
    }
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    std::vector<uint8_t> levels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
      const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
      for (int x = 0; x < w; ++x) {
        // Mono bitmaps pack eight pixels per byte, highest bit first, e.g. x = 10 reads bit 5 of
        // byte 1; each bit becomes 0 or 255 and so level 0 or 16.
        const uint8_t grey = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                 ? ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0)
                                 : row[x];
        levels[static_cast<size_t>(y) * w + x] = coverageLevel(grey);
      }
    }
    // The advance is 26.6 fixed point; adding 32 rounds to the nearest pixel, e.g. 650 gives 10.
    const int advance = static_cast<int>((slot->advance.x + 32) >> 6);
    out.image =
        makeGlyphImage(w, h, slot->bitmap_left, slot->bitmap_top, advance, std::move(levels));
    return out;
  }

  std::shared_ptr<FreeTypeLibrary> library_;
  FT_Face face_;
  bool bold_;
  bool italic_;
  int ascent_ = 0;
  int cellHeight_ = 0;
  std::mutex lock_;
  std::unordered_map<uint16_t, Cached> cache_;  // node-based: glyphs never move
};

class FreeTypeFontSource final : public GlyphFontSource {
public:
  FreeTypeFontSource() : library_(std::make_shared<FreeTypeLibrary>()) {}

  std::shared_ptr<GlyphFont> open(const LogicalFont& font, int& error) override {
    // The magnitude of the height is used and then clamped, e.g. -16 gives 16 and 0 gives 1.
    const int height = std::clamp(font.height < 0 ? -font.height : font.height, 1, kMaxPixelHeight);
    const Key key{font.faceName.str(), height, font.bold(), font.italic()};
    std::lock_guard<std::mutex> guard(lock_);
    // On a cache hit the shared font is returned and error is left as the caller set it.
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    if (!library_->library) {
      error = kNoFontFile;
      return nullptr;
    }
    // matchFontFace takes the fontconfig lock while this source's lock is held.
    const std::optional<FontFaceMatch> match = matchFontFace(font.faceName);
    if (!match) {
      error = kNoFontFile;
      return nullptr;
    }
    FT_Face face = nullptr;
    {
      std::lock_guard<std::mutex> libraryGuard(library_->lock);
      error = FT_New_Face(library_->library, match->file.c_str(), match->index, &face);
      if (error == 0) error = FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(height));
      // A failed face is released and not cached, so a later open tries again.
      if (error != 0) {
        if (face) FT_Done_Face(face);
        return nullptr;
      }
    }
    LogicalFont wanted = font;
    wanted.height = height;
    auto opened = std::make_shared<FreeTypeFont>(library_, face, wanted);
    // The map keeps each font alive for the life of the source, even when callers drop theirs.
    fonts_.emplace(key, opened);
    return opened;
  }

private:
  using Key = std::tuple<std::string, int, bool, bool>;
  std::shared_ptr<FreeTypeLibrary> library_;
  std::mutex lock_;
  std::map<Key, std::shared_ptr<GlyphFont>> fonts_;
};

// A single function-local lock shared by all sources, since fontconfig's default configuration is
// process-wide.
std::mutex& fontconfigLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

std::string fontconfigFamily(const FCString& faceName) {
  for (const FaceAlias& alias : kFaceAliases)
    if (faceName.view() == alias.faceName) return alias.family;
  const TextConversion utf8 = cp932ToUtf8(faceName.view());
  // A name that does not convert, or converts to nothing, asks for "IPAGothic".
  if (!utf8 || utf8.text.empty()) return "IPAGothic";
  return utf8.text;
}

std::optional<FontFaceMatch> matchFontFace(const FCString& faceName) {
  std::lock_guard<std::mutex> guard(fontconfigLock());
  if (!FcInit()) return std::nullopt;
  const std::string family = fontconfigFamily(faceName);
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return std::nullopt;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // Requiring a scalable face lets FT_Set_Pixel_Sizes serve any clamped height.
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitution steps fill in the pattern's defaults before matching.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!found) return std::nullopt;
  std::optional<FontFaceMatch> match;
  FcChar8* file = nullptr;
  // A match without a file path yields nullopt; when the pattern has no index the index stays 0,
  // and when it has no family the family stays empty.
  if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file) {
    match.emplace();
    match->file = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(found, FC_INDEX, 0, &index) == FcResultMatch) match->index = index;
    FcChar8* name = nullptr;
    if (FcPatternGetString(found, FC_FAMILY, 0, &name) == FcResultMatch && name)
      match->family = reinterpret_cast<const char*>(name);
  }
  // The strings were copied into std::string first because the pointers from FcPatternGetString
  // belong to found.
  FcPatternDestroy(found);
  return match;
}

// Each call gets its own FreeType library and empty caches.
std::unique_ptr<GlyphFontSource> makeFreeTypeFontSource() {
  return std::make_unique<FreeTypeFontSource>();
}

GlyphFontSource& systemFontSource() {
  // A function-local static is built on first use and shared by every later caller.
  static FreeTypeFontSource source;
  return source;
}

}  // namespace yumetsu

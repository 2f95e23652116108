#pragma once
// The system's glyphs: FreeType rasterises, fontconfig finds the font file. The face names
// of the editor map to Debian's IPA Gothic faces ("ＭＳ ゴシック" → IPAGothic,
// "ＭＳ Ｐゴシック" and "MS UI Gothic" → IPAPGothic); any other name goes to fontconfig's
// best match. Fonts are opened once per (face, height, bold, italic) and keep every glyph
// they rasterise.

#include <optional>
#include <string>

#include "core/fc_string.h"
#include "media/glyph_font.h"

namespace yumetsu {

// The fontconfig family asked for a face name (CP932): the IPA face of the two editor names,
// else the name in UTF-8 (an unconvertible name asks for "IPAGothic").
std::string fontconfigFamily(const FCString& faceName);

// The font file fontconfig picks for a face name.
struct FontFaceMatch {
  std::string file;    // native path
  int index = 0;       // face index inside the file
  std::string family;  // the family found (UTF-8)
};
std::optional<FontFaceMatch> matchFontFace(const FCString& faceName);

// A FreeType font source of its own (fonts and glyph caches not shared with other sources).
std::unique_ptr<GlyphFontSource> makeFreeTypeFontSource();

// The process-wide FreeType source that text areas use unless given another.
GlyphFontSource& systemFontSource();

}  // namespace yumetsu

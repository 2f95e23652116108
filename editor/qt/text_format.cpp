/*
 * Converts a TextStyle into a Qt character format for drawing a styled run.
 */
#include "editor/qt/text_format.h"

#include <QColor>
#include <QFont>

namespace yumetsu {

QTextCharFormat textFormatOf(const TextStyle& style) {
  QTextCharFormat format;
  if (!style.defaultColour) {
    const uint32_t bgr = style.colour;
    // Red sits in the low byte: 0x00FF0080 gives red 0x80, green 0, blue 0xFF.
    format.setForeground(QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
  }
  format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(style.italic);
  format.setFontUnderline(style.underline);
  return format;
}

}  // namespace yumetsu

#pragma once
// The character format Qt draws a styled run of marked-up text with: its colour (0x00BBGGRR;
// the default colour leaves the widget's own), bold, italic and underline.

#include <QTextCharFormat>

#include "media/markup.h"

namespace yumetsu {

QTextCharFormat textFormatOf(const TextStyle& style);

}  // namespace yumetsu

/*
 * Paints the background first, then stretches the picture over the rectangle fitInto chose, so the
 * uncovered margins keep the background colour.
 */
#include "media/fitted_picture.h"

#include "media/fit_into.h"

namespace yumetsu {

FCRect drawFittedPicture(const FCVSurface24& picture, FCVSurface24& dest, uint32_t background) {
  // The fill comes before any size check, so an empty picture still leaves dest cleared.
  dest.fill(background);
  const FCRect fitted = fitInto(picture.width(), picture.height(), dest.width(), dest.height());
  if (picture.empty() || fitted.isEmpty()) return FCRect();
  picture.stretch(dest, fitted, FCRect(0, 0, picture.width(), picture.height()));
  return fitted;
}

}  // namespace yumetsu

// A widget header below the widget layers.
#include "media/fc_dib.h"
#include <QImage>

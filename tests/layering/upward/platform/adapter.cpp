// An adapter may use core only.
#include "core/clock.h"
#include "media/fc_dib.h"

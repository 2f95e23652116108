// A test may use its module, what lies beneath it and the test doubles; not what lies above.
#include "core/testing/temp_dir.h"
#include "scenario/tests/helpers.h"
#include "media/fc_dib.h"
#include "production/project_tree.h"

// The editor model knows no widgets.
#include "production/project_tree.h"
#include "editor/qt/chart_widget.h"

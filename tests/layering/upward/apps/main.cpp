// The programs may use everything.
#include <QApplication>
#include "editor/qt/chart_widget.h"
#include "platform/spawn_launcher.h"
#include "patchfiles/qt/dialog.h"

#pragma once

#include <QIcon>

namespace lurno {

// The program's icon, drawn rather than shipped: a window with a hole, in colour while the
// hook is active, grey while it is not.
QIcon programIcon(bool active);

}

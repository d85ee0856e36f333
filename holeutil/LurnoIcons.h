#pragma once

#include <QIcon>

namespace lurno {

// The program's icon, a window with a hole: in colour while the hook is active, grey while it
// is not. Drawn for the program and built into it.
QIcon programIcon(bool active);

}

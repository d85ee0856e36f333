/*
 * Loads one of two built-in SVG icons by the active flag.
 */
#include "holeutil/LurnoIcons.h"

namespace lurno {

QIcon programIcon(bool active)
{
    return QIcon(active ? QStringLiteral(":/lurno/icons/lurno.svg")
                        : QStringLiteral(":/lurno/icons/lurno-inactive.svg"));
}

}

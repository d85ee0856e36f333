#pragma once

#include "platform/Color.h"

#include <QColor>
#include <QPalette>

namespace platform {

// The colour to paint with. System colours come from the palette (the application's when none
// is given); clNone is transparent and clDefault an invalid QColor (keep the widget's own).
QColor toQColor(TColor color);
QColor toQColor(TColor color, const QPalette& palette);
TColor fromQColor(const QColor& color);

}

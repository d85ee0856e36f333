#pragma once

#include "platform/FontSetting.h"

#include <QFont>

class QWidget;

namespace platform {

QFont toQFont(const FontSetting& setting);
// Sets the widget's font and its text colours (Text, WindowText, ButtonText).
void applyFont(const FontSetting& setting, QWidget* widget);
// A pixel-sized font is converted to points with the screen's logical resolution.
FontSetting fontFromQFont(const QFont& font, TColor color = clWindowText);

}

#include "platform/gui/ColorPaint.h"

#include <QApplication>

namespace platform {

namespace {

struct SystemRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Windows system colour index -> the palette entry that plays its part.
SystemRole systemRole(int index)
{
    using P = QPalette;
    switch (index) {
    case 0: return {P::Active, P::Button};           // scroll bar
    case 1: return {P::Active, P::Window};           // desktop
    case 2: return {P::Active, P::Highlight};        // active caption
    case 3: return {P::Active, P::Mid};              // inactive caption
    case 4: return {P::Active, P::Window};           // menu
    case 5: return {P::Active, P::Base};             // window
    case 6: return {P::Active, P::Shadow};           // window frame
    case 7: return {P::Active, P::WindowText};       // menu text
    case 8: return {P::Active, P::Text};             // window text
    case 9: return {P::Active, P::HighlightedText};  // caption text
    case 10: return {P::Active, P::Button};          // active border
    case 11: return {P::Active, P::Button};          // inactive border
    case 12: return {P::Active, P::Mid};             // application workspace
    case 13: return {P::Active, P::Highlight};
    case 14: return {P::Active, P::HighlightedText};
    case 15: return {P::Active, P::Button};  // button face
    case 16: return {P::Active, P::Dark};    // button shadow
    case 17: return {P::Disabled, P::Text};  // grey text
    case 18: return {P::Active, P::ButtonText};
    case 19: return {P::Inactive, P::WindowText};  // inactive caption text
    case 20: return {P::Active, P::Light};         // button highlight
    case 21: return {P::Active, P::Shadow};        // 3D dark shadow
    case 22: return {P::Active, P::Midlight};      // 3D light
    case 23: return {P::Active, P::ToolTipText};
    case 24: return {P::Active, P::ToolTipBase};
    case 26: return {P::Active, P::Link};       // hot-tracked item
    case 27: return {P::Active, P::Highlight};  // gradient of the active caption
    case 28: return {P::Active, P::Mid};        // gradient of the inactive caption
    case 29: return {P::Active, P::Highlight};  // menu highlight
    case 30: return {P::Active, P::Window};     // menu bar
    default: return {P::Active, P::Window};
    }
}

}

QColor toQColor(TColor color)
{
    return toQColor(color, QApplication::palette());
}

QColor toQColor(TColor color, const QPalette& palette)
{
    if (color == clNone)
        return QColor(Qt::transparent);
    if (color == clDefault)
        return QColor();
    if (isSystemColor(color)) {
        const SystemRole r = systemRole(color & 0xFF);
        return palette.color(r.group, r.role);
    }
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor fromQColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return TColor(rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16));
}

}

#include "platform/gui/FontPaint.h"

#include "platform/gui/ColorPaint.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace platform {

namespace {

double logicalDpi()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const double dpi = screen->logicalDotsPerInchY();
        if (dpi > 0)
            return dpi;
    }
    return 96.0;
}

}

QFont toQFont(const FontSetting& setting)
{
    // A family this system lacks (the stored default "MS Sans Serif" on Linux) would get an
    // arbitrary fallback; the application's own UI family is the sensible stand-in.
    QFont font(QFontDatabase::hasFamily(setting.family) ? setting.family : QGuiApplication::font().family());
    if (setting.pointSize > 0)
        font.setPointSize(setting.pointSize);
    font.setBold(setting.bold);
    font.setItalic(setting.italic);
    font.setUnderline(setting.underline);
    font.setStrikeOut(setting.strikeout);
    return font;
}

void applyFont(const FontSetting& setting, QWidget* widget)
{
    if (!widget)
        return;
    widget->setFont(toQFont(setting));
    const QColor text = toQColor(setting.color, widget->palette());
    if (!text.isValid())
        return;
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(role, text);
    widget->setPalette(palette);
}

FontSetting fontFromQFont(const QFont& font, TColor color)
{
    FontSetting setting;
    setting.family = font.family();
    int size = font.pointSize();
    if (size <= 0 && font.pixelSize() > 0)
        size = int(std::lround(font.pixelSize() * 72.0 / logicalDpi()));
    setting.pointSize = size > 0 ? size : FontSetting{}.pointSize;
    setting.bold = font.bold();
    setting.italic = font.italic();
    setting.underline = font.underline();
    setting.strikeout = font.strikeOut();
    setting.color = color;
    return setting;
}

}

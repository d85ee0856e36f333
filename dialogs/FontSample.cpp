#include "dialogs/FontSample.h"
#include "platform/gui/FontPaint.h"

FontSample::FontSample(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAlignment(Qt::AlignCenter);
    setMinimumHeight(36);
    setFontSetting(platform::FontSetting{});
}

void FontSample::setFontSetting(const platform::FontSetting& setting)
{
    setting_ = setting;
    platform::applyFont(setting_, this);
}

/*
 * A framed, centred label that stores a font setting and applies it to itself, beginning with a
 * default-constructed one.
 */
#include "dialogs/FontSample.h"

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
    setting_.apply(this);
}

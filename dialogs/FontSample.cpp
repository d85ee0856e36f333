#include "dialogs/FontSample.h"

FontSample::FontSample(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAlignment(Qt::AlignCenter);
    setMinimumHeight(36);
    setSpec(platform::FontSpec{});
}

void FontSample::setSpec(const platform::FontSpec& spec)
{
    spec_ = spec;
    spec_.apply(this);
}

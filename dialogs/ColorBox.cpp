#include "dialogs/ColorBox.h"
#include "platform/gui/ColorPaint.h"

#include <QPainter>
#include <QPixmap>

ColorBox::ColorBox(QWidget* parent) : QComboBox(parent)
{
    for (TColor color : {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray, clSilver, clRed, clLime,
                         clYellow, clBlue, clFuchsia, clAqua, clWhite})
        addColor(color);
}

void ColorBox::addColor(TColor color)
{
    QPixmap swatch(16, 12);
    swatch.fill(platform::toQColor(color));
    // With its one-pixel pen drawRect covers one pixel more than the given size, so 15 by 11
    // outlines the full 16 by 12.
    QPainter(&swatch).drawRect(0, 0, swatch.width() - 1, swatch.height() - 1);
    QString name = platform::colorToString(color);
    if (name.startsWith(QLatin1String("cl")))
        name = name.mid(2);
    addItem(QIcon(swatch), name, int(color));
}

TColor ColorBox::Selected() const
{
    return TColor(currentData().toInt());
}

void ColorBox::setSelected(TColor color)
{
    int index = findData(int(color));
    if (index < 0) {
        addColor(color);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

#include "mainwindow/ToolbarImages.h"

#include <QAction>
#include <QPainter>
#include <QPixmap>
#include <array>

namespace toolbarimages {

namespace {
struct Look {
    const char* text;
    QColor color;
};

const std::array<Look, kCount>& looks()
{
    static const std::array<Look, kCount> table = { {
        { "On", QColor(0, 128, 0) },      // connect
        { "Off", QColor(128, 0, 0) },     // disconnect
        { "Ab", QColor(200, 120, 0) },    // abort
        { "Tx", QColor(0, 0, 160) },      // transfer
        { "Rf", QColor(0, 110, 110) },    // refresh
        { "Du", QColor(0, 150, 0) },      // filter ready
        { "Du", QColor(140, 140, 140) },  // filter busy
        { "St", QColor(220, 0, 0) },      // stop, working
        { "St", QColor(140, 140, 140) },  // stop, idle
        { "2d", QColor(110, 0, 110) },    // two-day filter
        { "Lc", QColor(60, 60, 60) },     // local view
    } };
    return table;
}
}

QIcon image(int index)
{
    if (index < 0 || index >= kCount)
        return {};
    const Look& look = looks()[index];
    QPixmap pixmap(kImageSize, kImageSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(look.color);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(1, 1, kImageSize - 2, kImageSize - 2), 5, 5);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, look.text);
    return QIcon(pixmap);
}

void setImage(QAction* action, int index)
{
    // A new icon re-lays out every tool button and menu that shows the action: set it only
    // when it changes (the runner sets the stop picture for every entry).
    if (imageOf(action) == index)
        return;
    action->setProperty("imageIndex", index);
    action->setIcon(image(index));
}

int imageOf(const QAction* action)
{
    const QVariant v = action->property("imageIndex");
    return v.isValid() ? v.toInt() : -1;
}

}

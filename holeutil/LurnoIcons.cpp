/*
 * Draws the icon at 32 by 32 pixels in colours chosen by the active flag.
 */
#include "holeutil/LurnoIcons.h"

#include <QPainter>
#include <QPixmap>

namespace lurno {

QIcon programIcon(bool active)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor frame = active ? QColor(0, 0, 128) : QColor(96, 96, 96);
    const QColor body = active ? QColor(0, 128, 192) : QColor(176, 176, 176);
    p.setPen(QPen(frame, 2));
    p.setBrush(body);
    p.drawRect(3, 5, 26, 22);
    p.fillRect(4, 6, 25, 5, frame);
    // Clear mode erases to transparency whatever the brush colour, so the ellipse becomes a real
    // hole.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setBrush(Qt::black);
    p.drawEllipse(QPoint(16, 19), 6, 5);
    p.end();
    return QIcon(pixmap);
}

}

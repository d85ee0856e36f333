/*
 * Builds a small About dialog of fixed size, with its widgets placed by hand in pixels and an OK
 * button that accepts it. The widgets are children of the dialog, so Qt deletes them with it.
 * Showing it moves it to the middle of the primary screen.
 */
#include "holeutil/AboutBox.h"

#include "holeutil/LurnoIcons.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace lurno {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(264, 281);

    auto* icon = new QLabel(this);
    icon->setPixmap(programIcon(true).pixmap(32, 32));
    icon->setGeometry(16, 16, 32, 32);

    auto* title = new QLabel(QStringLiteral("Lurno v1.0"), this);
    title->setObjectName(QStringLiteral("title"));
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(24);
    font.setBold(true);
    title->setFont(font);
    title->setGeometry(64, 16, 184, 32);

    auto* platform = new QLabel(QStringLiteral("for Windows95/98/NT"), this);
    platform->setGeometry(64, 56, 184, 20);

    // Both lines keep 8 pixels free on either side: 8 + 248 + 8 is the dialog's width of 264.
    for (int y : {96, 216}) {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(8, y, 248, 2);
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    ok->setGeometry(94, 236, 75, 25);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutBox::showEvent(QShowEvent* event)
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize s = screen->geometry().size();
        // On a 1920 by 1080 screen this gives 960 - 132 = 828 and 540 - 140 = 400.
        move(s.width() / 2 - width() / 2, s.height() / 2 - height() / 2);
    }
    QDialog::showEvent(event);
}

}

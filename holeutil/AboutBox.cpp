/*
 * Builds a fixed-size modal-style dialog entirely in its constructor and centres it on the primary
 * screen whenever it is shown. OK ends it through accept, which only hides it, so one object can
 * be run again and again.
 */
#include "holeutil/AboutBox.h"

#include "holeutil/LurnoIcons.h"

#include <QBoxLayout>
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

    auto* icon = new QLabel(this);
    icon->setPixmap(programIcon(true).pixmap(32, 32));
    icon->setFixedSize(32, 32);

    auto* title = new QLabel(QStringLiteral("Lurno v1.0"), this);
    title->setObjectName(QStringLiteral("title"));
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(24);
    font.setBold(true);
    title->setFont(font);
    auto* platform = new QLabel(QStringLiteral("for Windows95/98/NT"), this);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    ok->setMinimumSize(75, 25);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // A widget can sit in only one layout place, so each call makes a new line for the two spots
    // that need one.
    auto separator = [this] {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        return line;
    };
    // Laid out rather than placed, so the texts keep their room with any desktop font; the box
    // is never smaller than it was designed and does not resize.
    auto* names = new QVBoxLayout;
    names->addWidget(title);
    names->addWidget(platform);
    auto* head = new QHBoxLayout;
    head->setContentsMargins(8, 0, 8, 0);
    head->setSpacing(16);
    head->addWidget(icon, 0, Qt::AlignTop);
    head->addLayout(names, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 16, 8, 20);
    layout->addLayout(head);
    layout->addSpacing(12);
    layout->addWidget(separator());
    layout->addStretch();
    layout->addWidget(separator());
    layout->addSpacing(12);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // Fonts and style must be settled before sizeHint is asked, or the hint could be measured with
    // other ones. expandedTo takes the larger value per side: a hint of 240x300 gives 264x300, and
    // the stretch between the lines takes up any spare height.
    ensurePolished();
    setFixedSize(sizeHint().expandedTo(QSize(264, 281)));
}

// Placed before the base handler runs. On a 1920x1080 screen a 264x281 box goes to 960 - 132 = 828
// and 540 - 140 = 400; without a screen the position is left alone.
void AboutBox::showEvent(QShowEvent* event)
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize s = screen->geometry().size();
        move(s.width() / 2 - width() / 2, s.height() / 2 - height() / 2);
    }
    QDialog::showEvent(event);
}

}

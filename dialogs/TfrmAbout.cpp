/*
 * Builds a small fixed box with a picture and one button, and draws its text by hand. The picture
 * and the button are child widgets placed once by the constructor, while the text has no widget:
 * each paint event draws it again from the list that texts() returns. Changing a line of text
 * therefore means changing that list, not the constructor.
 */
#include "dialogs/TfrmAbout.h"

#include "mainwindow/ToolbarImages.h"
#include "platform/ExceptionGuard.h"
#include "platform/Version.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

TfrmAbout::TfrmAbout(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TfrmAbout"));
    setWindowTitle(QStringLiteral("About ") + QString::fromLatin1(platform::kProductName));
    setModal(false);
    // No system menu and no close box: "&OK" or Esc closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    // Nothing here is managed by a layout. Picture, button and painted text use absolute pixel
    // positions, so the size must stay in step with them: the picture ends at x 65 and the text
    // starts at x 83.
    setFixedSize(255, 189);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setGeometry(8, 8, 57, 169);
    Image1->setScaledContents(true);
    // The owner's icon is preferred, then the application's when there is no owner; a null icon
    // from either falls back to toolbar image 0.
    QIcon icon = owner ? owner->windowIcon() : QApplication::windowIcon();
    if (icon.isNull())
        icon = toolbarimages::image(0);
    Image1->setPixmap(icon.pixmap(QSize(57, 169)));

    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setGeometry(150, 150, 75, 25);
    Button1->setDefault(true);
    platform::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

QList<TfrmAbout::PaintedText> TfrmAbout::texts()
{
    const QString sans = QStringLiteral("MS Sans Serif");
    return {
        {QString::fromLatin1(platform::kProductName), QStringLiteral("Times New Roman"), 20, {100, 10}},
        {QStringLiteral("Version ") + QString::fromLatin1(platform::kVersionText), sans, 10, {83, 48}},
        {QStringLiteral("Release date: November 3, 1998"), sans, 8, {83, 78}},
    };
}

void TfrmAbout::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    // Opaque mode fills the area behind the glyphs with the background brush, here the same button
    // brush the dialog is filled with.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(palette().button());
    painter.setPen(palette().color(QPalette::ButtonText));
    for (const PaintedText& t : texts()) {
        QFont font(t.family, t.pointSize);
        // The hint matters when the named font is not installed: Qt then looks for a substitute
        // with or without serifs. The test on the first letter works because the serif family in
        // texts() is the one starting with T.
        font.setStyleHint(t.family.startsWith(u'T') ? QFont::Serif : QFont::SansSerif);
        painter.setFont(font);
        // Positions name the top left of the text, as the canvas draws it.
        painter.drawText(t.position + QPoint(0, QFontMetrics(font).ascent()), t.text);
    }
}

void TfrmAbout::Button1Click()
{
    close();
}

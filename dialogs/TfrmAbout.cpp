#include "dialogs/TfrmAbout.h"

#include "platform/ExceptionGuard.h"
#include "platform/Version.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

TfrmAbout::TfrmAbout(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TfrmAbout"));
    setWindowTitle(QStringLiteral("About ") + QString::fromLatin1(platform::kProductName));
    setModal(false);
    // No system menu and no close box: "&OK" or Esc closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The owner's picture is the program's: the main window sets it when it is built.
    const QIcon icon = owner ? owner->windowIcon() : QApplication::windowIcon();
    // A square picture keeps its shape: stretched to the tall strip it would be distorted.
    Image1->setPixmap(icon.pixmap(QSize(48, 48)));

    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setDefault(true);
    platform::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    placeControls();
}

// The box keeps its designed size and places unless the desktop's fonts need more room: then it
// grows so that every text shows whole, and the button keeps its distance from the corner.
void TfrmAbout::placeControls()
{
    QRect textArea;
    for (const PaintedText& t : placedTexts())
        textArea |= QRect(t.position, QFontMetrics(fontOf(t)).size(Qt::TextSingleLine, t.text));
    const QSize button = Button1->sizeHint().expandedTo(QSize(75, 25));
    const int width = std::max(255, textArea.right() + 1 + 12);
    const int buttonTop = std::max(150, textArea.bottom() + 1 + 12);
    const int height = std::max(189, buttonTop + button.height() + 14);
    setFixedSize(width, height);
    Image1->setGeometry(8, 8, 57, height - 20);
    Button1->setGeometry(width - 105, buttonTop, button.width(), button.height());
}

QFont TfrmAbout::fontOf(const PaintedText& text)
{
    QFont font(text.family, text.pointSize);
    font.setStyleHint(text.family.startsWith(u'T') ? QFont::Serif : QFont::SansSerif);
    return font;
}

QList<TfrmAbout::PaintedText> TfrmAbout::placedTexts()
{
    // A text whose font is taller here than where the box was designed moves down rather than
    // overlap the one below it.
    QList<PaintedText> placed = texts();
    int bottom = 0;
    for (PaintedText& t : placed) {
        t.position.setY(std::max(t.position.y(), bottom));
        bottom = t.position.y() + QFontMetrics(fontOf(t)).height();
    }
    return placed;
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
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(palette().button());
    painter.setPen(palette().color(QPalette::ButtonText));
    for (const PaintedText& t : placedTexts()) {
        const QFont font = fontOf(t);
        painter.setFont(font);
        // Positions name the top left of the text, as the canvas draws it.
        painter.drawText(t.position + QPoint(0, QFontMetrics(font).ascent()), t.text);
    }
}

void TfrmAbout::Button1Click()
{
    close();
}

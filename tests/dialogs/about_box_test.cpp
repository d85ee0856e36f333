/*
 * Checks the about box in two ways: what it paints, and how it opens and closes from the main
 * window. texts() gives the designed lines and positions, while placedTexts() gives the positions
 * used with the fonts at hand, so the first test compares the two and then looks at the pixels of
 * a grabbed image. The second test follows the box through the main form, which keeps one window
 * per kind and removes a closed one when its timer handler runs.
 */
#include "dialogs/TfrmAbout.h"
#include "mainwindow/ModelessWindows.h"
#include "tests/mainwindow/FormFixture.h"

#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

// Pixels of the text colour in a band of the client area.
int inkIn(const QImage& image, const QRect& band, QColor background)
{
    // QRect's bottom() and right() are the last row and column inside it, so the loops include
    // them. The band must lie within the image, since a pixel outside has an invalid colour and
    // would be counted as ink.
    int ink = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            if (image.pixelColor(x, y) != background)
                ++ink;
    return ink;
}

struct AboutBox : FormFixture {};

}

TEST_F(AboutBox, PaintsNameVersionAndReleaseDate)
{
    const auto texts = TfrmAbout::texts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0].text, "Tarnwick");
    EXPECT_EQ(texts[0].family, "Times New Roman");
    EXPECT_EQ(texts[0].pointSize, 20);
    EXPECT_EQ(texts[0].position, QPoint(100, 10));
    EXPECT_EQ(texts[1].text, "Version 1.0.57 SR1");
    EXPECT_EQ(texts[1].position, QPoint(83, 48));
    EXPECT_EQ(texts[2].text, "Release date: November 3, 1998");
    EXPECT_EQ(texts[2].pointSize, 8);

    TfrmAbout box(nullptr);
    EXPECT_EQ(box.windowTitle(), "About Tarnwick");
    // Never smaller than designed; larger where this desktop's fonts need it, so that every
    // text shows whole, none runs into the next, and the button stays clear of them.
    EXPECT_GE(box.width(), 255);
    EXPECT_GE(box.height(), 189);
    const auto placed = TfrmAbout::placedTexts();
    ASSERT_EQ(placed.size(), 3);
    // First free row below the texts handled so far. Each text must start at its designed height
    // or below this row, whichever is lower on the screen.
    int bottom = 0;
    for (int i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i].text, texts[i].text);
        EXPECT_EQ(placed[i].position.x(), texts[i].position.x());
        EXPECT_GE(placed[i].position.y(), std::max(texts[i].position.y(), bottom)) << i;
        const QFontMetrics metrics(TfrmAbout::fontOf(placed[i]));
        // Measured with the font the box itself uses, so the area is what the text needs on this
        // desktop and not a designed size.
        const QRect area(placed[i].position, metrics.size(Qt::TextSingleLine, placed[i].text));
        EXPECT_TRUE(box.rect().contains(area)) << placed[i].text.toStdString();
        EXPECT_FALSE(area.intersects(box.Button1->geometry())) << i;
        bottom = area.bottom() + 1;
    }
    EXPECT_TRUE(box.rect().contains(box.Button1->geometry()));
    EXPECT_GE(box.Button1->width(), box.Button1->sizeHint().width());
    const QImage image = box.grab().toImage();
    // The box is expected to have the palette's button colour as its background; with any other
    // colour the empty band below would count as full of ink.
    const QColor face = box.palette().color(QPalette::Button);
    // Every text leaves ink where it is placed, and nothing is painted between them.
    EXPECT_GT(inkIn(image, QRect(100, 10, 120, 30), face), 20);
    EXPECT_GT(inkIn(image, QRect(83, 48, 150, 16), face), 20);
    EXPECT_GT(inkIn(image, QRect(83, 78, 150, 14), face), 20);
    EXPECT_EQ(inkIn(image, QRect(83, 100, 160, 40), face), 0);
}

TEST_F(AboutBox, OpensOnceAndClosesWithOkOrEsc)
{
    TForm1& f = createShown();
    f.About1Click();
    auto* box = qobject_cast<TfrmAbout*>(f.modeless().window(ModelessKind::About));
    ASSERT_NE(box, nullptr);
    f.About1Click();  // still open: nothing new
    EXPECT_EQ(f.findChildren<TfrmAbout*>().size(), 1);

    box->Button1->click();
    EXPECT_FALSE(box->isVisible());
    // Closing only hides the box. The form removes it from its timer handler, so the timer must be
    // running now.
    EXPECT_TRUE(f.WinTimer()->isActive());
    f.WinTimerTimer();
    // The handler is called directly to avoid waiting. Objects given to deleteLater go away when
    // their event is delivered, so it is sent here by hand; box must not be used after this line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.findChildren<TfrmAbout*>().isEmpty());

    f.About1Click();
    // The first box is gone, so the pointer is fetched again from the form.
    box = qobject_cast<TfrmAbout*>(f.modeless().window(ModelessKind::About));
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(box->isVisible());
    // The form reports the box as closed right after Esc, before the timer handler has run.
    EXPECT_TRUE(f.modeless().isClosed(ModelessKind::About));
}

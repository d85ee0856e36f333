/*
 * Drives a console widget as a user would and checks what comes out: rows in its model, the scroll
 * bar, painted pixels and the clipboard. Text goes in through the Add calls, and mouse events are
 * sent to the viewport at points worked out from character and row numbers. Releasing the left
 * button after a drag copies the selection, so the clipboard shows which characters were hit. The
 * fixture fixes the font and size that these positions depend on.
 */
#include "components/WinConsole.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class WinConsoleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The position helpers multiply the width of one 'x', so they need a font with equal
        // widths. The style hint asks for such a font when the named one is not installed.
        QFont font(QStringLiteral("DejaVu Sans Mono"), 10);
        font.setStyleHint(QFont::TypeWriter);
        console.setConsoleFont(font, clBlack);
        // Links are on by default; the tests about links switch them on again.
        console.URLText().Enabled = false;
        console.resize(400, 200);
        console.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&console));
        // The clipboard belongs to the application and not to the widget, so text copied by an
        // earlier test would still be there.
        QGuiApplication::clipboard()->clear();
    }

    QWidget* viewport() { return console.viewport(); }
    int charWidth() const { return QFontMetrics(console.font()).horizontalAdvance(u'x'); }
    // Centre of character ch on the display row `rowsFromBottom` rows above the bottom one.
    QPoint at(int ch, int rowsFromBottom)
    {
        int lh = console.lineHeight();
        // Rows are counted upwards from the bottom edge, where the newest line stands by default.
        // With a height of 200 and rows of 16, row 0 has its centre at y 191 and row 1 at y 175.
        int y = console.viewport()->height() - 1 - rowsFromBottom * lh - lh / 2;
        return QPoint(ConsoleModel::LeftMargin + ch * charWidth() + charWidth() / 2, y);
    }
    QImage grab()
    {
        QImage image(viewport()->size(), QImage::Format_RGB32);
        viewport()->render(&image);
        return image;
    }

    TWinConsole console;
};

TEST_F(WinConsoleTest, DefaultsOfTheControl)
{
    // A separate object, since SetUp has already changed the size and the link settings of
    // `console`.
    TWinConsole fresh;
    EXPECT_EQ(fresh.size(), QSize(185, 90));
    EXPECT_EQ(fresh.MaxRecords(), 500);
    EXPECT_EQ(fresh.MaxRemove(), 10);
    EXPECT_EQ(fresh.SelectColor(), clTeal);
    EXPECT_EQ(fresh.Color(), clWindow);
    EXPECT_EQ(fresh.ScrollDir(), TScrollDir::sdUp);
    EXPECT_TRUE(fresh.URLText().Enabled);
    EXPECT_TRUE(fresh.URLText().Clickable);
    EXPECT_EQ(fresh.URLText().ForeColor, clBlue);
}

TEST_F(WinConsoleTest, WrapsToTheWidgetWidthAndRewrapsOnResize)
{
    // The division rounds down to whole characters. If 48 fit, the line has 99 characters and
    // breaks into 48, 48 and 3, which makes three rows.
    const int perRow = (console.viewport()->width() - ConsoleModel::PenStart - 1) / charWidth();
    console.AddLine(QString(perRow * 2 + 3, u'a'), clBlack);
    EXPECT_EQ(console.model().line(0).Rows(), 3);
    EXPECT_EQ(console.model().line(0).rowEnd(0), perRow);
    console.resize(2000, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(console.model().line(0).Rows(), 1);
    EXPECT_EQ(console.model().totalRows(), 1);
}

TEST_F(WinConsoleTest, PaintsEachSegmentInItsColour)
{
    console.AddText(QStringLiteral("RRRRRRRR"), clRed, fsBold, clWindow);
    // AddText keeps the line open, so both segments share one line until EndLine closes it.
    console.AddText(QStringLiteral("BBBBBBBB"), clBlue, 0, clYellow);
    console.EndLine(true);
    QImage image = grab();
    bool red = false, yellowBack = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QRgb c = image.pixel(x, y);
            // Glyph edges blend with the background, so red is matched with some tolerance, while
            // the yellow background is a flat fill and can be compared exactly.
            red |= qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
            yellowBack |= qRed(c) == 255 && qGreen(c) == 255 && qBlue(c) == 0;
        }
    EXPECT_TRUE(red);
    EXPECT_TRUE(yellowBack);
}

TEST_F(WinConsoleTest, ScrollBarFollowsTheEndAndScrollingStartsOneRewrap)
{
    for (int i = 0; i < 100; ++i)
        console.AddLine(QStringLiteral("line %1").arg(i), clBlack);
    QScrollBar* bar = console.verticalScrollBar();
    EXPECT_EQ(bar->minimum(), 1);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 100);
    EXPECT_TRUE(bar->isEnabled());
    // One step up from the end stops the view from following: the next line is added while the
    // value stays at 99.
    bar->setValue(99);
    EXPECT_TRUE(console.rewrapPending());
    EXPECT_EQ(console.model().scrollPos(), 99);
    console.AddLine(QStringLiteral("while scrolled up"), clBlack);
    EXPECT_EQ(bar->value(), 99);
    // Keeps the event loop running, so that the rewrap put off by the scrolling can take place.
    QTRY_VERIFY_WITH_TIMEOUT(!console.rewrapPending(), 1000);
    bar->setValue(bar->maximum());
    console.AddLine(QStringLiteral("follows again"), clBlack);
    // 100 lines from the loop and the two added since make 102, and the bar is back at its end.
    EXPECT_EQ(bar->value(), 102);
    EXPECT_TRUE(console.model().atEnd());
}

TEST_F(WinConsoleTest, DragSelectionCopiesTwoLinesWithCrLf)
{
    console.AddLine(QStringLiteral("first line"), clBlack);
    console.AddLine(QStringLiteral("second line"), clBlack);
    // Character 6 of "first line" is the 'l' of "line", and character 5 of "second line" is the
    // 'd' of "second". Both ends belong to the selection, and each line copied gets its own CR LF,
    // the last one too.
    QTest::mousePress(viewport(), Qt::LeftButton, {}, at(6, 1));
    QTest::mouseMove(viewport(), at(3, 0));
    QTest::mouseMove(viewport(), at(5, 0));
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at(5, 0));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("line\r\nsecond\r\n"));
    EXPECT_FALSE(console.model().selectionMade());
}

TEST_F(WinConsoleTest, AClickCopiesNothingAndAReportsLinkOnlyWhenClickable)
{
    console.URLText().Enabled = true;
    console.AddLine(QStringLiteral("get it at WWW.Example.com today"), clBlack);
    QSignalSpy spy(&console, &TCustomConsole::UrlClick);
    // The link covers characters 10 to 24, so character 12 lies inside it. It is reported in lower
    // case although the line has capitals.
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, at(12, 0));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("www.example.com"));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, at(1, 0));  // "get" is no link
    EXPECT_EQ(spy.count(), 1);
    console.URLText().Clickable = false;
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, at(12, 0));
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(WinConsoleTest, RightButtonNeitherSelectsNorClicks)
{
    console.URLText().Enabled = true;
    console.AddLine(QStringLiteral("www.example.com"), clBlack);
    QSignalSpy spy(&console, &TCustomConsole::UrlClick);
    // The same drag with the left button would select text, and a click here would hit the link.
    QTest::mousePress(viewport(), Qt::RightButton, {}, at(0, 0));
    QTest::mouseMove(viewport(), at(8, 0));
    QTest::mouseRelease(viewport(), Qt::RightButton, {}, at(8, 0));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

TEST_F(WinConsoleTest, CopyAllAndClear)
{
    console.CopyAllToClipboard();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    console.AddLine(QStringLiteral("a"), clBlack);
    console.AddPlainLine(QStringLiteral("b"));
    // An empty text is refused and adds no line, which is why the copy below holds just two.
    EXPECT_FALSE(console.AddLine(QString(), clBlack));
    console.CopyAllToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a\r\nb\r\n"));
    console.Clear();
    EXPECT_EQ(console.LineCount(), 0);
    // The bar's range starts at 1 and not at 0, even for an empty console.
    EXPECT_EQ(console.verticalScrollBar()->value(), 1);
    grab();  // paints an empty console
}

TEST_F(WinConsoleTest, DoubleClickIsReported)
{
    QSignalSpy spy(&console, &TCustomConsole::doubleClicked);
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, at(0, 0));
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(WinConsoleTest, TopDownDirectionPaintsAndHitTests)
{
    console.setScrollDir(TScrollDir::sdDown);
    for (int i = 0; i < 30; ++i)
        console.AddLine(QStringLiteral("row %1").arg(i), clBlack);
    grab();
    // Points are given from the top here, as at() counts from the bottom. The drag runs from
    // character 0 to character 4 with both ends included, so it copies five characters, the start
    // of a line such as "row 29".
    QTest::mousePress(viewport(), Qt::LeftButton, {}, QPoint(4, 2));
    QTest::mouseMove(viewport(), QPoint(4 + charWidth() * 4, 2));
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, QPoint(4 + charWidth() * 4, 2));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("row 2\r\n"));
}

}  // namespace

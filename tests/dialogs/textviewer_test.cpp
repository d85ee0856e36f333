/*
 * Checks the text viewer window: where it opens, which font it uses, and what it passes on to
 * files and the clipboard. Each test gets a temporary home with its own ini, and geometry and font
 * go through that file from one viewer to the next. Dialogs are replaced by callbacks assigned
 * before the click handler that calls them. Geometry and saving are tested from tables whose rows
 * give the input and the exact result.
 */
#include "dialogs/TFrmDir.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include "platform/DataFolder.h"
#include "platform/FontSetting.h"
#include "platform/IniFile.h"
#include "tests/support/TempHome.h"

namespace {

// A file that cannot be opened gives an empty array. No row of the save table expects an empty
// file, so a save that wrote nothing cannot pass.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Has to run before the viewer or the geometry lookup that is to read the file. Being void, it can
// use ASSERT_TRUE, which on failure leaves this helper but not the test.
void writeIni(const QByteArray& text)
{
    QFile f(platform::dataFile("Tarnwick.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// The temporary home is set up before a test body runs, so the paths worked out by ini() and
// writeIni() belong to that test.
class TextViewerTest : public ::testing::Test {
protected:
    testsupport::TempHome home;
    QString ini() const { return platform::dataFile("Tarnwick.ini"); }
};

// A null ini stands for no file at all, which is a different case from a file with an empty
// section.
struct GeometryCase {
    const char* name;
    QByteArray ini;
    QRect expected;
};

// Found by the test framework through the argument's namespace; a failing row is then reported by
// its name instead of a dump of its bytes.
void PrintTo(const GeometryCase& c, std::ostream* os)
{
    *os << c.name;
}

// Adds the table parameter to the plain fixture, so these tests share its temporary home.
class ViewerGeometryTest : public TextViewerTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(ViewerGeometryTest, StoredGeometry)
{
    if (!GetParam().ini.isNull())
        writeIni(GetParam().ini);
    // A fixed list of screens keeps the result independent of the display the test runs on.
    const QList<QRect> screens{QRect(0, 0, 1920, 1080)};
    EXPECT_EQ(TFrmDir::storedGeometry(ini(), screens), GetParam().expected);
}

// Position and size are judged apart. "zeroSize" keeps the stored 10,20 but gets the default 419
// by 319; "offScreen" keeps its 300 by 200 but goes back to 153,161. Text that is no number, an
// empty value and a negative height fall back in the same way. Row names become test names and so
// may hold letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Table, ViewerGeometryTest,
    ::testing::Values(
        GeometryCase{"noFile", QByteArray(), QRect(153, 161, 419, 319)},
        GeometryCase{"emptySection", "[_CusWindow_]\r\n", QRect(153, 161, 419, 319)},
        GeometryCase{"stored", "[_CusWindow_]\r\nLeft=10\r\nTop=20\r\nWidth=600\r\nHeight=500\r\n",
                     QRect(10, 20, 600, 500)},
        GeometryCase{"onlyFont", "[_CusWindow_]\r\nFont=\"Courier\", 10, [], [clBlack]\r\n", QRect(153, 161, 419, 319)},
        GeometryCase{"zeroSize", "[_CusWindow_]\r\nLeft=10\r\nTop=20\r\nWidth=0\r\nHeight=0\r\n",
                     QRect(10, 20, 419, 319)},
        GeometryCase{"offScreen", "[_CusWindow_]\r\nLeft=-5000\r\nTop=9000\r\nWidth=300\r\nHeight=200\r\n",
                     QRect(153, 161, 300, 200)},
        GeometryCase{"garbage", "[_CusWindow_]\r\nLeft=abc\r\nTop=\r\nWidth=x\r\nHeight=-4\r\n",
                     QRect(153, 161, 419, 319)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextViewerTest, BrokenSectionStillGivesAVisibleWindow)
{
    writeIni("[_CusWindow_]\r\nFont=garbage, not a font\r\nWidth=0\r\n");
    TFrmDir viewer;
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    // A stored width of 0 would give a window nobody could see, so the minimum size has to hold
    // whatever the file says.
    EXPECT_GE(viewer.width(), TFrmDir::MinWidth);
    EXPECT_GE(viewer.height(), TFrmDir::MinHeight);
    EXPECT_TRUE(viewer.Memo1()->font().fixedPitch());  // the design font stays
    EXPECT_TRUE(viewer.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(TextViewerTest, CloseWritesTheGeometryAndEscCloses)
{
    TFrmDir viewer;
    viewer.show();
    // A size that differs from the default, so the values found in the file can only come from
    // this window.
    viewer.resize(500, 400);
    QSignalSpy closed(&viewer, &TFrmDir::closed);
    // Sent to the text box, which has the focus in normal use, so Escape must work from there. The
    // key is handled before the call returns, and the file can be read right after.
    QTest::keyClick(viewer.Memo1(), Qt::Key_Escape);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(viewer.isVisible());
    platform::IniFile file(ini());
    EXPECT_EQ(file.readInteger("_CusWindow_", "Width", 0), 500);
    EXPECT_EQ(file.readInteger("_CusWindow_", "Height", 0), 400);
    // The position is checked for presence alone, because the window system may place the window
    // where it likes.
    EXPECT_TRUE(file.valueExists("_CusWindow_", "Left"));
    EXPECT_TRUE(file.valueExists("_CusWindow_", "Top"));
    // Reads the stored size while it is being built; it need not be shown first.
    TFrmDir next;
    EXPECT_EQ(next.size(), QSize(500, 400));
}

TEST_F(TextViewerTest, ChosenFontIsStoredAndUsedByTheNextViewer)
{
    QFont chosen(QStringLiteral("DejaVu Sans Mono"), 13);
    chosen.setBold(true);
    {
        // The inner block destroys the first viewer, so what follows can only come from the file.
        TFrmDir viewer;
        // Stands in for the font dialog: the choice goes back through the reference, and true
        // means it was accepted.
        viewer.chooseFont = [&](QFont& font) {
            font = chosen;
            return true;
        };
        viewer.show();
        viewer.Font1Click();
        EXPECT_EQ(viewer.Memo1()->font().pointSize(), 13);
    }
    // The result is empty when the text does not describe a font, hence the ASSERT before it is
    // dereferenced.
    auto stored = platform::StringToFont(platform::IniFile(ini()).readString("_CusWindow_", "Font", ""));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->family, QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(stored->pointSize, 13);
    EXPECT_TRUE(stored->bold);
    TFrmDir next;
    next.show();
    EXPECT_EQ(next.Memo1()->font().pointSize(), 13);
    EXPECT_TRUE(next.Memo1()->font().bold());
}

TEST_F(TextViewerTest, CancelledFontDialogChangesNothing)
{
    TFrmDir viewer;
    // Returning false means cancel, after which neither the window nor the ini may change.
    viewer.chooseFont = [](QFont&) { return false; };
    viewer.Font1Click();
    EXPECT_FALSE(platform::IniFile(ini()).valueExists("_CusWindow_", "Font"));
}

// selectionOnly picks the handler: SaveAs1Click() writes the selected part, Save1Click() the whole
// text.
struct SaveCase {
    const char* name;
    QString text;
    bool selectionOnly;
    QByteArray file;
};

void PrintTo(const SaveCase& c, std::ostream* os)
{
    *os << c.name;
}

class ViewerSaveTest : public TextViewerTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(ViewerSaveTest, Saves)
{
    const QString path = home.path() + "/out.txt";
    TFrmDir viewer;
    viewer.chooseSaveFile = [&] { return path; };
    viewer.setText(GetParam().text);
    if (GetParam().selectionOnly) {
        // From the middle of the first line to the middle of the second.
        QTextCursor cursor(viewer.Memo1()->document());
        // Positions count characters, the line break included. In "first\nsecond" 2 lies before
        // the r and 9 before the o, so the selection is "rst", a break and "sec".
        cursor.setPosition(2);
        cursor.setPosition(9, QTextCursor::KeepAnchor);
        viewer.Memo1()->setTextCursor(cursor);
        viewer.SaveAs1Click();
    } else {
        viewer.Save1Click();
    }
    EXPECT_EQ(readFile(path), GetParam().file);
}

// Each line ends in CR LF, the last one too, even if the text has no final break; an empty text
// therefore gives a file of two bytes. In a QTextCursor selection lines are divided by U+2029, so
// the third row also checks that this becomes a CR LF.
INSTANTIATE_TEST_SUITE_P(Table, ViewerSaveTest,
                         ::testing::Values(SaveCase{"whole", "a\nb", false, "a\r\nb\r\n"},
                                           SaveCase{"empty", "", false, "\r\n"},
                                           SaveCase{"selectionAcrossLines", "first\nsecond", true, "rst\r\nsec\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextViewerTest, CancelledSaveWritesNothingAndAWriteErrorThrows)
{
    TFrmDir viewer;
    // An empty path means that the dialog was cancelled; this must end quietly and not count as a
    // write error.
    viewer.chooseSaveFile = [] { return QString(); };
    viewer.setText("x");
    EXPECT_NO_THROW(viewer.Save1Click());
    // The folder does not exist, so the file cannot be created and the error has to reach the
    // caller.
    viewer.chooseSaveFile = [this] { return home.path() + "/no/such/folder/x.txt"; };
    EXPECT_ANY_THROW(viewer.Save1Click());
}

TEST_F(TextViewerTest, PopupAndCopyFollowTheSelection)
{
    TFrmDir viewer;
    viewer.setText("one\ntwo");
    // Called directly, as before the menu opens; it sets the actions to match the selection, which
    // is empty here.
    viewer.PopListPopup();
    EXPECT_FALSE(viewer.Copy1Action()->isEnabled());
    EXPECT_FALSE(viewer.SaveAs1Action()->isEnabled());
    QTextCursor cursor(viewer.Memo1()->document());
    cursor.setPosition(1);
    // From 1 to 6 in "one\ntwo" takes in "ne", the line break and "tw".
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    viewer.Memo1()->setTextCursor(cursor);
    viewer.PopListPopup();
    EXPECT_TRUE(viewer.Copy1Action()->isEnabled());
    viewer.Copy1Click();
    // The clipboard gets a plain line feed between lines, unlike a saved file with its CR LF.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ne\ntw"));
}

TEST_F(TextViewerTest, ServerTextIsShownLiterally)
{
    TFrmDir viewer;
    // Text that looks like HTML or RTF must come back character for character; a rich text box
    // would read the tags as formatting.
    for (const QString& text : {QStringLiteral("<b>x</b>"), QStringLiteral("{\\rtf1 x}")}) {
        viewer.setText(text);
        EXPECT_EQ(viewer.text(), text);
    }
}

TEST_F(TextViewerTest, WordWrapTogglesCheckAndWrap)
{
    TFrmDir viewer;
    EXPECT_FALSE(viewer.WordWrap1Action()->isChecked());
    EXPECT_EQ(viewer.Memo1()->lineWrapMode(), QPlainTextEdit::NoWrap);
    // The handler is called without triggering the action, so it has to flip the check mark itself
    // as well as the wrapping.
    viewer.WordWrap1Click();
    EXPECT_TRUE(viewer.WordWrap1Action()->isChecked());
    EXPECT_EQ(viewer.Memo1()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

}  // namespace

/*
 * Checks the console's line store without a window: wrapping, trimming, scrolling, selection and
 * link marking. Text goes in through AddText, which builds a pending line, and EndLine, which
 * wraps and stores it and drops old lines beyond the limit. Rows are numbered from 1 across the
 * stored lines, and the scroll position is the number of the bottom visible row. Selections hold
 * line ids and not indexes, because trimming shifts the indexes. A fixed character width keeps the
 * expected breaks computable by hand.
 */
#include "core/console/ConsoleModel.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// 7 pixels a character, 8 in bold: wrapping is then plain arithmetic.
int fixedWidth(QChar, TFontStyles style)
{
    return (style & fsBold) ? 8 : 7;
}

// With the default width of 0 the model is not laid out and each line stays one row, so tests that
// pass no width can count lines and rows alike. The height of 140 shows ten rows of 14.
ConsoleModel makeModel(int width = 0, int height = 140, int lineHeight = 14)
{
    ConsoleModel m(fixedWidth);
    // Link marking would add attributes of its own; the tests about links build their model
    // without this helper or turn to isLinkWord.
    m.URLText().Enabled = false;
    m.setClientSize(width, height, lineHeight);
    return m;
}

void addLine(ConsoleModel& m, const QString& text, bool wrap = true)
{
    m.AddText(text, clBlack, 0, clWindow);
    m.EndLine(wrap);
}

QString rowsOf(const TTextRec& line)
{
    QString out;
    for (int r = 0; r < line.Rows(); ++r) {
        if (r)
            out += u'|';
        // rowEnd is exclusive, so the length is the plain difference.
        out += line.Text.mid(line.rowBegin(r), line.rowEnd(r) - line.rowBegin(r));
    }
    return out;
}

TEST(ConsoleModelTest, AddTextCutsAtTheLineLimitAndEmptySegmentsAddNoAttribute)
{
    ConsoleModel m = makeModel();
    m.AddText(QString(1000, u'a'), clBlack, 0, clWindow);
    m.AddText(QString(30, u'b'), clRed, 0, clWindow);
    // The line is already full at 1024 characters, so nothing of this segment is kept and it must
    // leave no attribute behind. Of the 30 "b" before it, 24 fitted.
    m.AddText(QStringLiteral("more"), clBlue, 0, clWindow);
    m.AddText(QString(), clBlue, 0, clWindow);
    ASSERT_TRUE(m.EndLine(true));
    const TTextRec& line = m.line(0);
    EXPECT_EQ(line.Text.size(), 1024);
    EXPECT_EQ(line.Text.right(24), QString(24, u'b'));
    ASSERT_EQ(line.Attributes.size(), 2u);
    EXPECT_EQ(line.Attributes[1].first, 1000);
    EXPECT_EQ(line.Attributes[1].second.fore, clRed);
}

TEST(ConsoleModelTest, CutNeverSplitsASurrogatePair)
{
    ConsoleModel m = makeModel();
    m.AddText(QString(1023, u'a'), clBlack, 0, clWindow);
    // The character takes two UTF-16 units and only one is left before 1024, so both are dropped
    // and the line stays at 1023.
    m.AddText(QString::fromUcs4(U"\U0001F600"), clBlack, 0, clWindow);
    m.EndLine(true);
    EXPECT_EQ(m.line(0).Text.size(), 1023);
}

// Without a preceding AddText there is no pending line, so EndLine reports false and stores
// nothing.
TEST(ConsoleModelTest, EndLineWithoutLineAndEmptyTextChangeNothing)
{
    ConsoleModel m = makeModel();
    EXPECT_FALSE(m.EndLine(true));
    EXPECT_EQ(m.LineCount(), 0);
    EXPECT_EQ(m.totalRows(), 0);
    EXPECT_THROW(m.GetLine(0), std::out_of_range);
}

struct WrapCase {
    const char* name;
    // Client width in pixels; 0 means not laid out, which keeps the text in one row.
    int width;
    QString text;
    bool wrap;
    QString rows;  // rows joined by "|"
};

// GoogleTest finds this by its name and uses it to show the case name in place of the raw bytes of
// the struct.
void PrintTo(const WrapCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConsoleWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(ConsoleWrapTest, BreaksAsExpected)
{
    const WrapCase& c = GetParam();
    ConsoleModel m = makeModel(c.width);
    addLine(m, c.text, c.wrap);
    const TTextRec& line = m.line(0);
    EXPECT_EQ(rowsOf(line), c.rows);
    // The running total of rows must agree with the rows of the only line, since scrolling relies
    // on it.
    EXPECT_EQ(m.totalRows(), line.Rows());
    EXPECT_EQ(line.Text, c.text);  // the line is stored exactly once, whole
}

// 4 px pen start + 7 px a character: width 74 holds 9 characters, 75 holds 10.
INSTANTIATE_TEST_SUITE_P(
    Table, ConsoleWrapTest,
    ::testing::Values(
        WrapCase{"fits", 200, "short line", true, "short line"},
        WrapCase{"noBlankBreaksBeforeTheCharThatDoesNotFit", 74, "abcdefghijklmnop", true, "abcdefghi|jklmnop"},
        WrapCase{"exactFitOfTenCharacters", 75, "abcdefghij", true, "abcdefghij"},
        WrapCase{"lastCharacterTestedToo", 74, "abcdefghij", true, "abcdefghi|j"},
        WrapCase{"breaksAfterTheLastBlankThatFits", 75, "one two three four", true, "one two |three four"},
        WrapCase{"wordLongerThanWidth", 75, "ab abcdefghijklmnopqrstu end", true, "ab |abcdefghij|klmnopqrst|u end"},
        WrapCase{"leadingBlankOfAContinuationLine", 75, " a bcdefghijk", true, " a |bcdefghijk"},
        WrapCase{"noFlagStaysOneRow", 40, "abcdefghijklmnopqrstuvwxyz", false, "abcdefghijklmnopqrstuvwxyz"},
        WrapCase{"narrowerThanOneCharacterStillEnds", 3, "abcd", true, "a|b|c|d"},
        WrapCase{"narrowerThanTwoCharacters", 12, "ab cd", true, "a|b |c|d"},
        WrapCase{"notLaidOutYet", 0, "abcdefghijklmnop", true, "abcdefghijklmnop"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConsoleModelTest, BoldSegmentsAreMeasuredInBold)
{
    // 4 + 9 * 8 = 76 >= 75: the ninth bold character already does not fit.
    ConsoleModel m = makeModel(75);
    m.AddText(QStringLiteral("abcdefghij"), clBlack, fsBold, clWindow);
    m.EndLine(true);
    EXPECT_EQ(rowsOf(m.line(0)), QStringLiteral("abcdefgh|ij"));
}

TEST(ConsoleModelTest, A1024CharacterLineWrapsIntoFullRows)
{
    ConsoleModel m = makeModel(75);
    addLine(m, QString(1024, u'x'));
    const TTextRec& line = m.line(0);
    EXPECT_EQ(line.Rows(), 103);  // 102 rows of 10 and one of 4
    EXPECT_EQ(line.rowEnd(102) - line.rowBegin(102), 4);
    EXPECT_EQ(m.totalRows(), 103);
}

// The 501st line exceeds the limit of 500, and 10 lines go at once: 501 - 10 = 491, and the oldest
// line left is "10".
TEST(ConsoleModelTest, TrimmingWithTheDefaults)
{
    ConsoleModel m = makeModel();
    for (int i = 0; i < 501; ++i)
        addLine(m, QString::number(i));
    EXPECT_EQ(m.LineCount(), 491);
    EXPECT_EQ(m.GetLine(0), QStringLiteral("10"));
    EXPECT_EQ(m.totalRows(), 491);
    EXPECT_TRUE(m.atEnd());
}

TEST(ConsoleModelTest, LimitSettersIgnoreValuesOutOfRange)
{
    ConsoleModel m = makeModel();
    EXPECT_FALSE(m.setMaxRecords(32769));
    EXPECT_FALSE(m.setMaxRecords(-1));
    EXPECT_EQ(m.MaxRecords(), 500);
    EXPECT_TRUE(m.setMaxRecords(150));
    // The number to remove must stay below the number of records: with 150 records 150 is refused
    // and 149 is accepted. A refused value leaves the old one in place.
    EXPECT_FALSE(m.setMaxRemove(200));
    EXPECT_FALSE(m.setMaxRemove(150));
    EXPECT_FALSE(m.setMaxRemove(201));
    EXPECT_EQ(m.MaxRemove(), 10);
    EXPECT_TRUE(m.setMaxRemove(149));
}

TEST(ConsoleModelTest, LoweringMaxRecordsRemovesMaxRemoveAtATime)
{
    ConsoleModel m = makeModel();
    for (int i = 0; i < 500; ++i)
        addLine(m, QString::number(i));
    // Lowering the limit removes one batch of 10, from 500 to 490. Each further line adds one and
    // removes ten, so the next leaves 481.
    m.setMaxRecords(100);
    EXPECT_EQ(m.LineCount(), 490);
    addLine(m, QStringLiteral("x"));
    EXPECT_EQ(m.LineCount(), 481);
    for (int i = 0; i < 200; ++i)
        addLine(m, QStringLiteral("y"));
    EXPECT_LE(m.LineCount(), 100);
    EXPECT_GE(m.LineCount(), 91);
}

TEST(ConsoleModelTest, MaxRemoveZeroStillBoundsTheList)
{
    ConsoleModel m = makeModel();
    m.setMaxRecords(5);
    // A batch size of 0 must still remove one line for each line too many, or the list would grow
    // without end.
    m.setMaxRemove(0);
    for (int i = 0; i < 50; ++i)
        addLine(m, QString::number(i));
    EXPECT_EQ(m.LineCount(), 5);
    EXPECT_EQ(m.GetLine(4), QStringLiteral("49"));
}

TEST(ConsoleModelTest, ScrollingUpAndBackFollowsNewLinesAgain)
{
    ConsoleModel m = makeModel();
    for (int i = 0; i < 20; ++i)
        addLine(m, QString::number(i));
    ASSERT_EQ(m.scrollPos(), 20);
    m.setScrollPos(19);
    addLine(m, QStringLiteral("new"));
    EXPECT_EQ(m.scrollPos(), 19);  // the user reads older lines: the view stays
    // Setting the position to the last row attaches the view to the end again, so the next line
    // moves it from 21 to 22.
    m.setScrollPos(m.totalRows());
    addLine(m, QStringLiteral("newer"));
    EXPECT_EQ(m.scrollPos(), 22);
    EXPECT_TRUE(m.atEnd());
}

TEST(ConsoleModelTest, TrimmingWhileScrolledUpKeepsThePositionInRangeOnTheSameLine)
{
    ConsoleModel m = makeModel(75);
    m.setMaxRecords(10);
    m.setMaxRemove(5);
    for (int i = 0; i < 10; ++i)
        addLine(m, QStringLiteral("line %1 with some words").arg(i));  // 3 rows each
    ASSERT_EQ(m.totalRows(), 30);
    // Row 29 is the middle row of the tenth line. Dropping five lines of 3 rows moves the position
    // to 29 - 15 = 14, again the middle row of that same line.
    m.setScrollPos(29);  // the user scrolled up one row
    auto before = m.locate(m.scrollPos());
    // The text is compared and not the index, which falls from 9 to 4 through the trimming.
    QString reading = m.GetLine(before->line);
    addLine(m, QStringLiteral("line 10 with some words"));  // drops 5 lines, 15 rows
    EXPECT_EQ(m.LineCount(), 6);
    EXPECT_EQ(m.totalRows(), 18);
    ASSERT_GE(m.scrollPos(), 1);
    ASSERT_LE(m.scrollPos(), m.totalRows());
    auto after = m.locate(m.scrollPos());
    ASSERT_TRUE(after);
    EXPECT_EQ(m.GetLine(after->line), reading);
    EXPECT_EQ(after->row, before->row);
}

TEST(ConsoleModelTest, TrimmingEverythingWhileScrolledUpEmptiesThePosition)
{
    ConsoleModel m = makeModel();
    for (int i = 0; i < 5; ++i)
        addLine(m, QString::number(i));
    m.setScrollPos(2);
    // Five lines are fewer than one batch of 10, so all of them go. The position must drop to 0,
    // which stands for no row, and locate gives no result.
    m.setMaxRecords(0);
    EXPECT_EQ(m.LineCount(), 0);
    EXPECT_EQ(m.scrollPos(), 0);
    EXPECT_FALSE(m.locate(1));
}

TEST(ConsoleModelTest, LocateFindsRowsFromBothEnds)
{
    ConsoleModel m = makeModel(75);
    addLine(m, QStringLiteral("a"));
    addLine(m, QStringLiteral("one two three four"));  // 2 rows
    addLine(m, QStringLiteral("b"));
    addLine(m, QStringLiteral("c"));
    addLine(m, QStringLiteral("d"));
    struct {
        int row, line, within;
    } cases[] = {{1, 0, 0}, {2, 1, 0}, {3, 1, 1}, {4, 2, 0}, {6, 4, 0}};
    for (auto c : cases) {
        auto at = m.locate(c.row);
        ASSERT_TRUE(at) << c.row;
        EXPECT_EQ(at->line, c.line) << c.row;
        EXPECT_EQ(at->row, c.within) << c.row;
    }
    EXPECT_FALSE(m.locate(0));
    EXPECT_FALSE(m.locate(7));
}

TEST(ConsoleModelTest, RewrapAfterAResizeKeepsTheEnd)
{
    ConsoleModel m = makeModel(75);
    for (int i = 0; i < 3; ++i)
        addLine(m, QStringLiteral("one two three four"));
    ASSERT_EQ(m.totalRows(), 6);
    m.setClientSize(300, 140, 14);
    // Comes after setClientSize, because it wraps to the new width. Each line goes from two rows
    // to one, and a view that was at the end stays there.
    m.rewrapVisible();
    EXPECT_EQ(m.totalRows(), 3);
    EXPECT_EQ(m.scrollPos(), 3);
}

TEST(ConsoleModelTest, RewrapOnlyTouchesTheVisibleLinesAndScalesThePosition)
{
    ConsoleModel m = makeModel(75, 28, 14);  // two rows visible
    for (int i = 0; i < 10; ++i)
        addLine(m, QStringLiteral("one two three four"));
    ASSERT_EQ(m.totalRows(), 20);
    m.setScrollPos(10);
    m.setClientSize(300, 28, 14);
    m.rewrapVisible();
    // Lines 4 (holding row 10) and 3 fill the two visible rows; the others keep their two rows
    // until they come into view.
    EXPECT_EQ(m.line(4).Rows(), 1);
    EXPECT_EQ(m.line(3).Rows(), 1);
    EXPECT_EQ(m.line(2).Rows(), 2);
    EXPECT_EQ(m.totalRows(), 18);
    EXPECT_EQ(m.scrollPos(), 9);  // 18 * 10 / 20
}

TEST(ConsoleModelTest, ClearForgetsEverything)
{
    ConsoleModel m = makeModel();
    addLine(m, QStringLiteral("a"));
    m.beginSelection({m.lineId(0), 0});
    m.Clear();
    EXPECT_EQ(m.LineCount(), 0);
    EXPECT_EQ(m.totalRows(), 0);
    EXPECT_EQ(m.scrollPos(), 0);
    EXPECT_FALSE(m.selectionMade());
    EXPECT_TRUE(m.allText().isEmpty());
}

TEST(ConsoleModelTest, SelectionAcrossTwoLinesCopiesBothPartsDraggedEitherWay)
{
    ConsoleModel m = makeModel(300);
    addLine(m, QStringLiteral("first line"));
    addLine(m, QStringLiteral("second line"));
    // The second member is a character index, and the character under both ends belongs to the
    // selection: index 5 in "second line" takes in the "d".
    const ConsoleModel::CharPos inFirst{m.lineId(0), 6}, inSecond{m.lineId(1), 5};
    for (auto [from, to] : {std::pair{inFirst, inSecond}, std::pair{inSecond, inFirst}}) {
        m.beginSelection(from);
        m.extendSelection(to);
        EXPECT_EQ(m.selectionText(), QStringLiteral("line\r\nsecond\r\n"));
        // selectionIn gives a half-open range, so the inclusive index 5 of the second line comes
        // back as the end 6.
        EXPECT_EQ(m.selectionIn(0), (std::pair{6, 10}));
        EXPECT_EQ(m.selectionIn(1), (std::pair{0, 6}));
    }
}

TEST(ConsoleModelTest, APressWithoutMovingSelectsNothing)
{
    ConsoleModel m = makeModel(300);
    addLine(m, QStringLiteral("first line"));
    m.beginSelection({m.lineId(0), 2});
    EXPECT_FALSE(m.selectionMade());
    EXPECT_TRUE(m.selectionText().isEmpty());
}

TEST(ConsoleModelTest, SelectionSurvivesTrimmingOfItsLines)
{
    ConsoleModel m = makeModel(300);
    m.setMaxRecords(3);
    m.setMaxRemove(1);
    for (int i = 0; i < 3; ++i)
        addLine(m, QStringLiteral("line %1").arg(i));
    m.beginSelection({m.lineId(0), 0});
    m.extendSelection({m.lineId(2), 5});
    addLine(m, QStringLiteral("line 3"));  // line 0 is gone
    EXPECT_EQ(m.selectionText(), QStringLiteral("line 1\r\nline 2\r\n"));
}

TEST(ConsoleModelTest, CopyAllPutsCrLfAfterEveryLine)
{
    ConsoleModel m = makeModel();
    EXPECT_TRUE(m.allText().isEmpty());
    addLine(m, QStringLiteral("a"));
    addLine(m, QStringLiteral("bc"));
    EXPECT_EQ(m.allText(), QStringLiteral("a\r\nbc\r\n"));
}

TEST(ConsoleModelTest, HitTestFindsLineAndCharacter)
{
    ConsoleModel m = makeModel(300, 140, 14);
    addLine(m, QStringLiteral("older"));
    addLine(m, QStringLiteral("newest"));
    // Rows count upwards from the bottom one: 0 is "newest", 1 is "older", and 2 is already above
    // the text.
    auto hit = m.hitTest(0, 2 + 7 * 2 + 3);  // inside the third character of the bottom row
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->lineId, m.lineId(1));
    EXPECT_EQ(hit->ch, 2);
    hit = m.hitTest(1, 5);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->lineId, m.lineId(0));
    EXPECT_FALSE(m.hitTest(2, 5));    // above the first row
    EXPECT_FALSE(m.hitTest(0, 301));  // right of the client area
}

struct LinkCase {
    const char* word;
    bool link;
};

void PrintTo(const LinkCase& c, std::ostream* os)
{
    *os << c.word;
}

class ConsoleLinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(ConsoleLinkTest, LinkTest)
{
    EXPECT_EQ(ConsoleModel::isLinkWord(QString::fromUtf8(GetParam().word)), GetParam().link) << GetParam().word;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConsoleLinkTest,
    ::testing::Values(LinkCase{"www.example.com", true}, LinkCase{"www.abc", false}, LinkCase{"WWW.Example.COM", true},
                      LinkCase{"http://a", false}, LinkCase{"http://host.org", true}, LinkCase{"https://x.com", false},
                      LinkCase{"ftp://a.bc", true}, LinkCase{"ftp.ab.c", true}, LinkCase{"news:alt.x", true},
                      LinkCase{"192.168.1.10", true}, LinkCase{"1.2.3.4.5", true}, LinkCase{"1.2.3.256", false},
                      LinkCase{"1.2.3.1000", false}, LinkCase{"joe@host.com", true},
                      LinkCase{"mailto:joe@host.com", true}, LinkCase{"a.b@cc.com", false},
                      LinkCase{"@host.com", false}, LinkCase{"www..x.com", false}, LinkCase{".www.x.com", false},
                      LinkCase{"www.x.com.", false}, LinkCase{"www.(x).com", false}, LinkCase{"www.x!.com", false},
                      LinkCase{"www.\xc3\xa9t\xc3\xa9.com", false}, LinkCase{"ab.cd", false},
                      LinkCase{"hello world", false}, LinkCase{"plainword", false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ConsoleModelTest, MarkLinksRestoresTheColourAfterTheWord)
{
    // Built directly, because makeModel switches link marking off.
    ConsoleModel m(fixedWidth);
    m.setClientSize(1000, 140, 14);
    m.AddText(QStringLiteral("see www.example.com now"), clGreen, 0, clWindow);
    m.EndLine(true);
    const auto& attrs = m.line(0).Attributes;
    ASSERT_EQ(attrs.size(), 3u);
    EXPECT_EQ(attrs[0].second.fore, clGreen);
    EXPECT_EQ(attrs[1].first, 4);
    EXPECT_EQ(attrs[1].second.fore, clBlue);
    EXPECT_EQ(attrs[1].second.style, fsUnderline);
    // The link starts at 4 and is 15 characters long, so 19 is the blank after it, where the
    // original colour has to begin again.
    EXPECT_EQ(attrs[2].first, 19);
    EXPECT_EQ(attrs[2].second.fore, clGreen);
    EXPECT_EQ(attrs[2].second.style, 0);
}

TEST(ConsoleModelTest, MarkLinksKeepsASegmentThatStartsAtTheBlank)
{
    ConsoleModel m(fixedWidth);
    m.AddText(QStringLiteral("www.example.com"), clGreen, 0, clWindow);
    // This segment starts at 15, exactly where the link ends. Its red must win over the green that
    // would otherwise be restored there.
    m.AddText(QStringLiteral(" red"), clRed, 0, clWindow);
    m.EndLine(true);
    EXPECT_EQ(m.line(0).attrAt(15, {}).fore, clRed);
    EXPECT_EQ(m.line(0).attrAt(0, {}).fore, clBlue);
}

TEST(ConsoleModelTest, AWholeLineLinkAndLinkAt)
{
    ConsoleModel m(fixedWidth);
    addLine(m, QStringLiteral("WWW.Example.com"));
    // The link reaches the end of the line, so no attribute follows to restore the colour.
    ASSERT_EQ(m.line(0).Attributes.size(), 1u);
    EXPECT_EQ(m.line(0).Attributes[0].second.fore, clBlue);
    // linkAt returns the link in lower case, whatever the spelling in the line.
    EXPECT_EQ(m.linkAt({m.lineId(0), 3}), QStringLiteral("www.example.com"));
    addLine(m, QStringLiteral("go to ftp.host.org please"));
    // The link covers 6 to 17, so character 8 lies in it, while 5 is the blank before it and gives
    // an empty result.
    EXPECT_EQ(m.linkAt({m.lineId(1), 8}), QStringLiteral("ftp.host.org"));
    EXPECT_TRUE(m.linkAt({m.lineId(1), 1}).isEmpty());
    EXPECT_TRUE(m.linkAt({m.lineId(1), 5}).isEmpty());  // the blank
}

TEST(ConsoleModelTest, LinkDetectionOffLeavesAttributes)
{
    ConsoleModel m = makeModel(1000);
    m.AddText(QStringLiteral("see www.example.com"), clGreen, 0, clWindow);
    m.EndLine(true);
    EXPECT_EQ(m.line(0).Attributes.size(), 1u);
}

}  // namespace

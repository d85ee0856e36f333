/*
 * Checks how the two remote lists of the main window present themselves, from column widths,
 * summary text and searching to sorting, row colours, drag sources, command states and the cleanup
 * at exit. The plain TEST cases hand made-up rows to free functions or a bare model. The Panes
 * cases drive a shown TForm1 through its click handlers and read the result back from its widgets
 * and from settings(). Rows go straight into a model with no server behind them, so a test that
 * needs a connected side just sets LoggedIn. settings() outlives a single test, which is why some
 * tests put back what they changed.
 */
#include "core/listing/ColumnSizing.h"
#include "core/listing/DirCache.h"
#include "core/listing/ListSummary.h"
#include "core/settings/Settings.h"
#include "mainwindow/FolderTree.h"
#include "mainwindow/PaneSplitter.h"
#include "mainwindow/RemoteListModel.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/RemoteListing.h"
#include "mainwindow/TForm1.h"

#include "tests/support/TempHome.h"
#include "tests/support/gui/FakeUi.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Builds a row whose name and rawName hold the same text. The attributes are those of a plain file
// whatever the kind, so here only kind tells a folder or a link from a file.
ListingItem file(const char* name, qint64 size, int kind = ListingKind::File)
{
    ListingItem r;
    r.name = QString::fromLatin1(name);
    r.rawName = name;
    r.size = size;
    r.kind = kind;
    r.owner = r.group = QStringLiteral("ftp");
    r.attributes = QStringLiteral("-rw-r--r--");
    return r;
}

// The width is divided by the number of visible columns plus one for the name, which has no flag,
// and a visible column 1 to 4 gets one pixel less than the name. Four flags set give 500 / 5 = 100
// and 99; two flags set give 500 / 3, rounded down to 166, and 165.
TEST(ColumnSizing, ShareOutOfAnEmptyList)
{
    using W = std::array<int, 6>;
    EXPECT_EQ(shareOutColumnWidths(500, {true, true, true, true, false}), (W{100, 99, 99, 99, 99, 0}));
    // The last column does not follow the division: 500 / 6 gives 83 for the name and 82 for the
    // next four, yet column 5 is expected at 99.
    EXPECT_EQ(shareOutColumnWidths(500, {true, true, true, true, true}), (W{83, 82, 82, 82, 82, 99}));
    EXPECT_EQ(shareOutColumnWidths(500, {true, true, false, false, false}), (W{166, 165, 165, 0, 0, 0}));
    EXPECT_EQ(shareOutColumnWidths(500, {false, false, false, false, false}), (W{500, 0, 0, 0, 0, 0}));
}

// The five flags belong to columns 1 to 5, so plan[n] is governed by flag n - 1 and column 0 has
// none. A hidden column is planned as Keep whatever its number says.
TEST(ColumnSizing, PlanForAListWithRows)
{
    const ColumnVisibility all{true, true, true, true, false};
    auto plan = planColumnWidths({40, 30, 80, 50, 51, 20}, all);
    EXPECT_EQ(plan[0].fit, ColumnFit::Width);
    EXPECT_EQ(plan[0].width, 100);
    EXPECT_EQ(plan[1].fit, ColumnFit::Width);
    EXPECT_EQ(plan[1].width, 80);
    EXPECT_EQ(plan[2].fit, ColumnFit::Width);
    EXPECT_EQ(plan[2].width, 91);
    // The numbers 50 and 51 in neighbouring columns lead to different choices, Header for the one
    // and Contents for the other.
    EXPECT_EQ(plan[3].fit, ColumnFit::Header);
    EXPECT_EQ(plan[4].fit, ColumnFit::Contents);
    EXPECT_EQ(plan[5].fit, ColumnFit::Keep);
    // Column 5 is visible this time and still Keep, so showing it does not make the plan size it.
    // Columns 1 and 3 are Keep because their flags are off, and 81 in column 2 gives Contents
    // where 80 gave a fixed width above.
    plan = planColumnWidths({62, 81, 81, 10, 10, 20}, ColumnVisibility{false, true, false, true, true});
    EXPECT_EQ(plan[0].fit, ColumnFit::Contents);
    EXPECT_EQ(plan[1].fit, ColumnFit::Keep);
    EXPECT_EQ(plan[2].fit, ColumnFit::Contents);
    EXPECT_EQ(plan[3].fit, ColumnFit::Keep);
    EXPECT_EQ(plan[5].fit, ColumnFit::Keep);
}

TEST(ListSummary, CountsAndSelection)
{
    // The byte totals are grouped by the default locale, so it is pinned to one that uses commas.
    // The setting holds for the whole process.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    std::vector<ListingItem> rows{ListingItem::parentRow(),
                                  file("a", 1024),
                                  file("b", 2048),
                                  file("d", 4096, ListingKind::Folder),
                                  file("l", 11, ListingKind::Link),
                                  file("big", 3000000000LL)};
    // The parent row is not counted, and the link counts as a folder: d and l make 2, while a, b
    // and big make 3.
    EXPECT_EQ(listSummaryText(rows, {}), "2 folder(s), 3 file(s), 5 total");
    // Selecting only the parent row reads the same as selecting nothing.
    EXPECT_EQ(listSummaryText(rows, {0}), "2 folder(s), 3 file(s), 5 total");
    EXPECT_EQ(listSummaryText(rows, {1, 2}), "2 folder(s), 3 file(s), 5 total, 2 selected  (3,072 bytes)");
    // Row 0 drops out of the selection, leaving two rows with 3,000,000,000 + 1,024 bytes, a sum
    // too large for a signed 32-bit integer.
    EXPECT_EQ(listSummaryText(rows, {0, 5, 1}), "2 folder(s), 3 file(s), 5 total, 2 selected  (3,000,001,024 bytes)");
}

TEST(ListFind, ContainsIgnoringCase)
{
    std::vector<ListingItem> rows{ListingItem::parentRow(), file("a", 1), file("b", 1),        file("c", 1),
                                  file("README.TXT", 1),    file("x", 1), file("readme.md", 1)};
    // The search runs down from the given row and does not start over at the top: from 0 it meets
    // README.TXT at 4, from 5 it meets readme.md at 6, and 7 is already past the last row.
    EXPECT_EQ(findRowContaining(rows, "readme", 0), 4);
    EXPECT_EQ(findRowContaining(rows, "readme", 5), 6);
    EXPECT_EQ(findRowContaining(rows, "readme", 7), -1);
    // An empty text finds nothing, although strictly every name contains it.
    EXPECT_EQ(findRowContaining(rows, "", 0), -1);
}

// Shows a window of a fixed size, so that the tests can check splitter positions and column widths
// in pixels.
class Panes : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        form.resize(900, 700);
        form.show();
        // Lets the pending layout events run before a test reads any positions or widths.
        QApplication::processEvents();
    }
    // Replaces the rows of one side. The model is cleared first because appendRows adds to what is
    // already there.
    void fill(Side s, std::vector<ListingItem> rows)
    {
        RemoteListModel* model = form.pane(s).list->rows();
        model->clear();
        model->appendRows(std::move(rows));
    }
    // Gives the names in model order with the parent row included, so a test sees exactly the
    // order a sort left behind.
    QStringList names(Side s)
    {
        QStringList out;
        for (const ListingItem& r : form.pane(s).list->rows()->items())
            out << r.name;
        return out;
    }

    // home and ui are declared before form, so they exist when the window is built and are
    // destroyed after it.
    testsupport::TempHome home;
    testsupport::FakeUi ui;
    TForm1 form;
};

// FindPosition is the row after the last hit and is kept per side, so a hit on row 4 leaves 5. The
// search text is shared: it is asked for once on the left and also serves FindNext1Click on the
// right.
TEST_F(Panes, FindKeepsOnePositionPerSide)
{
    fill(Side::Left, {ListingItem::parentRow(), file("a", 1), file("b", 1), file("c", 1), file("README.TXT", 1)});
    fill(Side::Right, {ListingItem::parentRow(), file("readme", 1)});
    form.SetActiveSide(Side::Left);
    ui.answerInput(QStringLiteral("readme"));
    form.Find1Click();
    EXPECT_EQ(form.pane(Side::Left).list->selectedRowNumbers(), QList<int>{4});
    EXPECT_EQ(form.side(Side::Left).FindPosition, 5);

    form.SetActiveSide(Side::Right);
    form.FindNext1Click();  // the right list's position is its own
    EXPECT_EQ(form.pane(Side::Right).list->selectedRowNumbers(), QList<int>{1});
    EXPECT_EQ(form.side(Side::Left).FindPosition, 5);

    form.SetActiveSide(Side::Left);
    form.FindNext1Click();  // beyond the last row: starts again at the top
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(form.side(Side::Left).FindPosition, 5);

    // With seven rows, position 5 is still inside the list, so only the rows from there on are
    // searched and the match in row 1 is not reached. The search starts again at the top only when
    // the position lies past the last row, as 5 did with five rows.
    fill(Side::Left, {ListingItem::parentRow(), file("readme", 1), file("c", 1), file("d", 1), file("e", 1),
                      file("f", 1), file("g", 1)});
    form.FindNext1Click();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, "Search not found!");
    EXPECT_EQ(form.side(Side::Left).FindPosition, 5);  // left as it was
}

// Column and direction live in settings() and so are common to both lists; a repeated click on the
// same column reverses the order.
TEST_F(Panes, ColumnClickTogglesTheDirection)
{
    // With directories at 1 the parent row is sorted among the others, which is why it comes last
    // after the first click.
    settings().directories = 1;
    fill(Side::Left, {ListingItem::parentRow(), file("b", 1), file("a", 3), file("c", 2)});
    form.LlvColumnClick(0);
    EXPECT_EQ(names(Side::Left).join(' '), "c b a ..");  // first click: direction 1
    EXPECT_EQ(settings().sort, 1);
    form.LlvColumnClick(0);
    EXPECT_EQ(names(Side::Left).join(' '), ".. a b c");
    // Direction 1 is descending for names but ascending for sizes: 1, 2 and 3 bytes give b, c, a.
    form.LlvColumnClick(1);
    EXPECT_EQ(names(Side::Left).join(' '), ".. b c a");  // size, direction 1: smallest first
    EXPECT_EQ(settings().autoSort, 1);
    settings().directories = 0;
    // The folder is added behind the files, so finding it right after the parent row shows that
    // the sort moved it. The files keep the order b, c, a from the sort by size.
    form.pane(Side::Left).list->rows()->appendRows({file("dir", 4096, ListingKind::Folder)});
    form.RlvColumnClick(5);  // attributes: no column, folders first only
    // The header click went to the right list, so the left one has to be sorted explicitly.
    form.SortRemoteList(Side::Left);
    EXPECT_EQ(names(Side::Left).join(' '), ".. dir b c a");
    // The fixture does not reset settings(), so the values are put back for the tests that follow.
    settings().directories = 1;
    settings().autoSort = 0;
    settings().sort = 0;
}

// A list holding just the parent row is treated as empty and shares out its whole width. Four
// shown columns give 500 / 5 = 100 for the name and 99 for the others; once Size is hidden the
// name gets 500 / 4 = 125.
TEST_F(Panes, EmptyListSharesOutItsWidth)
{
    RemoteListView* list = form.pane(Side::Right).list;
    list->setFixedWidth(500);
    fill(Side::Right, {ListingItem::parentRow()});
    settings().owner = settings().group = true;
    settings().attrib = false;
    // No click handler runs for these two, so the menu ticks are set by hand to agree with the
    // settings.
    form.item("Owner1")->setChecked(true);
    form.item("group1")->setChecked(true);
    form.AutoSizeColumns(list);
    EXPECT_EQ(list->columnWidth(0), 100);
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(list->columnWidth(c), 99) << c;
    EXPECT_TRUE(list->isColumnHidden(5));
    form.Size1Click();  // hides Size in both lists
    EXPECT_FALSE(form.item("Size1")->isChecked());
    EXPECT_TRUE(list->isColumnHidden(1));
    EXPECT_TRUE(form.pane(Side::Left).list->isColumnHidden(1));
    EXPECT_EQ(list->columnWidth(0), 125);
    form.Size1Click();
    EXPECT_FALSE(list->isColumnHidden(1));
}

// Two splitters work together: bottom divides the lower area between the queue, which comes first,
// and the console, while client divides that area from the rest of the window.
TEST_F(Panes, PaneTogglesKeepTheHiddenPaneCollapsed)
{
    PaneSplitter* bottom = form.BottomSplit();
    PaneSplitter* client = form.ClientSplit();
    const int extent = bottom->extent();
    // Hide the queue, hide the console, show the console: the queue stays collapsed.
    form.Queue2Click();
    form.Status1Click();
    EXPECT_FALSE(form.item("Queue2")->isChecked());
    EXPECT_FALSE(form.item("Status1")->isChecked());
    // With both panes off the lower area is closed as a whole, so the client splitter stands at
    // its end.
    EXPECT_GE(client->position(), client->extent() - 1);
    form.Status1Click();
    EXPECT_TRUE(form.item("Status1")->isChecked());
    // A position near 0 leaves the queue no room; a position near the extent leaves the console
    // none.
    EXPECT_LE(bottom->position(), 1);
    // Hide the console, hide the queue, show the queue: the console stays collapsed.
    form.Status1Click();
    form.Queue2Click();
    EXPECT_TRUE(form.item("Queue2")->isChecked());
    EXPECT_GE(bottom->position(), extent - 1);
    // Showing one pane after both were hidden opens the lower area again, with the client splitter
    // at 320.
    EXPECT_EQ(client->position(), 320);
    // Both shown again: the lower area is split in the middle.
    form.Status1Click();
    EXPECT_NEAR(bottom->position(), bottom->extent() / 2, 1);
}

// The right side is active at first. A click activates its side and has the multi timer running;
// entering a list is enough to switch sides.
TEST_F(Panes, ActiveSideFollowsFocusAndClicks)
{
    EXPECT_EQ(form.ActiveSide(), Side::Right);
    form.LlvClick();
    EXPECT_EQ(form.ActiveSide(), Side::Left);
    EXPECT_TRUE(form.MultiTimer()->isActive());
    form.RlvEnter();
    EXPECT_EQ(form.ActiveSide(), Side::Right);
}

// The colour settings keep red in the lowest byte, so 255 is red and 0xFF0000 is blue, the reverse
// of the 0xRRGGBB order Qt uses.
TEST_F(Panes, MarkedRowsTakeTheirColours)
{
    settings().skip = true;
    settings().skipColor = 255;    // red
    settings().fColor = 0xFF0000;  // blue
    ListingItem skipped = file("core", 1), favourite = file("x.iso", 1);
    skipped.mark = ListingMark::Skip;
    favourite.mark = ListingMark::Favorite;
    fill(Side::Left, {ListingItem::parentRow(), skipped, favourite, file("plain", 1)});
    RemoteListModel* model = form.pane(Side::Left).list->rows();
    EXPECT_EQ(model->data(model->index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(model->data(model->index(2, 0), Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
    // An invalid value leaves the text colour to the view.
    EXPECT_FALSE(model->data(model->index(3, 0), Qt::ForegroundRole).isValid());
    // The rows are not filled in again, so the model has to look at the setting when data() is
    // called and not when a row is added.
    settings().skip = false;  // skip rows are drawn marked only while the skip list is on
    EXPECT_FALSE(model->data(model->index(1, 0), Qt::ForegroundRole).isValid());
}

// Wildcards are matched without regard to case, and the size arrives as text with thousands
// separators, not as a number.
TEST_F(Panes, SkipAndFavouriteMatchersFollowTheSettings)
{
    form.programState().SkipList = QStringList{"*.tmp"};
    form.programState().FavoriteList = QStringList{"*.iso"};
    settings().skip = true;
    settings().skipNullFiles = true;
    settings().favorites = false;
    EXPECT_TRUE(form.MatchesSkipList("a.TMP", ListingKind::File, "1,024", false));
    EXPECT_FALSE(form.MatchesSkipList("a.TMP", ListingKind::File, "1,024", true));
    // skipNullFiles takes a file whose size text is 0 but not one whose size text is empty.
    // 4,294,967,296 is 2 to the 32nd, whose lower 32 bits are all zero, so cutting it to 32 bits
    // would make a big file look empty.
    EXPECT_TRUE(form.MatchesSkipList("empty", ListingKind::File, "0", false));
    EXPECT_FALSE(form.MatchesSkipList("unknown", ListingKind::File, "", false));
    EXPECT_FALSE(form.MatchesSkipList("big", ListingKind::File, "4,294,967,296", false));
    // x.iso is on the list, but the list counts only while favorites is on.
    EXPECT_FALSE(form.MatchesFavoriteList("x.iso"));
    settings().favorites = true;
    EXPECT_TRUE(form.MatchesFavoriteList("x.iso"));
    form.programState().SkipList = QStringList{"*.bak"};  // a new list is compiled on its next use
    EXPECT_FALSE(form.MatchesSkipList("a.tmp", ListingKind::File, "1", false));
    EXPECT_TRUE(form.MatchesSkipList("a.bak", ListingKind::File, "1", false));
    settings().skip = settings().skipNullFiles = settings().favorites = false;
}

}  // namespace

namespace {

// The selection belongs to the row and not to its number: c is selected at row 1, and the sort by
// name takes it to row 3 with its selection.
TEST(RemoteListModel, SortKeepsTheSelectionOnItsRows)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    RemoteListView view;
    RemoteListModel* model = view.rows();
    model->appendRows({ListingItem::parentRow(), file("c", 1), file("a", 2), file("b", 3)});
    view.selectionModel()->select(model->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    model->sortBy(0, 0, true);
    ASSERT_EQ(view.selectedRowNumbers(), QList<int>{3});
    EXPECT_EQ(model->item(3).name, "c");
    EXPECT_EQ(model->findCaption("B"), 2);
    EXPECT_EQ(model->findCaption("zz"), -1);
    // Row numbers may come unordered and more than once. Rows 3 and 1 go, leaving the parent row
    // and b; removing row 1 a second time would have taken b as well.
    model->removeRowsAt({3, 1, 1});
    ASSERT_EQ(model->count(), 2);
    EXPECT_EQ(model->item(1).name, "b");
    std::vector<ListingItem> many;
    for (int i = 0; i < 300; ++i)
        many.push_back(file(QByteArray::number(i).constData(), i));
    // There are 302 rows now: the parent row, b, and the names 0 to 299 from row 2 on. The odd
    // rows 3 to 301 are 150 rows holding the odd names, so 152 remain and row 3 then holds 2.
    model->appendRows(std::move(many));
    std::vector<int> odd;
    for (int i = 3; i < model->count(); i += 2)
        odd.push_back(i);
    model->removeRowsAt(odd);
    EXPECT_EQ(model->count(), 152);
    EXPECT_EQ(model->item(2).name, "0");
    EXPECT_EQ(model->item(3).name, "2");
    model->setCut(2, true);
    EXPECT_TRUE(model->item(2).cut);
    EXPECT_EQ(model->data(model->index(1, 1)).toString(), "3");
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), "");  // the parent row's sub-items are empty
}

// New paths go to the front and the box holds ten. /p11/ pushes /p2/ to tenth place and /p1/ to
// eleventh; the tenth is dropped, so /p1/ ends up at index 9.
TEST_F(Panes, PathHistoryDropsTheTenthEntry)
{
    QComboBox* box = form.pane(Side::Left).pathBox;
    for (int i = 1; i <= 11; ++i)
        form.AddPathHistory(box, QString("/p%1/").arg(i));
    ASSERT_EQ(box->count(), 10);
    EXPECT_EQ(box->itemText(0), "/p11/");
    EXPECT_EQ(box->currentText(), "/p11/");
    EXPECT_EQ(box->itemText(9), "/p1/");  // the first path ever added stays last
    EXPECT_EQ(box->findText("/p2/"), -1);
    // An empty path is not added.
    form.AddPathHistory(box, "");
    EXPECT_EQ(box->count(), 10);
}

}  // namespace

namespace {

// LlvDragOver tells whether the left list accepts a drag from the given widget. The left side must
// be logged in and the source must belong to the right side; the left side's own lists, the queue
// and a null source are refused.
TEST_F(Panes, RemotePanesTakeDragsFromTheOtherSideOnly)
{
    const SidePane& left = form.pane(Side::Left);
    const SidePane& right = form.pane(Side::Right);
    EXPECT_FALSE(form.LlvDragOver(right.list));  // the left side is not connected
    form.side(Side::Left).LoggedIn = true;
    EXPECT_TRUE(form.LlvDragOver(right.list));
    // A tree is a source only while it carries the node its drag began with.
    EXPECT_FALSE(form.LlvDragOver(right.tree));
    // beginDrag needs a node to pick up, so the nodes for /pub/ are built and the folder's node is
    // made current first.
    form.folderTree(Side::Right).updatePathNodes("/pub/", "/pub/", '/');
    right.tree->setCurrentItem(form.folderTree(Side::Right).CurrentFolderNode());
    form.folderTree(Side::Right).beginDrag();
    // The viewport is a child widget of the tree and has to be recognised as the tree.
    EXPECT_TRUE(form.LlvDragOver(right.tree->viewport()));
    form.folderTree(Side::Right).endDrag();
    EXPECT_FALSE(form.LlvDragOver(right.tree));
    EXPECT_TRUE(form.LlvDragOver(right.localList));
    EXPECT_FALSE(form.LlvDragOver(left.list));
    EXPECT_FALSE(form.LlvDragOver(left.localList));
    EXPECT_FALSE(form.LlvDragOver(form.LvQueue()));
    EXPECT_FALSE(form.LlvDragOver(nullptr));
    EXPECT_FALSE(form.RlvDragOver(left.list));  // the right side is not connected
}

}  // namespace

namespace {

// PopUpPopup works out the enabled states from the connections, the selection and the busy flags
// at the moment it is called, so it runs again after each change.
TEST_F(Panes, PopupCommandsFollowConnectionsAndBusySides)
{
    auto enabled = [&](const char* name) { return form.item(name)->isEnabled(); };
    fill(Side::Left, {ListingItem::parentRow(), file("dir", 1, ListingKind::Folder), file("a.txt", 1)});
    form.side(Side::Left).LoggedIn = true;
    form.SetActiveSide(Side::Left);
    form.PopUpPopup();
    // Only the left side is logged in and nothing is selected, so commands that need the other
    // side or a selected row are off.
    for (const char* name : {"Transfer2", "Transfer3", "TransferAs1", "Queue1", "Queue3", "Attributes1", "LocalQueue1"})
        EXPECT_FALSE(enabled(name)) << name;
    for (const char* name : {"View1", "Download1", "Delete1", "Delete3", "Rename1", "MakeDirectory1", "Refresh1"})
        EXPECT_TRUE(enabled(name)) << name;

    RemoteListView* list = form.pane(Side::Left).list;
    list->selectionModel()->select(list->rows()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    form.PopUpPopup();
    EXPECT_FALSE(enabled("View1"));  // a folder cannot be viewed
    EXPECT_TRUE(enabled("Attributes1"));

    // Transferring and queueing both need the two sides connected.
    form.side(Side::Right).LoggedIn = true;
    form.PopUpPopup();
    EXPECT_TRUE(enabled("Transfer2"));
    EXPECT_TRUE(enabled("Queue1"));

    // A busy right side blocks a transfer, while queueing stays possible.
    form.side(Side::Right).SideBusy = true;
    form.PopUpPopup();
    EXPECT_FALSE(enabled("Transfer2"));
    EXPECT_TRUE(enabled("Queue1"));
    EXPECT_TRUE(enabled("Delete1"));  // the active left side is idle
    form.side(Side::Left).SideBusy = true;
    form.PopUpPopup();
    EXPECT_FALSE(enabled("Delete1"));
}

// The parent row is selected as well, so code that works on the selection has to expect row 0.
TEST_F(Panes, CtrlASelectsEveryRow)
{
    fill(Side::Left, {ListingItem::parentRow(), file("a", 1), file("b", 1)});
    form.ListViewKeyUp(Side::Left, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(form.pane(Side::Left).list->selectedRowNumbers(), QList<int>({0, 1, 2}));
}

}  // namespace

namespace {

// Each side's cache keeps its listing in a file of its own, one finished and one still being
// written here, and the exit has to remove both.
TEST_F(Panes, ExitRemovesTheCacheFiles)
{
    QTemporaryDir tmp;
    const QByteArray oldTmp = qgetenv("TMPDIR");
    // On Unix Qt takes the temporary folder from TMPDIR, so it has to be set before a capture
    // creates its file.
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    DirCache& cache = form.listing(Side::Left).cache();
    ASSERT_TRUE(cache.beginCapture("/pub/"));
    cache.appendLine("x");
    ASSERT_TRUE(cache.endCapture(true));
    ASSERT_TRUE(form.listing(Side::Right).cache().beginCapture("/open/"));  // a listing still running
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files).size(), 2);
    int exitCode = -1;
    // Replaced before the exit command runs, so that the code is recorded and control comes back
    // here for the checks.
    form.terminateProcess = [&](int code) { exitCode = code; };
    form.Exit1Click();
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::Files).isEmpty());
    qputenv("TMPDIR", oldTmp);
}

}  // namespace

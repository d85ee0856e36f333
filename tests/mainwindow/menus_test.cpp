/*
 * Compares the main window's menus, toolbars and popups with tables of expected values, then
 * triggers commands and reads back check marks, splitter positions and ini keys. Actions are
 * looked up by object name, which ties the tables to the form. Later tests check that the handles
 * in WindowActions and SideActions are those same actions and that a transfer's record agrees with
 * its Stop button. Tests that measure splitters or open popups use a shown form; the others only
 * create it.
 */
#include "mainwindow/RemoteListView.h"
#include "tests/mainwindow/FormFixture.h"

#include "mainwindow/PaneSplitter.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/SideActions.h"
#include "mainwindow/StatusWriter.h"
#include "mainwindow/ToolbarImages.h"
#include "mainwindow/WindowActions.h"

#include <QActionGroup>
#include <stdexcept>

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

namespace {

// One expected action. Rows of the same menu must stand in menu order, because their captions are
// collected into the list that the menu is compared with.
struct Entry {
    const char* name;  // "" for a separator
    // Passed to popup() to find the menu, except for "ActionList1", whose actions are attached to
    // the form itself and have no menu to compare.
    const char* menu;
    // "-" marks a separator, both for a named one such as N26 and for one without a name.
    const char* caption;
    // An empty text makes an empty key sequence, so a shortcut that should not be there fails the
    // comparison as well.
    const char* shortcut;
};

// Every command of the main menu, the pop-up menus and the action list, in menu order.
const std::vector<Entry> kEntries = {
    {"Hide1", "FXP1", "&Hide", "F2"},
    {"", "FXP1", "-", ""},
    {"Exit1", "FXP1", "E&xit", ""},
    {"SiteManager1", "Site1", "&Site Manager", "F4"},
    {"", "Site1", "-", ""},
    {"NewSession1", "Site1", "&New Session", "F12"},
    {"Preferences1", "Options1", "&Preferences", "F6"},
    {"", "Options1", "-", ""},
    {"TransferComplete1", "Options1", "&Transfer Complete", ""},
    {"FileExists1", "Options1", "&File Exists", ""},
    {"Deleting1", "Options1", "&Deleting", ""},
    {"FilterDuplicates1", "Options1", "Filter D&uplicates", ""},
    {"", "Options1", "-", ""},
    {"AntiIdle1", "Options1", "Anti&-Idle", "Ctrl+I"},
    {"SkipListEnabled1", "Options1", "&Skip List", "Ctrl+S"},
    {"N26", "Options1", "-", ""},
    {"AutoRefresh1", "Options1", "&Auto Refresh", ""},
    {"DupeAfterRefresh1", "Options1", "^-> Dupe After", ""},
    {"N31", "Options1", "-", ""},
    {"Race1", "Options1", "&Race", ""},
    {"Idle1", "TransferComplete1", "&Idle", ""},
    {"Disconnect1", "TransferComplete1", "&Disconnect", ""},
    {"OverWrite1", "FileExists1", "&OverWrite", ""},
    {"Skip1", "FileExists1", "&Skip", ""},
    {"NonRecursive1", "Deleting1", "&Non-Recursive", ""},
    {"Recursive1", "Deleting1", "&Recursive", ""},
    {"ExactMatch1", "FilterDuplicates1", "&Exact Match", ""},
    {"PartialMatch1", "FilterDuplicates1", "&Partial Match", ""},
    {"Define1", "Commands1", "&Define", "F7"},
    {"", "Commands1", "-", ""},
    {"RawCommand1", "Commands1", "&Raw Command", "Ctrl+R"},
    {"", "Commands1", "-", ""},
    {"Blank", "Commands1", "Blank", ""},
    {"ColumnOptions1", "View2", "&Column Options", ""},
    {"TreeOptions1", "View2", "Tree Options", ""},
    {"StatusQueueOptions1", "View2", "Status/Queue Options", ""},
    {"Size1", "ColumnOptions1", "&Size", ""},
    {"Date1", "ColumnOptions1", "&Date", ""},
    {"Owner1", "ColumnOptions1", "&Owner", ""},
    {"group1", "ColumnOptions1", "&Group", ""},
    {"Attrib1", "ColumnOptions1", "&Attrib", ""},
    {"LeftTree1", "TreeOptions1", "Show &Left Tree", ""},
    {"RightTree1", "TreeOptions1", "Show &Right Tree", ""},
    {"", "TreeOptions1", "-", ""},
    {"Vertical1", "TreeOptions1", "Vertical Layout", ""},
    {"Horizontal1", "TreeOptions1", "Horizontal Layout", ""},
    {"Status1", "StatusQueueOptions1", "Show &Status", ""},
    {"Queue2", "StatusQueueOptions1", "Show &Queue", ""},
    {"", "StatusQueueOptions1", "-", ""},
    {"VerticalLayout1", "StatusQueueOptions1", "Vertical Layout", ""},
    {"HorizontalLayout1", "StatusQueueOptions1", "Horizontal Layout", ""},
    {"Find1", "Directory1", "&Find", "Ctrl+F"},
    {"FindNext1", "Directory1", "Find &Next", "F3"},
    {"", "Directory1", "-", ""},
    {"FilterDupes1", "Directory1", "Filter &Duplicates", ""},
    {"N2DayFilterDupes1", "Directory1", "&2 Day Filter Duplicates", ""},
    {"", "Directory1", "-", ""},
    {"ViewRawDirectory1", "Directory1", "&View Raw Directory", ""},
    {"CopyDirectorytoClipboard1", "Directory1", "&Copy Directory to Clipboard", ""},
    {"", "Directory1", "-", ""},
    {"CacheDirectories1", "Directory1", "Cache Directories", ""},
    {"ClearCache1", "Directory1", "Clear Cache", ""},
    {"Left1", "N2DayFilterDupes1", "&Left", ""},
    {"Right1", "N2DayFilterDupes1", "&Right", ""},
    {"HelpFile1", "Help1", "&Help", "F1"},
    {"Whatsnewtxt1", "Help1", "&Whatsnew.txt", ""},
    {"", "Help1", "-", ""},
    {"Checkfornewerbeta1", "Help1", "&Check for Update", ""},
    {"", "Help1", "-", ""},
    {"About1", "Help1", "&About", ""},

    {"Transfer2", "PopUp", "&Transfer", "Ctrl+T"},
    {"TransferAs1", "PopUp", "Transfer &As", ""},
    {"Queue1", "PopUp", "&Queue", "Ctrl+Q"},
    {"", "PopUp", "-", ""},
    {"View1", "PopUp", "&View File", ""},
    {"LocalQueue1", "PopUp", "Local Q&ueue", ""},
    {"Download1", "PopUp", "Local &Download", ""},
    {"UploadFile1", "PopUp", "Local &Upload", "Ctrl+U"},
    {"", "PopUp", "-", ""},
    {"Move1", "PopUp", "M&ove", ""},
    {"Delete1", "PopUp", "De&lete", ""},
    {"Rename1", "PopUp", "Re&name", ""},
    {"Attributes1", "PopUp", "Chm&od", ""},
    {"", "PopUp", "-", ""},
    {"SavePath1", "PopUp", "&Save Path", ""},
    {"MakeDirectory1", "PopUp", "&Make Directory", "Ins"},
    {"ChangeDirectory1", "PopUp", "&Change Directory", ""},
    {"CopyDirectory1", "PopUp", "C&opy Directory", "Ctrl+O"},
    {"", "PopUp", "-", ""},
    {"Refresh1", "PopUp", "&Refresh", "F5"},

    {"Transfer3", "PopTree", "&Transfer", "Ctrl+T"},
    {"Queue3", "PopTree", "&Queue", "Ctrl+Q"},
    {"", "PopTree", "-", ""},
    {"Move2", "PopTree", "M&ove", ""},
    {"Delete3", "PopTree", "De&lete", "Del"},
    {"Rename2", "PopTree", "Re&name", ""},
    {"chmod1", "PopTree", "Chm&od", ""},
    {"", "PopTree", "-", ""},
    {"MakeDirectory2", "PopTree", "&Make Directory", "Ins"},
    {"ChangeDirectory2", "PopTree", "&Change Directory", ""},

    {"Transfer1", "PMQueue", "&Transfer", ""},
    {"", "PMQueue", "-", ""},
    {"ChangeTo1", "PMQueue", "&Edit Target", ""},
    {"Delete2", "PMQueue", "&Delete Entry", ""},
    {"", "PMQueue", "-", ""},
    {"MoveUp1", "PMQueue", "Move &Up", "Ctrl+S"},
    {"MoveDown1", "PMQueue", "Move &Down", "Ctrl+X"},
    {"", "PMQueue", "-", ""},
    {"QueueInfo1", "PMQueue", "Queue &Info", ""},
    {"", "PMQueue", "-", ""},
    {"Save1", "PMQueue", "&Save Queue", ""},
    {"LoadQueue1", "PMQueue", "&Load Queue", ""},
    {"", "PMQueue", "-", ""},
    {"ClearQueue1", "PMQueue", "Clear Queue", ""},

    {"Parent1", "LocalPop", "&Parent Directory", ""},
    {"MakeDirectory3", "LocalPop", "&Make Directory", ""},
    {"ChangeDirectory3", "LocalPop", "&Change Directory", ""},
    {"", "LocalPop", "-", ""},
    {"Refresh2", "LocalPop", "Refresh", "F5"},

    {"ErrorOnlyStatusWindow1", "RTPopup", "&Error Only Status Window", ""},
    {"", "RTPopup", "-", ""},
    {"Copy1", "RTPopup", "&Copy to Clipboard", ""},
    {"SavetoFile1", "RTPopup", "&Save to File", ""},
    {"", "RTPopup", "-", ""},
    {"Clear1", "RTPopup", "C&lear", ""},

    {"DefaultStatus1", "PopError", "&Default Status Window", ""},
    {"", "PopError", "-", ""},
    {"CopytoClipboard1", "PopError", "&Copy to Clipboard", ""},
    {"Clear2", "PopError", "C&lear", ""},

    {"QuickConnect1", "PopSite", "Quick Connect", ""},
    {"", "PopSite", "-", ""},

    {"Restore1", "PopupTray", "&Restore", ""},
    {"", "PopupTray", "-", ""},
    {"Exit2", "PopupTray", "E&xit", ""},

    {"Action1", "ActionList1", "Dupe", "Ctrl+D"},
    {"Action2", "ActionList1", "Error", "Ctrl+E"},
    {"dupe", "ActionList1", "dupe", "Ctrl+Alt+D"},
    {"Refresh", "ActionList1", "Refresh", "F5"},
    {"ALL", "ActionList1", "ALL", "Shift+Alt+Backspace"},
};

using Menus = FormFixture;

// Works in two passes. The first looks up the named actions one by one and checks caption,
// shortcut and membership; the second compares whole menus, which also catches an extra item, a
// missing separator or a wrong order.
TEST_F(Menus, EveryCommandStandsInItsMenuWithCaptionAndShortcut)
{
    TForm1& f = create();
    // Captions are grouped by menu while the rows are walked, so the second pass needs no further
    // search of the table.
    std::map<QString, QStringList> expectedOrder;
    for (const Entry& e : kEntries) {
        expectedOrder[e.menu].append(e.caption);
        // A nameless separator can't be looked up; its caption was added above, so the order
        // comparison still covers it.
        if (!*e.name)
            continue;
        // Names the row in the failure output, since the checks below share the same source lines
        // for the whole table.
        SCOPED_TRACE(e.name);
        // A missing action gives null, and the assertion then ends the test before the pointer is
        // used.
        QAction* action = f.findChild<QAction*>(e.name);
        ASSERT_NE(action, nullptr);
        // Reached by the named separators N26 and N31, which have no caption worth comparing.
        if (QString(e.caption) == "-")
            EXPECT_TRUE(action->isSeparator());
        else
            EXPECT_EQ(action->text(), QString::fromUtf8(e.caption));
        EXPECT_EQ(action->shortcut(), QKeySequence(e.shortcut));
        // Shortcuts such as F5 occur in several menus and in the action list, so the place an
        // action belongs to is checked along with its keys.
        if (QString(e.menu) == "ActionList1")
            EXPECT_TRUE(f.actions().contains(action));
        else
            EXPECT_TRUE(f.popup(e.menu)->actions().contains(action));
    }
    for (const auto& [menu, captions] : expectedOrder) {
        if (menu == "ActionList1")
            continue;
        // Separators are written as "-" here to match the table's notation, whatever text the
        // action itself holds.
        QStringList actual;
        for (const QAction* a : f.popup(menu)->actions())
            actual.append(a->isSeparator() ? "-" : a->text());
        EXPECT_EQ(actual, captions) << menu.toStdString();
    }
    // The table covers what the menus contain; the captions on the bar itself are checked only
    // here.
    QStringList bar;
    for (const QAction* a : f.menuBar()->actions())
        bar.append(a->text());
    EXPECT_EQ(bar, (QStringList{"&FXP", "&Site", "&Options", "&Commands", "&View", "&Directory", "&Help"}));
    EXPECT_EQ(f.popup("PopupTray")->defaultAction(), f.item("Restore1"));
}

// Looks at the window straight after creation, before a test has triggered anything.
TEST_F(Menus, InitialStates)
{
    TForm1& f = create();
    for (const char* name : {"Idle1", "OverWrite1", "NonRecursive1", "ExactMatch1", "Size1", "Date1", "Status1",
                             "Queue2", "Vertical1", "VerticalLayout1"})
        EXPECT_TRUE(f.item(name)->isChecked()) << name;
    // Hidden commands remain in their menus' action lists, which is why the table above has rows
    // for them too.
    for (const char* name : {"N26", "AutoRefresh1", "DupeAfterRefresh1", "N31", "Race1", "Blank", "N2DayFilterDupes1"})
        EXPECT_FALSE(f.item(name)->isVisible()) << name;
    // Radio pairs are exclusive.
    for (const char* name : {"Idle1", "OverWrite1", "NonRecursive1", "ExactMatch1", "Vertical1", "VerticalLayout1"}) {
        // An ungrouped item would have no group to ask, so the test stops before the next line
        // dereferences it.
        ASSERT_NE(f.item(name)->actionGroup(), nullptr) << name;
        EXPECT_TRUE(f.item(name)->actionGroup()->isExclusive());
    }
}

// One row describes a button on both sides. The first loop half reads what the toolbar really
// holds; the second checks the named actions and their SideActions handles, and the two name lists
// must then match.
TEST_F(Menus, ToolbarsCarryTheirButtonsInOrder)
{
    struct Button {
        const char* left;
        const char* right;
        // A pointer to member, so that sideActions(s).*handle picks the matching action of
        // whichever side is being checked.
        QAction* SideActions::*handle;
        const char* hint;
        // The index that toolbarimages::imageOf reports for the action. Stop starts with 8, its
        // idle picture, and changes to 7 while a transfer runs.
        int image;
        // State just after creation: connect, abort and the local view toggle can be used, the
        // other buttons can't yet.
        bool enabled;
        // Only the 2 day filter buttons start hidden. They still count in the order, because a
        // toolbar lists its actions whether or not they are visible.
        bool visible;
    };
    const std::vector<Button> buttons = {
        {"ToolButton1", "ToolButton9", &SideActions::connect, "Connect", 0, true, true},
        {"ToolButton2", "ToolButton10", &SideActions::disconnect, "Disconnect", 1, false, true},
        {"ToolButton4", "ToolButton12", &SideActions::abort, "Abort", 2, true, true},
        {"ToolButton17", "ToolButton18", &SideActions::stop, "Stop Transfer or Delete", 8, false, true},
        {"ToolButton6", "ToolButton14", &SideActions::transfer, "Transfer", 3, false, true},
        {"ToolButton7", "ToolButton15", &SideActions::refresh, "Refresh", 4, false, true},
        {"ToolButton8", "ToolButton16", &SideActions::filterDupes, "Filter duplicates", 6, false, true},
        {"ToolButton21", "ToolButton22", &SideActions::twoDayFilter, "2 day filter duplicates", 9, false, false},
        {"ToolButton25", "ToolButton26", &SideActions::localView, "Toggle Local View", 10, true, true},
    };
    TForm1& f = create();
    for (Side s : bothSides) {
        QStringList names;
        for (QAction* a : f.pane(s).toolBar->actions()) {
            // Separators are left out of the names, so their positions on the toolbar are not
            // tested.
            if (a->isSeparator())
                continue;
            names.append(a->objectName());
            // The toolbar creates the widget for an action; the cast gives null if that widget is
            // not a tool button.
            const auto* button = qobject_cast<QToolButton*>(f.pane(s).toolBar->widgetForAction(a));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->size(), QSize(36, 35));
        }
        QStringList expected;
        for (const Button& b : buttons) {
            const char* name = s == Side::Left ? b.left : b.right;
            expected.append(name);
            QAction* a = f.item(name);
            ASSERT_NE(a, nullptr) << name;
            // The handle must be the very action found by name, not a second one that looks the
            // same.
            EXPECT_EQ(f.sideActions(s).*b.handle, a) << name;
            EXPECT_EQ(a->toolTip(), b.hint) << name;
            EXPECT_EQ(toolbarimages::imageOf(a), b.image) << name;
            EXPECT_EQ(a->isEnabled(), b.enabled) << name;
            EXPECT_EQ(a->isVisible(), b.visible) << name;
        }
        EXPECT_EQ(names, expected);
        // Both connect buttons open the same PopSite menu, not a copy for each side.
        EXPECT_EQ(f.item(s == Side::Left ? "ToolButton1" : "ToolButton9")->menu(), f.popup("PopSite"));
        EXPECT_TRUE(f.item(s == Side::Left ? "ToolButton25" : "ToolButton26")->isCheckable());
    }
}

// A checkable action changes its own mark when triggered. If its handler flipped the mark as well,
// the first trigger would end where it began, so the mark and the ini key are both read after each
// trigger.
TEST_F(Menus, ACheckItemIsToggledOnceByItsHandler)
{
    TForm1& f = create();
    QAction* cache = f.item("CacheDirectories1");
    cache->trigger();
    EXPECT_TRUE(cache->isChecked());
    EXPECT_EQ(readIni("_Main_", "Cache"), "1");
    cache->trigger();
    EXPECT_FALSE(cache->isChecked());
    EXPECT_EQ(readIni("_Main_", "Cache"), "0");
}

// One key stores the choice of a pair: picking Disconnect1 writes 0 under "On Complete Idle",
// because its partner Idle1 is the choice the key names.
TEST_F(Menus, ARadioItemChecksItselfAndWritesItsKey)
{
    TForm1& f = create();
    f.item("Disconnect1")->trigger();
    EXPECT_TRUE(f.item("Disconnect1")->isChecked());
    EXPECT_FALSE(f.item("Idle1")->isChecked());
    EXPECT_EQ(readIni("_Main_", "On Complete Idle"), "0");
    // Triggering the item that is already chosen must not clear it, or the pair would be left with
    // no choice.
    f.item("Disconnect1")->trigger();
    EXPECT_TRUE(f.item("Disconnect1")->isChecked());
    f.item("Recursive1")->trigger();
    EXPECT_EQ(readIni("_Main_", "Delete Method"), "0");
    // The setting in memory has to follow as well as the ini key; false goes with the recursive
    // choice.
    EXPECT_FALSE(settings().deleteMethod);
}

// Needs the form shown, since the expected positions are worked out from the splitters' real
// extents.
TEST_F(Menus, LayoutSwitchesMoveTheSplittersAndWriteTheirKeys)
{
    TForm1& f = createShown();
    f.item("Horizontal1")->trigger();
    // A single command turns the tree splitters of both sides.
    for (Side s : bothSides)
        EXPECT_FALSE(f.pane(s).treeSplit->sideBySide());
    EXPECT_EQ(readIni("_Main_", "Tree Style"), "0");
    f.item("HorizontalLayout1")->trigger();
    EXPECT_FALSE(f.BottomSplit()->sideBySide());
    // Switching the layout also centres the splitter. The half is an integer division, so an
    // extent of 301 would give 150.
    EXPECT_EQ(f.BottomSplit()->position(), f.BottomSplit()->extent() / 2);
    EXPECT_EQ(readIni("_Main_", "Status Style"), "0");
    // A tree is shown by moving its splitter to half the extent and hidden by moving it to 0, so
    // the position must agree with the check mark and the key.
    f.item("RightTree1")->trigger();
    EXPECT_TRUE(f.item("RightTree1")->isChecked());
    EXPECT_EQ(f.pane(Side::Right).treeSplit->position(), f.pane(Side::Right).treeSplit->extent() / 2);
    EXPECT_EQ(readIni("_Main_", "Right Tree"), "1");
    f.item("RightTree1")->trigger();
    EXPECT_EQ(f.pane(Side::Right).treeSplit->position(), 0);
    EXPECT_EQ(readIni("_Main_", "Right Tree"), "0");
}

// Sends the context menu signal directly instead of faking a right click. The handler has to
// return with the popup still open; one that waited for the menu to close would hold up the loop.
TEST_F(Menus, PopupsOpenOnTheirWidgets)
{
    TForm1& f = createShown();
    // A sample of widgets from both sides, not the full set; wcStatus is found by its object name.
    const std::vector<std::pair<QWidget*, const char*>> attached = {
        {f.pane(Side::Left).list, "PopUp"},
        {f.pane(Side::Right).tree, "PopTree"},
        {f.LvQueue(), "PMQueue"},
        {f.pane(Side::Right).localList, "LocalPop"},
        {f.findChild<QWidget*>("wcStatus"), "RTPopup"},
    };
    for (const auto& [widget, popupName] : attached) {
        ASSERT_NE(widget, nullptr) << popupName;
        // Only with this policy does Qt turn a right click into the signal emitted below.
        EXPECT_EQ(widget->contextMenuPolicy(), Qt::CustomContextMenu) << popupName;
        emit widget->customContextMenuRequested(QPoint(2, 2));
        EXPECT_TRUE(f.popup(popupName)->isVisible()) << popupName;
        // Closed again so that the next widget is tested without an earlier popup still open.
        f.popup(popupName)->hide();
    }
}

// Compares pointers, so a handle that led to another action with the same caption would be caught.
// The grouped actions are compared by name and in order.
TEST_F(Menus, TheNamedCommandsAreTheItemsOfTheirNames)
{
    TForm1& f = create();
    const WindowActions& a = f.windowActions();
    const std::vector<std::pair<QAction*, const char*>> named = {
        {a.idleWhenDone, "Idle1"},
        {a.disconnectWhenDone, "Disconnect1"},
        {a.overwriteExisting, "OverWrite1"},
        {a.skipExisting, "Skip1"},
        {a.nonRecursiveDelete, "NonRecursive1"},
        {a.recursiveDelete, "Recursive1"},
        {a.exactMatch, "ExactMatch1"},
        {a.partialMatch, "PartialMatch1"},
        {a.antiIdle, "AntiIdle1"},
        {a.skipList, "SkipListEnabled1"},
        {a.autoRefreshSeparator, "N26"},
        {a.autoRefresh, "AutoRefresh1"},
        {a.dupeAfterRefresh, "DupeAfterRefresh1"},
        {a.raceSeparator, "N31"},
        {a.race, "Race1"},
        {a.sizeColumn, "Size1"},
        {a.dateColumn, "Date1"},
        {a.ownerColumn, "Owner1"},
        {a.groupColumn, "group1"},
        {a.attribColumn, "Attrib1"},
        {a.showTree(Side::Left), "LeftTree1"},
        {a.showTree(Side::Right), "RightTree1"},
        {a.treesSideBySide, "Vertical1"},
        {a.treesStacked, "Horizontal1"},
        {a.showStatus, "Status1"},
        {a.showQueue, "Queue2"},
        {a.lowerSideBySide, "VerticalLayout1"},
        {a.lowerStacked, "HorizontalLayout1"},
        {a.twoDayFilterMenu, "N2DayFilterDupes1"},
        {a.cacheDirectories, "CacheDirectories1"},
        {a.checkForUpdate, "Checkfornewerbeta1"},
        {a.viewFile, "View1"},
        {a.deleteRemote, "Delete1"},
        {a.runQueue, "Transfer1"},
        {a.editTarget, "ChangeTo1"},
        {a.deleteEntry, "Delete2"},
        {a.moveUp, "MoveUp1"},
        {a.moveDown, "MoveDown1"},
        {a.clearQueue, "ClearQueue1"},
        {a.restore, "Restore1"},
    };
    for (const auto& [action, name] : named)
        EXPECT_EQ(action, f.item(name)) << name;
    // Turns a group of actions into object names, which read better in a failure message than
    // pointers.
    const auto names = [](const std::vector<QAction*>& group) {
        QStringList list;
        for (const QAction* action : group)
            list << action->objectName();
        return list;
    };
    // List and tree variants of a command belong to the same group: Transfer2 sits in PopUp and
    // Transfer3 in PopTree, and they must be enabled together.
    EXPECT_EQ(names(a.needBothSidesFree), QStringList({"Transfer2", "Transfer3", "TransferAs1"}));
    EXPECT_EQ(names(a.needBothSides), QStringList({"Queue1", "Queue3"}));
    // View1 and Delete1 also have handles of their own above; being in a group does not replace
    // the single handle.
    EXPECT_EQ(names(a.needActiveSide),
              QStringList({"View1", "Download1", "UploadFile1", "Delete1", "Delete3", "Rename1", "Rename2", "SavePath1",
                           "ChangeDirectory1", "ChangeDirectory2", "CopyDirectory1", "MakeDirectory1", "MakeDirectory2",
                           "Move1", "Move2", "Refresh1"}));
    EXPECT_EQ(names(a.needSelection), QStringList({"Attributes1", "chmod1", "LocalQueue1"}));
}

// find() receives the lookup as a function, so the test can hide one command while the rest
// resolve normally. The lookup returns null for Race1, and find() must throw instead of keeping a
// null handle.
TEST_F(Menus, ACommandMissingFromTheMenusIsReportedByName)
{
    TForm1& f = create();
    try {
        WindowActions::find([&f](const QString& name) { return name == "Race1" ? nullptr : f.item(name); });
        // Reached only if find() returned normally; an exception of another type would pass the
        // handler below and also fail the test.
        FAIL() << "a missing command went unnoticed";
    } catch (const std::logic_error& e) {
        // The message has to name the missing command, since that name is the only clue to which
        // menu entry is wrong.
        EXPECT_STREQ(e.what(), "the menus hold no command named Race1");
    }
}

// Follows the running state through the record for each side, the Stop button's enabling and its
// picture, which must change together. Starting or ending the right side must leave the left one
// untouched.
TEST_F(Menus, ASidesTransferIsRecordedWithItsStopButton)
{
    TForm1& f = create();
    QAction* leftStop = f.item("ToolButton17");
    QAction* rightStop = f.item("ToolButton18");
    EXPECT_FALSE(f.transferRunsOn(Side::Left));
    EXPECT_FALSE(f.transferRunsOn(Side::Right));
    f.showTransferRunning(Side::Right, true);
    EXPECT_TRUE(f.transferRunsOn(Side::Right));
    EXPECT_FALSE(f.transferRunsOn(Side::Left));
    // One running side is enough for this to be true; the check after the right side ends shows
    // that it falls back.
    EXPECT_TRUE(f.transferRunsOnEitherSide());
    EXPECT_TRUE(rightStop->isEnabled());
    EXPECT_EQ(toolbarimages::imageOf(rightStop), 7);
    EXPECT_FALSE(leftStop->isEnabled());
    EXPECT_EQ(toolbarimages::imageOf(leftStop), 8);
    f.showTransferRunning(Side::Right, false);
    EXPECT_FALSE(f.transferRunsOnEitherSide());
    EXPECT_FALSE(rightStop->isEnabled());
    EXPECT_EQ(toolbarimages::imageOf(rightStop), 8);

    // Stop, either side's Stop button and a 426 on the side end what they stop, buttons and record alike.
    const std::vector<std::pair<const char*, std::function<void()>>> enders = {
        {"StopAction", [&f] { f.StopAction(); }},
        {"ToolButton17", [leftStop] { leftStop->trigger(); }},
        {"ToolButton18", [rightStop] { rightStop->trigger(); }},
    };
    // Both sides are set running again before each way of stopping. Either Stop button must end
    // both transfers, so pressing the left one also clears the right side's record.
    for (const auto& [name, end] : enders) {
        for (Side s : bothSides)
            f.showTransferRunning(s, true);
        end();
        for (Side s : bothSides) {
            EXPECT_FALSE(f.transferRunsOn(s)) << name;
            EXPECT_FALSE(f.sideActions(s).stop->isEnabled()) << name;
        }
    }
    for (Side s : bothSides)
        f.showTransferRunning(s, true);
    // Unlike the Stop buttons, a 426 reply ends only the transfer of the side it arrived on; the
    // left one keeps running.
    f.AddStatus("426 Connection closed; transfer aborted.", StatusColor::Right, Side::Right);
    EXPECT_FALSE(f.transferRunsOn(Side::Right));
    EXPECT_TRUE(f.transferRunsOn(Side::Left));
}

}

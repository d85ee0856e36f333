/*
 * Moves the settings between the ini file, the shared settings() record and the window's menu
 * items, timers, lists and splitters. LoadSettings fills the record first and then pushes its
 * values outwards. Most menu handlers go the other way: they set the check mark, update the
 * matching field and write that single key, so the three stay in step without the whole record
 * being saved. The last three handlers change the running program only and write nothing.
 */
#include "mainwindow/TForm1.h"
#include "platform/gui/FontPaint.h"

#include "components/TarnIdent.h"
#include "components/WinConsole.h"

#include "core/settings/Settings.h"
#include "mainwindow/PaneSplitter.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/SideActions.h"
#include "mainwindow/WindowActions.h"
#include "platform/FontSetting.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QTimer>
#include <QTreeWidget>

// ---- Loading ------------------------------------------------------------------------------

static void checkPair(bool firstChecked, QAction* first, QAction* partner)
{
    (firstChecked ? first : partner)->setChecked(true);
}

// Reads the regular settings file; the overload below does the work for whatever ini file it is
// given.
void TForm1::LoadSettings()
{
    LoadSettings(platform::IniFile(settingsfile::path()));
}

void TForm1::LoadSettings(const platform::IniFile& ini)
{
    Settings& s = settings();
    // The load has to come first, because everything below takes its values from this record.
    s.load(ini);

    const WindowActions& a = windowActions();
    a.autoRefresh->setChecked(s.autoRefreshEnabled);
    a.skipList->setChecked(s.skip);
    TarnIDENT1()->setUser(s.identdUser);
    // A width of 0 stands for a column that is switched off; the owner and group columns further
    // down follow the same rule.
    for (Side side : bothSides)
        pane(side).list->setShownWidth(5, s.attrib ? 70 : 0);
    a.antiIdle->setChecked(s.antiIdle);
    for (Side side : bothSides) {
        QTimer* timer = pane(side).idleTimer;
        const int interval = s.idleIntervalMs();
        // The timer gets a usable interval even if none is set, but that stand-by value does not
        // start it. With an interval setting of 0 and anti-idle on, the timer holds 120000 ms (two
        // minutes) and stays stopped.
        timer->setInterval(interval > 0 ? interval : 120000);
        if (s.antiIdle && interval > 0)
            timer->start();
        else
            timer->stop();
    }

    // Every list takes the right list's font, so that the rows all look alike.
    QWidget* rightList = pane(Side::Right).list;
    // The text must both parse and be non-empty. Otherwise the right list keeps the font it has,
    // and the loop below hands that one to the other widgets.
    if (const auto font = platform::StringToFont(s.font); font && !s.font.isEmpty())
        platform::applyFont(*font, rightList);
    QList<QWidget*> sameFont = {pane(Side::Left).list, LVdelete(), LvQueue()};
    for (Side side : bothSides)
        sameFont << pane(side).tree << pane(side).localList;
    // This widget is looked up by its object name, so the search may come back empty and the list
    // is then simply one shorter.
    if (QWidget* errors = findChild<QWidget*>("tError"))
        sameFont << errors;
    for (QWidget* w : sameFont) {
        // Font and palette are copied from the right list and not from the setting, so the widgets
        // match even when no font was applied above.
        w->setFont(rightList->font());
        w->setPalette(rightList->palette());
    }
    if (const auto font = platform::StringToFont(s.statusFont); font && !s.statusFont.isEmpty())
        wcStatus()->setConsoleFont(platform::toQFont(*font), font->color);

    // Only one item of each pair is touched: true checks the first, false checks its partner. With
    // skipFile false, for example, overwriteExisting gets the check mark.
    checkPair(s.skipFile, a.skipExisting, a.overwriteExisting);
    checkPair(s.onCompleteIdle, a.idleWhenDone, a.disconnectWhenDone);
    checkPair(s.deleteMethod, a.nonRecursiveDelete, a.recursiveDelete);
    checkPair(s.dupeMatch, a.exactMatch, a.partialMatch);
    checkPair(s.treeStyle, a.treesSideBySide, a.treesStacked);
    // The direction is read back from the menu item, so the checkPair call for treeStyle has to
    // run before this loop.
    for (Side side : bothSides)
        pane(side).treeSplit->setSideBySide(a.treesSideBySide->isChecked());
    checkPair(s.statusStyle, a.lowerSideBySide, a.lowerStacked);
    BottomSplit()->setSideBySide(a.lowerSideBySide->isChecked());
    a.rightTree->setChecked(s.rightTree);
    // The splitter is moved by a call of its own, because setting the check mark in code does not
    // run the menu handler's work here.
    applyTreeVisible(Side::Right, s.rightTree);
    a.leftTree->setChecked(s.leftTree);
    applyTreeVisible(Side::Left, s.leftTree);
    a.cacheDirectories->setChecked(s.cache);

    // The two pattern lists live in files of their own, so they are read from there whichever ini
    // file was passed in.
    programState().SkipList = settingsfile::readPatternList("skiplist.dat", "_Skip_");
    programState().FavoriteList = settingsfile::readPatternList("favorite.dat", "_favorite_");
    for (Side side : bothSides) {
        pane(side).list->setShownWidth(3, s.owner ? 50 : 0);
        pane(side).list->setShownWidth(4, s.group ? 50 : 0);
    }
    ShowDownloadDirectoryInLocalLists();
}

// A tree is hidden by moving its splitter to 0, not by hiding the widget. Showing it again gives
// it half the room, so a position the user had dragged it to is not restored.
void TForm1::applyTreeVisible(Side s, bool shown)
{
    PaneSplitter* split = pane(s).treeSplit;
    if (shown)
        split->setPositionToHalf();
    else
        split->setPosition(0);
}

// ---- One-key switches ---------------------------------------------------------------------

static void checkAndWrite(QAction* item, const char* key, bool value, bool& field)
{
    // The item is set, not toggled: choosing the alternative that is already active keeps its
    // check mark and writes the same value once more.
    item->setChecked(true);
    field = value;
    settingsfile::writeMainBool(key, value);
}

// This command and Disconnect1Click share one key with opposite values: true means stay connected
// and idle, false means disconnect.
void TForm1::Idle1Click()
{
    checkAndWrite(windowActions().idleWhenDone, "On Complete Idle", true, settings().onCompleteIdle);
}

void TForm1::Disconnect1Click()
{
    checkAndWrite(windowActions().disconnectWhenDone, "On Complete Idle", false, settings().onCompleteIdle);
}

// The key is named after the other choice, so overwriting is stored as false and Skip1Click stores
// true.
void TForm1::OverWrite1Click()
{
    checkAndWrite(windowActions().overwriteExisting, "Skip File", false, settings().skipFile);
}

void TForm1::Skip1Click()
{
    checkAndWrite(windowActions().skipExisting, "Skip File", true, settings().skipFile);
}

// True stands for the non-recursive way here, and Recursive1Click writes false to the same key.
void TForm1::NonRecursive1Click()
{
    checkAndWrite(windowActions().nonRecursiveDelete, "Delete Method", true, settings().deleteMethod);
}

void TForm1::Recursive1Click()
{
    checkAndWrite(windowActions().recursiveDelete, "Delete Method", false, settings().deleteMethod);
}

// True stands for an exact match; PartialMatch1Click stores false under the same key.
void TForm1::ExactMatch1Click()
{
    checkAndWrite(windowActions().exactMatch, "Dupe Match", true, settings().dupeMatch);
}

void TForm1::PartialMatch1Click()
{
    checkAndWrite(windowActions().partialMatch, "Dupe Match", false, settings().dupeMatch);
}

void TForm1::CacheDirectories1Click()
{
    QAction* cache = windowActions().cacheDirectories;
    // The item is flipped first, and its new state is then the one source for both the field and
    // the file. A checked item becomes unchecked, and false goes to both.
    cache->setChecked(!cache->isChecked());
    settings().cache = cache->isChecked();
    settingsfile::writeMainBool("Cache", cache->isChecked());
}

// Flips the side's menu item and derives the rest from its new state: the settings field, the
// splitter position and the key written for that side.
void TForm1::toggleTree(Side s)
{
    const bool left = s == Side::Left;
    QAction* shown = windowActions().showTree(s);
    shown->setChecked(!shown->isChecked());
    (left ? settings().leftTree : settings().rightTree) = shown->isChecked();
    applyTreeVisible(s, shown->isChecked());
    settingsfile::writeMainBool(left ? "Left Tree" : "Right Tree", shown->isChecked());
}

void TForm1::LeftTree1Click()
{
    toggleTree(Side::Left);
}

void TForm1::RightTree1Click()
{
    toggleTree(Side::Right);
}

// One style serves both panes, so the loop turns both splitters while a single field and key are
// stored.
static void setTreeStyle(TForm1& form, bool sideBySide)
{
    const WindowActions& a = form.windowActions();
    (sideBySide ? a.treesSideBySide : a.treesStacked)->setChecked(true);
    for (Side side : bothSides)
        form.pane(side).treeSplit->setSideBySide(sideBySide);
    settings().treeStyle = sideBySide;
    settingsfile::writeMainBool("Tree Style", sideBySide);
}

void TForm1::Vertical1Click()
{
    setTreeStyle(*this, true);
}

void TForm1::Horizontal1Click()
{
    setTreeStyle(*this, false);
}

static void setStatusStyle(TForm1& form, bool sideBySide)
{
    const WindowActions& a = form.windowActions();
    (sideBySide ? a.lowerSideBySide : a.lowerStacked)->setChecked(true);
    form.BottomSplit()->setSideBySide(sideBySide);
    // Halving after the turn gives both parts equal room in the new direction, whatever the
    // position was before.
    form.BottomSplit()->setPositionToHalf();
    settings().statusStyle = sideBySide;
    settingsfile::writeMainBool("Status Style", sideBySide);
}

void TForm1::VerticalLayout1Click()
{
    setStatusStyle(*this, true);
}

void TForm1::HorizontalLayout1Click()
{
    setStatusStyle(*this, false);
}

void TForm1::AutoRefresh1Click()
{
    QAction* autoRefresh = windowActions().autoRefresh;
    // "AutoRefresh" is a different key from "Auto Refresh Enabled" below: it decides whether the
    // feature is available at all. It is read from the file at each click, and 0 or a missing key
    // disables both refresh items and leaves before any state changes.
    if (settingsfile::readMainInt("AutoRefresh", 0) == 0) {
        autoRefresh->setEnabled(false);
        windowActions().dupeAfterRefresh->setEnabled(false);
        return;
    }
    const bool antiIdle = settings().antiIdle;
    if (autoRefresh->isChecked()) {
        // Anti-idle uses the same timers, so they may be stopped only while it is off.
        if (!antiIdle) {
            for (Side side : bothSides)
                pane(side).idleTimer->stop();
        }
        autoRefresh->setChecked(false);
    } else {
        autoRefresh->setChecked(true);
        // The refresh rides on the idle timers; they run even without anti-idle.
        if (!antiIdle && settings().idleIntervalMs() > 0) {
            for (Side side : bothSides)
                pane(side).idleTimer->start(settings().idleIntervalMs());
        }
    }
    settings().autoRefreshEnabled = autoRefresh->isChecked();
    settingsfile::writeMainBool("Auto Refresh Enabled", autoRefresh->isChecked());
}

void TForm1::ALLExecute()
{
    // The present state is taken from the left side's filter widget, not from a setting, and the
    // opposite is then applied, stored and reported.
    const bool show = !sideActions(Side::Left).twoDayFilter->isVisible();
    showTwoDayFilter(show);
    settingsfile::writeMainBool("all", show);
    AddStatus(show ? "-- Options Visible" : "-- Options Hidden", clBlue);
}

// ---- Switches of the running program only -------------------------------------------------

void TForm1::SkipListEnabled1Click()
{
    QAction* skip = windowActions().skipList;
    skip->setChecked(!skip->isChecked());
    settings().skip = skip->isChecked();
    // The lists are only repainted, not listed again; the new value takes effect as the rows are
    // drawn.
    for (Side side : bothSides)
        pane(side).list->viewport()->update();
}

void TForm1::AntiIdle1Click()
{
    QAction* antiIdle = windowActions().antiIdle;
    antiIdle->setChecked(!antiIdle->isChecked());
    // AutoRefresh1Click consults this flag to decide whether the idle timers are its own to start
    // and stop.
    settings().antiIdle = antiIdle->isChecked();
}

void TForm1::DupeAfterRefresh1Click()
{
    // No settings field is involved: the check mark itself holds the state.
    QAction* dupeAfter = windowActions().dupeAfterRefresh;
    dupeAfter->setChecked(!dupeAfter->isChecked());
}

/*
 * Answers the questions of the window's workers and carries out their orders by calling TForm1's
 * panes, actions, status bar and queue. Apart from the list locks it keeps no state, so an answer
 * reflects the window at the moment of the call. Several answers are read straight from the
 * checked or enabled state of an action. Some orders lead back into the window's own click
 * handlers, so that a worker and the user take the same path.
 */
#include "mainwindow/TForm1Hosts.h"

#include "core/dupes/DupeFilterRunner.h"
#include "core/queue/QueueModel.h"
#include "core/queue/QueueRunner.h"
#include "engine/TFtpClient.h"
#include "mainwindow/DisabledKeepingFocus.h"
#include "mainwindow/FolderTree.h"
#include "mainwindow/RemoteListModel.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/RemoteListing.h"
#include "mainwindow/SideActions.h"
#include "mainwindow/StatusPanels.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ToolbarImages.h"
#include "mainwindow/WindowActions.h"
#include "platform/gui/Ui.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QTreeWidget>

TForm1Hosts::TForm1Hosts(TForm1& form) : form_(form) {}

TForm1Hosts::~TForm1Hosts() = default;

// ---- Shared ---------------------------------------------------------------------------------

SideState& TForm1Hosts::sideState(Side side)
{
    return form_.side(side);
}
RemoteListModel& TForm1Hosts::listedRows(Side side)
{
    // Neither pointer is tested, so the pane's list and its model have to exist before a worker
    // asks. The other row methods here build on this one or on the same list.
    return *form_.pane(side).list->rows();
}
const std::vector<ListingItem>& TForm1Hosts::listedItems(Side side)
{
    return listedRows(side).items();
}
QAbstractItemModel& TForm1Hosts::listedModel(Side side)
{
    // The same object as listedRows, seen through its Qt base class, for a caller that needs only
    // the general model interface.
    return listedRows(side);
}
void TForm1Hosts::removeListedRows(Side side, const std::vector<int>& rows)
{
    listedRows(side).removeRowsAt(rows);
}
QList<int> TForm1Hosts::selectedRows(Side side)
{
    return form_.pane(side).list->selectedRowNumbers();
}
int TForm1Hosts::firstSelectedRow(Side side)
{
    return form_.pane(side).list->firstSelectedRow();
}
RemoteListing& TForm1Hosts::listing(Side side)
{
    return form_.listing(side);
}
TFtpClient& TForm1Hosts::ftpClient(Side side)
{
    return form_.FtpClient(side);
}
bool TForm1Hosts::connected(Side side)
{
    return form_.FtpClient(side).Connected();
}
void TForm1Hosts::console(const QString& text, TColor color)
{
    form_.AddStatus(text, color);
}
bool TForm1Hosts::stopRequested()
{
    return form_.remoteCommandState().StopRequested;
}

// Describes the folder selected in the side's tree, or gives nullopt when none is selected. The
// paths are built with the side's own separator, and the last value is true for a root, which is a
// node without a parent.
std::optional<TreeSelection> TForm1Hosts::selectedFolder(Side side)
{
    const FolderTree& tree = form_.folderTree(side);
    const FolderNode* node = tree.selectedNode();
    if (!node)
        return std::nullopt;
    const QChar separator = form_.pathSeparator(side);
    return TreeSelection{tree.treeNodeRawPath(separator, false), tree.treeNodeRawPath(separator, true),
                         tree.TreeNodePath(separator, false), node->parent() == nullptr};
}

// ---- The listing ----------------------------------------------------------------------------

void TForm1Hosts::warn(const QString& text)
{
    platform::ui()->messageBox(&form_, form_.windowTitle(), text, QMessageBox::Ok, QMessageBox::Warning);
}

const NamePatternList& TForm1Hosts::skipPatterns()
{
    return form_.skipPatterns();
}
const NamePatternList& TForm1Hosts::favoritePatterns()
{
    return form_.favoritePatterns();
}

bool TForm1Hosts::transferRunsOn(Side side)
{
    return form_.transferRunsOn(side);
}
bool TForm1Hosts::disconnectOffered(Side side)
{
    // The action's enabled state is the answer itself, so code that switches the disconnect button
    // also changes what the workers are told.
    return form_.sideActions(side).disconnect->isEnabled();
}
bool TForm1Hosts::cachingFolders()
{
    return form_.windowActions().cacheDirectories->isChecked();
}
void TForm1Hosts::setRefreshEnabled(Side side, bool on)
{
    form_.sideActions(side).refresh->setEnabled(on);
}

// Switching off removes the list's own cursor instead of setting an arrow, so the list takes over
// its parent's cursor again.
void TForm1Hosts::setListWaiting(Side side, bool on)
{
    RemoteListView* list = form_.pane(side).list;
    if (on)
        list->setCursor(Qt::WaitCursor);
    else
        list->unsetCursor();
}

// A lock is an object kept per side: making it locks the list and destroying it unlocks the list.
// Calls therefore do not add up, and a single call with false ends the lock however often true was
// passed.
void TForm1Hosts::setListLocked(Side side, bool locked)
{
    std::unique_ptr<DisabledKeepingFocus>& lock = lockedLists_[sideIndex(side)];
    // The old lock has to go before a new one is made. A plain assignment would construct the new
    // one first and destroy the old one after it, and that release would then come on top of the
    // fresh lock.
    lock.reset();
    if (locked)
        lock = std::make_unique<DisabledKeepingFocus>(form_.pane(side).list);
}

void TForm1Hosts::setProgressText(Side side, const QString& text)
{
    form_.StatusBar3()->setPanelText(sideIndex(side), text);
    // Paints at once and does not wait for the event loop, so the text appears even if the caller
    // goes on working without returning to it.
    form_.StatusBar3()->repaint();
}

void TForm1Hosts::clearSummary(Side side)
{
    form_.pane(side).summaryPanel->clear();
}

void TForm1Hosts::showListed(Side side)
{
    form_.ShowListSummary(form_.pane(side).list, form_.pane(side).summaryPanel);
    form_.SortRemoteList(side);
}

void TForm1Hosts::autoSizeColumns(Side side)
{
    form_.AutoSizeColumns(form_.pane(side).list);
}
void TForm1Hosts::addPathHistory(Side side, const QString& path)
{
    form_.AddPathHistory(form_.pane(side).pathBox, path);
}

// Reads the entry without removing it: the text stays in the box and is also appended at the end
// of its list, whereas AddPathHistory inserts at the top.
QString TForm1Hosts::takePathBoxEntry(Side side)
{
    QComboBox* box = form_.pane(side).pathBox;
    const QString text = box->currentText();
    box->addItem(text);
    return text;
}

void TForm1Hosts::queueDoubleClickedFile(Side side)
{
    form_.QueueDoubleClickedFile(side);
}
void TForm1Hosts::noteListKey()
{
    // Starting a running timer begins its interval anew, so the timeout comes a full interval
    // after the last key.
    form_.MultiTimer()->start();
}

// ---- The delete -----------------------------------------------------------------------------

void TForm1Hosts::removeTreeFolder(Side side, const QByteArray& rawPath)
{
    FolderTree& tree = form_.folderTree(side);
    tree.removeNode(tree.findNodeByRawPath(rawPath, form_.pathSeparator(side)));
}

void TForm1Hosts::inform(const QString& text)
{
    platform::ui()->messageBox(&form_, form_.windowTitle(), text, QMessageBox::Ok, QMessageBox::Information);
}

void TForm1Hosts::insertDeleteRows(int at, const QList<DeleteListRow>& rows)
{
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const DeleteListRow& row : rows) {
        auto* item = new QTreeWidgetItem(QStringList{row.path});
        // The kind doubles as the index into the image list. With four images, kinds 0 to 3 get an
        // icon, while -1 or 4 gives a row without one.
        if (row.kind >= 0 && row.kind < form_.ImageList1().size())
            item->setIcon(0, form_.ImageList1()[row.kind]);
        items.append(item);
    }
    // Inserted in one call, which keeps the order of the rows and makes the tree widget the owner
    // of the items.
    form_.LVdelete()->insertTopLevelItems(at, items);
}

void TForm1Hosts::removeDeleteRow(int at)
{
    // Taking an item out hands its ownership to the caller, so it has to be deleted here. An index
    // outside the list yields null, and deleting that does nothing.
    delete form_.LVdelete()->takeTopLevelItem(at);
}
void TForm1Hosts::clearDeleteRows()
{
    form_.LVdelete()->clear();
}
void TForm1Hosts::setStopRequested(bool on)
{
    // This is the flag that stopRequested reads. It belongs to no side, so one request is seen by
    // whichever work asks, and it stays set until it is written again.
    form_.remoteCommandState().StopRequested = on;
}
void TForm1Hosts::stopAction()
{
    form_.StopAction();
}

// ---- The site-to-site peer ------------------------------------------------------------------

void TForm1Hosts::relist(Side side)
{
    // False asks for a listing that does not come from the cache. RefreshDirectory finds the side
    // again by comparing the client's address.
    form_.RefreshDirectory(&form_.FtpClient(side), false);
}

// ---- The duplicate filter -------------------------------------------------------------------

bool TForm1Hosts::exactMatch()
{
    return form_.windowActions().exactMatch->isChecked();
}

void TForm1Hosts::setFilterButtonsReady(bool ready)
{
    constexpr int kBusyImage = 6;
    constexpr int kReadyImage = 5;
    for (Side s : bothSides) {
        const SideActions& buttons = form_.sideActions(s);
        buttons.filterDupes->setEnabled(ready);
        // Only the filter button changes its picture; the two-day button is just switched on or
        // off.
        toolbarimages::setImage(buttons.filterDupes, ready ? kReadyImage : kBusyImage);
        buttons.twoDayFilter->setEnabled(ready);
    }
}

void TForm1Hosts::showFilterStarted(int gaugeMaximum)
{
    StatusPanels* bar = form_.StatusBar3();
    // Half the window less 5 goes to panel 2 and nothing to panel 1: a width of 1000 gives 495 and
    // 0. showFilterEnding turns this round to 495 for panels 0 and 1 and 0 for panel 2.
    bar->setPanelWidth(2, form_.width() / 2 - 5);
    bar->setPanelWidth(1, 0);
    QProgressBar* gauge = bar->gauge();
    gauge->setMinimum(0);
    gauge->setValue(0);
    gauge->show();
    setFilterButtonsReady(false);
    bar->setPanelText(0, "Removing Dupes.");
    bar->setPanelText(1, "Removing Dupes.");
    gauge->setMaximum(gaugeMaximum);
    // Painting of both lists stays off until showFilterEnding, so a run that has started must
    // reach that call or the lists remain frozen.
    for (Side s : bothSides)
        form_.pane(s).list->setUpdatesEnabled(false);
}

void TForm1Hosts::showFilterProgress(int value, int maximum)
{
    QProgressBar* gauge = form_.StatusBar3()->gauge();
    // The maximum comes first because QProgressBar ignores a value outside its range: with an old
    // maximum of 100, setting 150 would be dropped even though the new maximum is 200.
    gauge->setMaximum(maximum);
    gauge->setValue(value);
}

void TForm1Hosts::showFilterEnding()
{
    for (Side s : bothSides)
        form_.pane(s).list->setUpdatesEnabled(true);
    StatusPanels* bar = form_.StatusBar3();
    QProgressBar* gauge = bar->gauge();
    // Fills the gauge whatever value the last progress call left.
    gauge->setValue(gauge->maximum());
    bar->setPanelWidth(0, form_.width() / 2 - 5);
    bar->setPanelWidth(1, form_.width() / 2 - 5);
    bar->setPanelWidth(2, 0);
}

void TForm1Hosts::showFilterEnded()
{
    StatusPanels* bar = form_.StatusBar3();
    setFilterButtonsReady(true);
    bar->gauge()->hide();
    bar->setPanelText(0, "Idle.");
    bar->setPanelText(1, "Idle.");
    // Rows may have gone during the run, so widths and summaries are worked out afresh for both
    // sides.
    for (Side s : bothSides) {
        form_.AutoSizeColumns(form_.pane(s).list);
        form_.ShowListSummary(form_.pane(s).list, form_.pane(s).summaryPanel);
    }
}

// ---- The race mode --------------------------------------------------------------------------

bool TForm1Hosts::raceChecked()
{
    return form_.windowActions().race->isChecked();
}
void TForm1Hosts::uncheckRace()
{
    // Setting the mark from code does not emit the action's triggered signal, and unlike
    // Race1Click this does not call stop on the race mode.
    form_.windowActions().race->setChecked(false);
}
int TForm1Hosts::listedCount(Side side)
{
    return listedRows(side).count();
}
bool TForm1Hosts::dupeFilterRunning()
{
    // Asking also creates the runner if it has not been used yet.
    return form_.dupeFilter().running();
}
void TForm1Hosts::runDupeFilter()
{
    // Takes the same path as the button, so the end arrives in TForm1::DupeThreadDone, which
    // reports to race mode while race is checked.
    form_.RemoveDupes1Click();
}
bool TForm1Hosts::queueRunning()
{
    return form_.queueRunner().isRunning();
}
void TForm1Hosts::queueAllSiteToSite(Side from)
{
    form_.QueueItems(from, true, false, false, QueueMode::SiteToSite);
}
int TForm1Hosts::queueSize()
{
    return form_.queue().size();
}
void TForm1Hosts::runQueue()
{
    form_.Transfer1Click();
}
qint64 TForm1Hosts::filesMovedInLastRun()
{
    return form_.queueRunner().totals().files;
}

#include "mainwindow/TForm1.h"
#include "mainwindow/TForm1Hosts.h"

#include "core/TextUtils.h"
#include "core/queue/QueueRunner.h"
#include "core/settings/Settings.h"
#include "dialogs/TFrmDir.h"
#include "engine/TFtpClient.h"
#include "mainwindow/FolderTree.h"
#include "mainwindow/RemoteDeleter.h"
#include "mainwindow/RemoteListModel.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/RemoteListing.h"
#include "mainwindow/StatusPanels.h"
#include "mainwindow/WindowActions.h"
#include "platform/gui/Ui.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

// Commands on the remote files and folders of the active side: delete, move, rename, make,
// change and copy folder, chmod, and the raw listing.

namespace {

// A delete holds both sides' Stop buttons, as a queue run does.
void showDeleteRunning(TForm1& form, bool running)
{
    for (Side s : bothSides)
        form.showTransferRunning(s, running);
}

void showDeleteList(TForm1& form, bool shown)
{
    QTreeWidget* list = form.LVdelete();
    if (shown) {
        form.queueArea()->setCurrentWidget(list);
        list->resizeColumnToContents(0);
    } else {
        if (form.queueArea()->currentWidget() == list)
            form.queueArea()->setCurrentWidget(form.LvQueue());
        list->setColumnWidth(0, list->header()->sectionSizeHint(0));
    }
}

// The side's control connection, as its listing knows it.
TFtpClient& sideClient(TForm1& form, Side s)
{
    return *form.listing(s).client();
}

// A side that may take a command now: connected and not in use by a listing, a transfer or a
// delete (the command would run inside their waits and take their replies).
bool sideFree(TForm1& form, Side s)
{
    const SideState& state = form.side(s);
    return form.listing(s).connected() && !state.SideBusy && !state.ListingInProgress;
}

enum class Focus { None, List, Tree };

Focus focusOf(TForm1& form, Side s)
{
    const QWidget* focused = QApplication::focusWidget();
    if (focused && focused == form.pane(s).list)
        return Focus::List;
    if (focused && focused == form.pane(s).tree)
        return Focus::Tree;
    return Focus::None;
}

bool treeHasFocus(TForm1& form)
{
    const QWidget* focused = QApplication::focusWidget();
    return focused && (focused == form.pane(Side::Left).tree || focused == form.pane(Side::Right).tree);
}

// The input box answers its default when cancelled.
QString askText(TForm1& form, const QString& caption, const QString& prompt, const QString& initial)
{
    QString value = initial;
    if (!platform::ui()->inputBox(&form, caption, prompt, value))
        return initial;
    return value;
}

// Text typed by the user goes out as UTF-8; where it is the default unchanged, the bytes the
// default was made of go out instead.
QByteArray typedBytes(const QString& answer, const QString& shownDefault, const QByteArray& defaultBytes)
{
    return answer == shownDefault ? defaultBytes : answer.toUtf8();
}

}  // namespace

// ---- Delete ---------------------------------------------------------------------------------

void TForm1::Delete1Click()
{
    const Side s = ActiveSide();
    // One delete at a time, and none while a queue run holds the stop buttons.
    if (!sideFree(*this, s) || queueArea()->currentWidget() == LVdelete() || transferRunsOnEitherSide())
        return;
    remoteCommandState().SelectionFromList = !treeHasFocus(*this);
    if (!remoteCommandState().SelectionFromList && !folderTree(s).selectedNode())
        return;
    PlayEventSound(QString(), 4);
    if (platform::ui()->messageBox(this, windowTitle(), QStringLiteral("Delete selected files, Are you sure"),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    windowActions().deleteRemote->setEnabled(false);
    showDeleteList(*this, true);
    side(s).SideBusy = true;
    // Whatever ends the delete (also a lost connection's exception) gives the side and the
    // commands back.
    struct Restore {
        TForm1& form;
        Side s;
        ~Restore()
        {
            form.side(s).SideBusy = false;
            form.windowActions().deleteRemote->setEnabled(true);
            showDeleteList(form, false);
            showDeleteRunning(form, false);
        }
    } restore{*this, s};
    DeleteSelected(s);
}

void TForm1::DeleteSelected(Side s)
{
    showDeleteRunning(*this, true);
    remoteCommandState().StopRequested = false;
    LVdelete()->clear();
    remoteCommandState().DeleteSide = s;
    // A stopped delete reports no totals of an earlier queue run.
    queueRunner().totals().reset();
    RemoteDeleter deleter(*hosts_, s);
    const RemoteDeleter::End end = deleter.run(remoteCommandState().SelectionFromList,
                                               windowActions().nonRecursiveDelete->isChecked());
    if (end != RemoteDeleter::End::Stopped)
        showDeleteRunning(*this, false);
    if (deleter.failures() > 0)
        AddStatus(QStringLiteral("Delete: ") + QString::number(deleter.failures())
                      + QStringLiteral(" item(s) could not be deleted"),
                  clRed);
    if (end != RemoteDeleter::End::Done)
        return;
    if (windowActions().cacheDirectories->isChecked())
        listing(s).refresh(false);
}

void TForm1::AbortClick()
{
    remoteCommandState().StopRequested = true;
    showDeleteRunning(*this, false);
    enableTransferButtons(true);
    showDeleteList(*this, false);
    // A run waiting for its servers ends at once rather than after the file.
    if (queueRunner().isRunning())
        for (Side s : bothSides)
            FtpClient(s).Cancel();
}

// ---- Move and rename ------------------------------------------------------------------------

namespace {

// What a move or rename works on: a row of the list or the tree's folder.
struct RenameSource {
    bool fromTree = false;
    QString shown;        // the name (list) or full path (tree) as shown
    QByteArray raw;       // the same as the server spells it
    QByteArray nodePath;  // the tree node to drop once renamed
};

std::optional<RenameSource> renameSource(TForm1& form, Side s, bool parentRowAllowed)
{
    RenameSource src;
    switch (focusOf(form, s)) {
    case Focus::List: {
        RemoteListView* list = form.pane(s).list;
        const int row = list->firstSelectedRow();
        if (list->rows()->count() == 0 || row < 0)
            return std::nullopt;
        const ListingItem& item = list->rows()->item(row);
        if (item.isParentRow() && !parentRowAllowed)
            return std::nullopt;
        src.shown = item.name;
        src.raw = item.isParentRow() ? QByteArrayLiteral("..") : item.rawName;
        src.nodePath = form.listing(s).currentDirBytes() + src.raw;
        return src;
    }
    case Focus::Tree: {
        FolderTree& tree = form.folderTree(s);
        const FolderNode* node = tree.selectedNode();
        if (!node || !node->parent())
            return std::nullopt;
        src.fromTree = true;
        src.shown = tree.TreeNodePath(form.pathSeparator(s), false);
        src.raw = tree.treeNodeRawPath(form.pathSeparator(s), false);
        src.nodePath = src.raw;
        return src;
    }
    case Focus::None: break;
    }
    return std::nullopt;
}

void dropTreeNode(TForm1& form, Side s, const QByteArray& path)
{
    FolderTree& tree = form.folderTree(s);
    tree.removeNode(tree.findNodeByRawPath(path, form.pathSeparator(s)));
}

}  // namespace

void TForm1::Move1Click()
{
    const Side s = ActiveSide();
    if (!sideFree(*this, s))
        return;
    if (focusOf(*this, s) != Focus::None) {
        const std::optional<RenameSource> src = renameSource(*this, s, false);
        if (!src)
            return;
        const QString initial = src->fromTree ? src->shown : side(s).CurrentDir + src->shown;
        const QByteArray initialRaw = src->fromTree ? src->raw : listing(s).currentDirBytes() + src->raw;
        const QString answer = askText(*this, QStringLiteral("Move"), QStringLiteral("To"), initial);
        if (answer.isEmpty() || (src->fromTree && answer == initial))
            return;
        TFtpClient& client = sideClient(*this, s);
        client.SendCommand("RNFR " + src->raw);
        dropTreeNode(*this, s, src->nodePath);
        client.SendCommand("RNTO " + typedBytes(answer, initial, initialRaw));
    }
    listing(s).refresh(false);
}

void TForm1::Rename1Click()
{
    const Side s = ActiveSide();
    if (!sideFree(*this, s))
        return;
    const std::optional<RenameSource> src = renameSource(*this, s, true);
    if (!src)
        return;
    const QString answer = askText(*this, QStringLiteral("Rename"), QStringLiteral("To"), src->shown);
    if (answer.isEmpty() || answer == src->shown)
        return;
    sideClient(*this, s).RenameFile(src->raw, answer.toUtf8());
    dropTreeNode(*this, s, src->nodePath);
    listing(s).refresh(false);
}

// ---- Folders --------------------------------------------------------------------------------

void TForm1::MakeDirectory1Click()
{
    const Side s = ActiveSide();
    if (!sideFree(*this, s))
        return;
    const QString name = askText(*this, QStringLiteral("Make Directory"), QStringLiteral("Name of Directory"),
                                 QString());
    if (name.isEmpty())
        return;
    TFtpClient& client = sideClient(*this, s);
    client.MakeDirectory(name.toUtf8());
    client.ChangeDirectory(name.toUtf8());
}

void TForm1::ChangeDirectory1Click()
{
    const Side s = ActiveSide();
    if (!sideFree(*this, s))
        return;
    const QString current = side(s).CurrentDir;
    const QString answer = askText(*this, QStringLiteral("Change Directory"), QStringLiteral("Name of Directory"),
                                   current);
    if (answer.isEmpty() || answer == current)
        return;
    sideClient(*this, s).ChangeDirectory(answer.toUtf8());
}

void TForm1::CopyDirectory1Click()
{
    const Side s = ActiveSide();
    const Side target = other(s);
    if (!sideFree(*this, target))
        return;
    QByteArray folder = listing(s).currentDirBytes();
    folder.chop(1);
    const QByteArray name = ExtractPathName(folder);
    // At the root there is no name to copy: MKD and CWD would go out without one.
    if (name.isEmpty())
        return;
    TFtpClient& client = sideClient(*this, target);
    client.MakeDirectory(name);
    client.ChangeDirectory(name);
}

// ---- Raw listing ----------------------------------------------------------------------------

void TForm1::ViewRawDirectory1Click()
{
    const Side s = ActiveSide();
    TFrmDir* viewer = OpenTextViewer();
    if (!viewer)
        return;
    viewer->setWindowTitle(QStringLiteral("Directory of ") + side(s).CurrentDir);
    viewer->setText(side(s).rawListing.join(QStringLiteral("\r\n")));
}

void TForm1::CopyDirectorytoClipboard1Click()
{
    QApplication::clipboard()->setText(side(ActiveSide()).rawListing.join(QStringLiteral("\r\n")));
}

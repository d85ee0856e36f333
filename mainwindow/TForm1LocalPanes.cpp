/*
 * Gives each side of the window a local folder list, built on first use, and routes menu commands,
 * drags and queue requests to it. The menu commands reach a pane through activeLocalPane, which
 * yields one only while it is shown. A drop is first judged by localListDragOver, then either
 * copies between the two local lists or queues a download from the opposite side. The folder a
 * list shows is shared state: downloads and local copies land there.
 */
#include "mainwindow/TForm1.h"

#include "core/queue/LocalCopy.h"
#include "core/queue/QueueBuilder.h"
#include "core/settings/Settings.h"
#include "engine/TFtpClient.h"
#include "mainwindow/LocalFolderPane.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/SideActions.h"
#include "platform/gui/Ui.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QTreeWidget>

// The local folder views of the panes.

LocalFolderPane& TForm1::localPane(Side s)
{
    // This is a reference to the slot itself, so the assignment below fills localPanes_ and the
    // next call returns the same pane.
    LocalFolderPane*& pane = localPanes_[sideIndex(s)];
    if (!pane) {
        pane = new LocalFolderPane(s, this->pane(s), this);
        const QString start = settings().downloadDirectory;
        // setFolder reports failure, so an unset or unusable download directory falls back to the
        // home folder.
        if (start.isEmpty() || !pane->list().setFolder(start))
            pane->list().setFolder(QDir::homePath());
        pane->setDropHandlers(
            [this, s](QObject* source) { return localListDragOver(s, source); },
            [this, s](QObject* source, Qt::DropAction action) { localListDragDrop(s, source, action); });
    }
    return *pane;
}

void TForm1::ShowDownloadDirectoryInLocalLists()
{
    const QString folder = settings().downloadDirectory;
    for (Side s : bothSides) {
        // The slot is read directly, not through localPane(), so a pane nobody has opened is not
        // built here; it picks up the setting when it is first created.
        if (localPanes_[sideIndex(s)] && !folder.isEmpty())
            localPanes_[sideIndex(s)]->list().setFolder(folder);
    }
}

void TForm1::ToggleLocalView(Side s, bool local)
{
    localPane(s).showLocal(local);
    sideActions(s).localView->setChecked(local);
}

void TForm1::ToolButton25Click()
{
    ToggleLocalView(Side::Left, sideActions(Side::Left).localView->isChecked());
}

void TForm1::ToolButton26Click()
{
    ToggleLocalView(Side::Right, sideActions(Side::Right).localView->isChecked());
}

// The pop-up commands act on the active side's local list, and only while it is shown.
static LocalFolderPane* activeLocalPane(TForm1& form)
{
    // localPane() builds the pane if it does not exist yet, so the reference is valid even when
    // the result is null because the pane is hidden.
    LocalFolderPane& pane = form.localPane(form.ActiveSide());
    return pane.isShown() ? &pane : nullptr;
}

void TForm1::Parent1Click()
{
    if (LocalFolderPane* pane = activeLocalPane(*this))
        pane->parentFolder();
}

void TForm1::MakeDirectory3Click()
{
    LocalFolderPane* pane = activeLocalPane(*this);
    if (!pane)
        return;
    QString name;
    if (!platform::ui()->inputBox(this, QStringLiteral("Make Directory"), QStringLiteral("Name of Directory"), name)
        || name.isEmpty())
        return;
    if (!pane->makeFolder(name))
        platform::ui()->messageBox(this, QStringLiteral("Make Directory"), QStringLiteral("Cannot create directory"),
                                   QMessageBox::Ok, QMessageBox::Warning);
}

void TForm1::ChangeDirectory3Click()
{
    LocalFolderPane* pane = activeLocalPane(*this);
    if (!pane)
        return;
    // The box opens with the current folder filled in, so the user can edit it instead of typing a
    // whole path.
    QString answer = pane->list().folder();
    if (platform::ui()->inputBox(this, QStringLiteral("Change Directory"), QStringLiteral("Enter new directory"),
                                 answer))
        pane->changeFolder(answer);
}

void TForm1::Refresh2Click()
{
    if (LocalFolderPane* pane = activeLocalPane(*this))
        pane->refresh();
}

// Reads the slots without creating a pane, which is what lets it be const; a pane that was never
// built counts as not shown.
bool TForm1::showsLocalList(Side s) const
{
    return localPanes_[sideIndex(s)] && localPanes_[sideIndex(s)]->isShown();
}

bool TForm1::localListDragOver(Side target, QObject* source)
{
    const Side from = other(target);
    // Files and folders go between the two local lists while both panes show one.
    if (source && source == pane(from).localList)
        return showsLocalList(target) && showsLocalList(from);
    return LocalFolderPane::acceptsRemoteRows(source == pane(from).list, FtpClient(from).Connected());
}

void TForm1::localListDragDrop(Side target, QObject* source, Qt::DropAction action)
{
    // The drag rule is asked again at the drop, because a connection or a pane may have changed
    // since the last drag move.
    if (!localListDragOver(target, source))
        return;
    if (source == pane(other(target)).localList) {
        CopyLocalItems(other(target), target, action == Qt::MoveAction);
        return;
    }
    // The rows come from the remote list opposite the drop, so that side is the source, and the
    // third argument marks the target as local.
    QueueItems(other(target), false, true, false, QueueMode::Download);
    if (settings().onDragDrop == 1)
        Transfer1Click();
}

QString TForm1::LocalDownloadFolder(Side s)
{
    const QString folder = localPane(s).list().folder();
    // Callers append a bare file name, so the folder must end in a slash: "/home/a" becomes
    // "/home/a/", while "/" stays as it is.
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

void TForm1::RefuseUnsafeLocalName(const QString& name)
{
    AddStatus(QStringLiteral("Error: Refused to write outside the local folder: ") + name, clRed);
}

void TForm1::QueueLocalItems(Side localSide, bool all, const QString& targetDir)
{
    LocalFolderList& list = localPane(localSide).list();
    QList<QueueBuilder::LocalRow> rows;
    const QList<LocalFolderList::Row> shown = list.rows();
    // One index serves both the row data and the tree widget's items, so list.rows() must keep the
    // order in which the widget shows them.
    for (int i = 0; i < shown.size(); ++i) {
        if (!all && !list.widget()->topLevelItem(i)->isSelected())
            continue;
        const LocalFolderList::Row& row = shown[i];
        rows.append({row.name, row.fullPath, row.isFolder, row.shownSize});
    }
    // Without an explicit target the files go to the remote folder currently open on the other
    // side.
    QueueBuilder::queueLocalRows(queue(), rows, localSide,
                                 targetDir.isEmpty() ? side(other(localSide)).CurrentDir : targetDir);
    queueChanged();
}

void TForm1::CopyLocalItems(Side from, Side to, bool move)
{
    LocalFolderList& list = localPane(from).list();
    // Full paths are gathered before any file is touched, so the later refreshes cannot disturb
    // the selection being read.
    QStringList sources;
    for (int i = 0; i < list.widget()->topLevelItemCount(); ++i)
        if (const QTreeWidgetItem* row = list.widget()->topLevelItem(i); row->isSelected())
            sources.append(list.rowOf(row).fullPath);
    const QList<LocalCopy::Failure> failures = LocalCopy::copyInto(sources, localPane(to).list().folder(), move);
    QStringList lines;
    for (const LocalCopy::Failure& f : failures) {
        // The three values go in through one arg() call, which replaces the markers in a single
        // pass; a file name containing "%3" is therefore not taken for a marker.
        lines.append(QStringLiteral("Cannot %1 \"%2\": %3").arg(move ? "move" : "copy", f.name, f.reason));
        AddStatus(lines.last(), clRed);
    }
    // Both lists are read again even after failures, since some items may have been copied and a
    // move also changes the source folder.
    localPane(from).refresh();
    localPane(to).refresh();
    if (!lines.isEmpty())
        platform::ui()->messageBox(this, move ? QStringLiteral("Move") : QStringLiteral("Copy"), lines.join(u'\n'),
                                   QMessageBox::Ok, QMessageBox::Warning);
}

/*
 * Builds the queue list and carries out its commands: adding rows from either side, editing,
 * saving, loading, starting and stopping. Clicks, double clicks and drops end up in QueueItems,
 * which collects list rows into a request for QueueBuilder, or in queueFolderNode for a dragged
 * tree folder. Afterwards queueChanged decides whether Transfer may be offered. Runs are handed to
 * a QueueRunner created on first use, and the queue model's active entry being 0 is what marks
 * that no run is working.
 */
#include "mainwindow/TForm1.h"

#include "core/TextUtils.h"
#include "core/listing/ListingItem.h"
#include "core/queue/QueueBuilder.h"
#include "core/queue/QueueDropRules.h"
#include "core/queue/QueueFile.h"
#include "core/queue/QueueModel.h"
#include "core/queue/QueueRunner.h"
#include "core/queue/SiteStats.h"
#include "core/queue/StatsBook.h"
#include "core/settings/Settings.h"
#include "engine/TFtpClient.h"
#include "mainwindow/DragOverAnswer.h"
#include "mainwindow/FolderTree.h"
#include "mainwindow/QueueView.h"
#include "mainwindow/RemoteListModel.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/RemoteListing.h"
#include "mainwindow/SideActions.h"
#include "mainwindow/StatusPanels.h"
#include "mainwindow/TForm1QueueHost.h"
#include "mainwindow/WindowActions.h"
#include "platform/Color.h"
#include "platform/DataFolder.h"
#include "platform/ExceptionGuard.h"
#include "platform/gui/Sound.h"
#include "platform/gui/Ui.h"

#include "components/TrayIcon.h"
#include <QAction>
#include <QDropEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QStackedWidget>
#include <QTreeView>
#include <QTreeWidget>

// The transfer queue: its list, the popup's editing commands and the queue files. The runner,
// uploads and downloads follow in their own files.

namespace {

// Drags over the queue and drops onto it go to the window's drag and drop rules.
class QueueDropFilter : public QObject {
public:
    // Owned by the form through the QObject parent, so the reference stays valid for as long as
    // the filter exists.
    explicit QueueDropFilter(TForm1& form) : QObject(&form), form_(form) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            answerDragOver(&form_, drag, [&] { return form_.LvQueueDragOver(drag->source()); });
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // Stays false unless the handler reports that it took the drop, so a handler that does
            // not finish counts as a refusal.
            bool taken = false;
            platform::guarded(&form_, [&] { taken = form_.LvQueueDragDrop(form_.LvQueue(), drop->source()); });
            answerDrop(drop, taken);
            return true;
        }
        default: return false;
        }
    }

private:
    TForm1& form_;
};

}

QTreeView* TForm1::makeQueueView(QWidget* parent)
{
    // The model belongs to the form and not to the view, because setModel() does not take
    // ownership and the commands here use it directly.
    queueModel_ = new QueueModel(this);
    auto* view = new QueueView(parent);
    view->setObjectName("LvQueue");
    view->setModel(queueModel_);
    view->setRootIsDecorated(false);
    // Equal heights let the view lay out a long queue without measuring each row.
    view->setUniformRowHeights(true);
    view->setItemsExpandable(false);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setAllColumnsShowFocus(true);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->header()->setStretchLastSection(false);
    view->header()->setSectionsClickable(false);
    // Removes the style's lower limit on section width, so a column can be made as narrow as
    // wanted.
    view->header()->setMinimumSectionSize(0);
    view->setColumnWidth(QueueModel::NameColumn, 120);
    view->setColumnWidth(QueueModel::TargetColumn, 130);
    view->setColumnWidth(QueueModel::SizeColumn, 70);

    view->setAcceptDrops(true);
    view->viewport()->setAcceptDrops(true);
    view->setDragDropMode(QAbstractItemView::DropOnly);
    // Drag and drop events reach a scroll area through its viewport, so the filter has to sit
    // there rather than on the view.
    view->viewport()->installEventFilter(new QueueDropFilter(*this));

    auto* del = new QAction(view);
    del->setShortcut(QKeySequence::Delete);
    // With WidgetShortcut the Delete key works only while the queue view itself has the focus, so
    // it does not catch the key in the remote lists, where it deletes on the server.
    del->setShortcutContext(Qt::WidgetShortcut);
    view->addAction(del);
    connect(del, &QAction::triggered, this, [this] { platform::guarded(this, [this] { Delete2Click(); }); });

    // A chooser that was already set is left in place; the file dialog is only the default.
    if (!chooseQueueFile) {
        chooseQueueFile = [this](bool save) {
            QFileDialog dialog(this);
            dialog.setDirectory(platform::dataFolder());
            if (save) {
                dialog.setAcceptMode(QFileDialog::AcceptSave);
                dialog.setDefaultSuffix("tqf");
                dialog.setNameFilter("Tarnwick Queue File (*.tqf)");
            } else {
                dialog.setFileMode(QFileDialog::ExistingFile);
                dialog.setNameFilter("(Tarnwick Queue File) (*.tqf)");
            }
            // Both a cancelled dialog and an empty selection give an empty string, which the save
            // and load commands take as "do nothing".
            if (platform::ui()->execDialog(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
                return QString();
            return dialog.selectedFiles().first();
        };
    }
    return view;
}

// Name and Target fit their widest text, or their captions when the queue is empty.
void TForm1::sizeQueueColumns(bool toContents)
{
    for (int column : {int(QueueModel::NameColumn), int(QueueModel::TargetColumn)}) {
        if (toContents && !queueModel_->isEmpty())
            queue_->resizeColumnToContents(column);
        else
            queue_->setColumnWidth(column, queue_->header()->sectionSizeHint(column));
    }
}

// After entries were queued or removed: Transfer is offered while the queue holds entries and
// nothing runs (neither a queue run nor a delete, which has a stop button on).
void TForm1::queueChanged()
{
    const bool offer = !queueModel_->isEmpty() && !transferRunsOnEitherSide() && queueModel_->activeEntry() == 0;
    enableTransferButtons(offer);
    // Columns are fitted only when a transfer can be offered, so their widths are not changed here
    // during a run.
    if (offer)
        sizeQueueColumns(true);
}

static QList<int> selectedQueueRows(QTreeView* view)
{
    QList<int> rows;
    for (const QModelIndex& index : view->selectionModel()->selectedRows())
        rows.append(index.row());
    // Qt promises no order for the selected rows. Sorting makes first() the topmost row, which the
    // move commands depend on.
    std::sort(rows.begin(), rows.end());
    return rows;
}

static void focusQueueRow(QTreeView* view, int row)
{
    const QModelIndex index = view->model()->index(row, 0);
    // The previous selection is replaced, so repeated moves keep acting on the same entry at its
    // new row.
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(index);
}

void TForm1::PMQueuePopup()
{
    // The focused row and the selection are separate things in Qt: a row can keep the focus while
    // several rows, or none, are selected. Moving needs exactly one selected row, whereas editing
    // the target needs only the focused one.
    const bool focused = queue_->currentIndex().isValid();
    const bool single = selectedQueueRows(queue_).size() == 1;
    const WindowActions& a = windowActions();
    a.moveUp->setEnabled(focused && single && queueModel_->size() > 1);
    a.moveDown->setEnabled(focused && single && queueModel_->size() > 1);
    a.editTarget->setEnabled(focused);
    a.deleteEntry->setEnabled(focused);
    a.clearQueue->setEnabled(!queueModel_->isEmpty());
    // The left Transfer button stands for both sides here. When the queue holds entries but that
    // button is off, the run command keeps the state it had.
    if (queueModel_->isEmpty())
        a.runQueue->setEnabled(false);
    else if (sideActions(Side::Left).transfer->isEnabled())
        a.runQueue->setEnabled(true);
}

void TForm1::ChangeTo1Click()
{
    const QModelIndex current = queue_->currentIndex();
    if (!current.isValid())
        return;
    QString target = queueModel_->at(current.row()).target;
    // Cancel keeps the target, like an empty answer.
    if (platform::ui()->inputBox(this, "Change To", "New To", target))
        queueModel_->setTarget(current.row(), target);
}

void TForm1::Delete2Click()
{
    queueModel_->removeRows(selectedQueueRows(queue_));
    // The columns first shrink to their captions; queueChanged then widens them again if entries
    // remain and a transfer can be offered. In the opposite order the fitted widths would be lost.
    sizeQueueColumns(false);
    queueChanged();
}

void TForm1::MoveUp1Click()
{
    const QList<int> rows = selectedQueueRows(queue_);
    if (!queue_->currentIndex().isValid() || rows.isEmpty())
        return;
    // Only the topmost selected entry moves. The second argument tells the model whether a run is
    // working, and a negative result means there is no new row to focus.
    const int row = queueModel_->moveUp(rows.first(), queueModel_->activeEntry() != 0);
    if (row >= 0)
        focusQueueRow(queue_, row);
}

void TForm1::MoveDown1Click()
{
    const QList<int> rows = selectedQueueRows(queue_);
    if (rows.isEmpty())
        return;
    const int row = queueModel_->moveDown(rows.first(), queueModel_->activeEntry() != 0);
    if (row >= 0)
        focusQueueRow(queue_, row);
}

void TForm1::QueueInfo1Click()
{
    platform::ui()->messageBox(this, windowTitle(), queueModel_->summaryText(), QMessageBox::Ok,
                               QMessageBox::Information);
}

void TForm1::ClearQueue1Click()
{
    // The sound comes before the question because the message box blocks until it is answered.
    platform::soundBackend()->beep(platform::SoundKind::Question);
    if (platform::ui()->messageBox(this, windowTitle(), "Clear Queue, Are you sure", QMessageBox::Yes | QMessageBox::No,
                                   QMessageBox::Warning)
        != QMessageBox::Yes)
        return;
    queueModel_->clear();
    sizeQueueColumns(false);
    // Set directly instead of through queueChanged, because an empty queue can never be offered.
    enableTransferButtons(false);
}

void TForm1::Save1Click()
{
    const QString path = chooseQueueFile(true);
    if (!path.isEmpty())
        QueueFile::save(path, queueModel_->entries());
}

void TForm1::LoadQueue1Click()
{
    const QString path = chooseQueueFile(false);
    if (path.isEmpty())
        return;
    const QueueFile::LoadResult loaded = QueueFile::load(path);
    // On an error nothing is added, so the queue stays as it was.
    if (!loaded.error.isEmpty()) {
        AddStatus(loaded.error, clRed);
        return;
    }
    // Entries are added behind those already queued; loading does not clear the list. Lines that
    // could not be read are reported below while the good ones are kept.
    queueModel_->appendAll(loaded.contents.entries);
    if (!loaded.contents.badLines.isEmpty()) {
        QStringList numbers;
        for (int n : loaded.contents.badLines)
            numbers << QString::number(n);
        AddStatus(QString("%1: %2 line(s) skipped, not queue entries (line %3)")
                      .arg(path)
                      .arg(loaded.contents.badLines.size())
                      .arg(numbers.join(", ")),
                  clRed);
    }
    // A loaded queue is offered at once, even an empty one, unless a run is working.
    const bool offer = queueModel_->activeEntry() == 0;
    enableTransferButtons(offer);
}

QueueRunner& TForm1::queueRunner()
{
    if (!queueRunner_) {
        // The host has to exist before the runner, which is constructed with a reference to it.
        queueHost_ = std::make_unique<TForm1QueueHost>(*this);
        queueRunner_ = std::make_unique<QueueRunner>(*queueModel_, *queueHost_);
    }
    return *queueRunner_;
}

void TForm1::Transfer1Click()
{
    queueRunner().Transfer1Click();
}

void TForm1::QueueItems(Side from, bool all, bool localTarget, bool askName, QueueMode mode, const QString& targetFolder)
{
    // For an upload the source side is the one showing local files, so the remote checks and row
    // handling below do not apply.
    if (mode == QueueMode::Upload) {
        QueueLocalItems(from, all, targetFolder);
        return;
    }
    const Side to = other(from);
    if (mode == QueueMode::SiteToSite) {
        // Both folders must be known; the server is asked when a listing has not told us yet.
        for (Side s : bothSides) {
            // Each side gets at most two tries, and the loop ends as soon as the folder is known
            // or the connection is gone. A side whose folder is already known is not asked at all.
            for (int attempt = 0; attempt < 2 && side(s).CurrentDir.isEmpty() && FtpClient(s).Connected(); ++attempt) {
                // An exception counts as a failed try; if the folder is still empty after the
                // loop, the user gets the message below and nothing is queued.
                try {
                    const QString dir = QString::fromUtf8(FtpClient(s).CurrentDirectory());
                    if (!dir.isEmpty())
                        side(s).CurrentDir = IncludeTrailingSlash(dir);
                } catch (const std::exception&) {
                }
            }
            if (side(s).CurrentDir.isEmpty()) {
                platform::ui()->messageBox(this, windowTitle(), "Unable to determine Current directory",
                                           QMessageBox::Ok, QMessageBox::Warning);
                return;
            }
        }
    }
    RemoteListView* list = pane(from).list;
    QList<int> rowNumbers = all ? QList<int>() : list->selectedRowNumbers();
    if (all)
        for (int i = 0; i < list->rows()->count(); ++i)
            rowNumbers.append(i);
    // rows and rowNumbers are filled in step, names reported as refused included, because the
    // indexes returned by the builder address both. With list rows 4 and 7 selected, a returned 1
    // means list row 7.
    QList<QueueBuilder::RemoteRow> rows;
    for (int i : rowNumbers) {
        const ListingItem& item = list->rows()->item(i);
        if (localTarget && !item.isParentRow() && !QueueBuilder::isSafeLocalName(item.name))
            RefuseUnsafeLocalName(item.name);
        rows.append(QueueBuilder::RemoteRow{item.name, item.kind, item.sizeText(), item.rawName});
    }
    QueueBuilder::RemoteRequest request;
    request.mode = localTarget ? QueueBuilder::RemoteMode::Download : QueueBuilder::RemoteMode::SiteToSite;
    request.from = from;
    request.sourceDir = side(from).CurrentDir;
    // A local target always uses the folder shown on the other side. Between servers a given
    // folder is used if there is one, and otherwise the other side's current folder.
    request.targetFolder = localTarget              ? LocalDownloadFolder(to)
                           : targetFolder.isEmpty() ? side(to).CurrentDir
                                                    : targetFolder;
    // The builder asks this for rows it considers, so the skip rules stay in the window, where the
    // settings and patterns are at hand.
    request.skip = [this](const QueueBuilder::RemoteRow& row) {
        return MatchesSkipList(row.name, row.image, row.size, false);
    };
    if (askName) {
        request.askName = [this](const QString& name) {
            QString answer = name;
            platform::ui()->inputBox(this, "Save As", "Filename", answer);
            return answer;
        };
    }
    // Transfer is switched off while entries are being added, since the name question can let
    // other events in before the queue is complete. queueChanged decides afresh at the end.
    enableTransferButtons(false);
    const QList<int> queued = QueueBuilder::queueRemoteRows(*queueModel_, rows, request);
    for (int i : queued) {
        list->rows()->setCut(rowNumbers[i], true);
        // A queued folder is drawn cut in the tree as well.
        if (rows[i].image != qkFile)
            if (FolderNode* node = folderTree(from).findNodeByRawPath(currentDirWire(from) + rows[i].wireName(),
                                                                      pathSeparator(from)))
                node->setCut(true);
    }
    queueChanged();
}

void TForm1::QueueDoubleClickedFile(Side from)
{
    const int mode = settings().onDoubleClick;
    // Mode 1 only queues the file, mode 2 also starts the run; other values leave the double click
    // to do nothing here.
    if (mode != 1 && mode != 2)
        return;
    QueueItems(from, false, false, false, QueueMode::SiteToSite);
    // With a transfer already running on this side the file is queued, but no second start is
    // requested.
    if (mode == 2 && !transferRunsOn(from))
        Transfer1Click();
}

static QueueDropRules::PaneState paneState(TForm1& form)
{
    // A snapshot of what both panes show and whether they are connected, so the drop rules can
    // decide without knowing the window.
    QueueDropRules::PaneState p;
    p.leftShowsLocal = form.pane(Side::Left).localList->isVisible();
    p.rightShowsLocal = form.pane(Side::Right).localList->isVisible();
    p.leftConnected = form.FtpClient(Side::Left).Connected();
    p.rightConnected = form.FtpClient(Side::Right).Connected();
    return p;
}

bool TForm1::LvQueueDragOver(QObject* source) const
{
    // The cast is needed because paneState takes a non-const form; it only reads from it.
    return dragSourceOf(source) != QueueDropRules::DragSource::Other
           && QueueDropRules::acceptsDrag(paneState(const_cast<TForm1&>(*this)));
}

QueueDropRules::DragSource TForm1::dragSourceOf(QObject* source) const
{
    using QueueDropRules::DragSource;
    // Qt may name either the view or its viewport as the source of a drag, so both are compared. A
    // null source, as in a drag from another program, matches nothing and ends as Other.
    auto is = [source](const QAbstractScrollArea* w) { return source && w && (source == w || source == w->viewport()); };
    for (Side s : bothSides) {
        const bool left = s == Side::Left;
        const SidePane& p = panes_[sideIndex(s)];
        if (is(p.list))
            return left ? DragSource::LeftList : DragSource::RightList;
        // A tree counts only while its drag is on: then it carries the node it began with.
        if (is(p.tree) && folderTree(s).draggedNode())
            return left ? DragSource::LeftTree : DragSource::RightTree;
        if (is(p.localList))
            return left ? DragSource::LeftLocalList : DragSource::RightLocalList;
    }
    return DragSource::Other;
}

bool TForm1::LvQueueDragDrop(QObject* target, QObject* source)
{
    using QueueDropRules::DragSource;
    const DragSource from = dragSourceOf(source);
    // The source alone decides which side is queued from; the target is used later only to tell a
    // remote list from the queue.
    const Side side = QueueDropRules::sourcePane(from);
    switch (QueueDropRules::dropAction(from, paneState(*this))) {
    case QueueDropRules::DropAction::QueueSiteToSite:
        QueueItems(side, false, false, false, QueueMode::SiteToSite);
        break;
    case QueueDropRules::DropAction::QueueDownload: QueueItems(side, false, true, false, QueueMode::Download); break;
    case QueueDropRules::DropAction::QueueUpload: QueueItems(side, false, false, false, QueueMode::Upload); break;
    // Relies on the tree still holding its dragged node, which dragSourceOf has just checked when
    // it named a tree as the source.
    case QueueDropRules::DropAction::QueueTreeFolder: queueFolderNode(side, folderTree(side).draggedNode(), {}); break;
    // Leaves before the run can start, and the false result makes the calling filter answer the
    // drop as not taken.
    case QueueDropRules::DropAction::None: return false;
    }
    const bool onRemoteList = target == pane(Side::Left).list || target == pane(Side::Right).list;
    // Whether a drop starts the run depends on where it landed as well as on the setting, so a
    // drop on the queue and one on a list can behave differently.
    if (QueueDropRules::dropStartsRun(onRemoteList, settings().onDragDrop))
        Transfer1Click();
    return true;
}

void TForm1::Queue1Click()
{
    QueueItems(ActiveSide(), false, false, false, QueueMode::SiteToSite);
}

void TForm1::Transfer2Click()
{
    // The entries must be in the queue before the runner is asked to start.
    Queue1Click();
    Transfer1Click();
}

void TForm1::TransferAs1Click()
{
    RemoteListView* list = pane(ActiveSide()).list;
    const int focused = list->currentIndex().row();
    // The row number is checked before item() is called, because currentIndex() gives -1 when no
    // row has the focus. New names are asked for only when the focused row is a file.
    if (list->rows()->count() == 0 || focused < 0 || list->rows()->item(focused).kind != ListingKind::File)
        return;
    QueueItems(ActiveSide(), false, false, true, QueueMode::SiteToSite);
    Transfer1Click();
}

void TForm1::LocalQueue1Click()
{
    QueueItems(ActiveSide(), false, true, false, QueueMode::Download);
}

void TForm1::Download1Click()
{
    LocalQueue1Click();
    Transfer1Click();
}

void TForm1::StopAction()
{
    AddStatus("Action STOPPED!", clRed);
    PlayEventSound(settings().errorWav, settings().errorSound);
    // The timer goes first, so no later tick writes progress text into the panels being cleared.
    TransferTimer()->stop();
    StatusBar3()->setPanelText(0, QString());
    StatusBar3()->setPanelText(1, QString());
    for (Side s : bothSides)
        showTransferRunning(s, false);
    windowActions().deleteRemote->setEnabled(true);
    // If the delete list is covering the queue, the queue is brought back to the front.
    if (LVdelete()->isVisible())
        queueArea()->setCurrentWidget(LvQueue());
    // Transfer is offered again only if it was off and entries remain; an empty queue leaves the
    // buttons as they are.
    if (!sideActions(Side::Left).transfer->isEnabled() && !queueModel_->isEmpty()) {
        enableTransferButtons(true);
        windowActions().runQueue->setEnabled(true);
    }
    // queueRunner() creates the runner if none was used yet, so the totals can be read even when
    // the stopped action was not a queue run.
    TransferTotals& totals = queueRunner().totals();
    if (totals.worthSummary())
        AddStatus(totals.summaryText(), clMaroon);
    // Both sides are released whichever one was working, since commands such as Delete refuse to
    // act while a side is marked busy.
    for (Side s : bothSides)
        side(s).SideBusy = false;
    WriteStats();
}

void TForm1::UpdateStats(const QString& site, int kind, qint64 bytes)
{
    // A received file stamps no time, and the local clock costs a time-zone lookup per call.
    stats_->count(site, kind, bytes, kind == SiteStats::FileReceived ? QDateTime() : QDateTime::currentDateTime());
}

void TForm1::WriteStats()
{
    stats_->write();
}

void TForm1::setTrayTip(const QString& tip)
{
    // The tray icon can be missing, and the tip is still kept as a property of the window below.
    if (trayIcon_)
        trayIcon_->setToolTip(tip);
    setProperty("trayTip", tip);  // readable where no tray exists
}

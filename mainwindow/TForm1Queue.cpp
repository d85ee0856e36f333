#include "mainwindow/TForm1.h"

#include "mainwindow/QueueFile.h"
#include "mainwindow/QueueModel.h"
#include "platform/Color.h"
#include "platform/DataFolder.h"
#include "platform/ExceptionGuard.h"
#include "platform/Sound.h"
#include "platform/Ui.h"

#include <QAction>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

// The transfer queue: its list, the popup's editing commands and the queue files. The runner,
// uploads and downloads follow in their own files.

QTreeView* TForm1::makeQueueView(QWidget* parent)
{
    queueModel_ = new QueueModel(this);
    auto* view = new QTreeView(parent);
    view->setObjectName("LvQueue");
    view->setModel(queueModel_);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setItemsExpandable(false);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setAllColumnsShowFocus(true);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->header()->setStretchLastSection(false);
    view->header()->setSectionsClickable(false);
    view->header()->setMinimumSectionSize(0);
    view->setColumnWidth(QueueModel::NameColumn, 120);
    view->setColumnWidth(QueueModel::TargetColumn, 130);
    view->setColumnWidth(QueueModel::SizeColumn, 70);

    auto* del = new QAction(view);
    del->setShortcut(QKeySequence::Delete);
    del->setShortcutContext(Qt::WidgetShortcut);
    view->addAction(del);
    connect(del, &QAction::triggered, this, [this] { platform::guarded(this, [this] { Delete2Click(); }); });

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
    const bool stopOn = item("ToolButton17")->isEnabled() || item("ToolButton18")->isEnabled();
    const bool offer = !queueModel_->isEmpty() && !stopOn && queueModel_->activeEntry() == 0;
    item("ToolButton6")->setEnabled(offer);
    item("ToolButton14")->setEnabled(offer);
    if (offer)
        sizeQueueColumns(true);
}

static QList<int> selectedQueueRows(QTreeView* view)
{
    QList<int> rows;
    for (const QModelIndex& index : view->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

static void focusQueueRow(QTreeView* view, int row)
{
    const QModelIndex index = view->model()->index(row, 0);
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(index);
}

void TForm1::PMQueuePopup()
{
    const bool focused = queue_->currentIndex().isValid();
    const bool single = selectedQueueRows(queue_).size() == 1;
    item("MoveUp1")->setEnabled(focused && single && queueModel_->size() > 1);
    item("MoveDown1")->setEnabled(focused && single && queueModel_->size() > 1);
    item("ChangeTo1")->setEnabled(focused);
    item("Delete2")->setEnabled(focused);
    item("ClearQueue1")->setEnabled(!queueModel_->isEmpty());
    if (queueModel_->isEmpty())
        item("Transfer1")->setEnabled(false);
    else if (item("ToolButton6")->isEnabled())
        item("Transfer1")->setEnabled(true);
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
    sizeQueueColumns(false);
    queueChanged();
}

void TForm1::MoveUp1Click()
{
    const QList<int> rows = selectedQueueRows(queue_);
    if (!queue_->currentIndex().isValid() || rows.isEmpty())
        return;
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
    platform::soundBackend()->beep(platform::SoundKind::Question);
    if (platform::ui()->messageBox(this, windowTitle(), "Clear Queue, Are you sure", QMessageBox::Yes | QMessageBox::No,
                                   QMessageBox::Warning) != QMessageBox::Yes)
        return;
    queueModel_->clear();
    sizeQueueColumns(false);
    item("ToolButton6")->setEnabled(false);
    item("ToolButton14")->setEnabled(false);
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
    if (!loaded.error.isEmpty()) {
        AddStatus(loaded.error, clRed);
        return;
    }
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
    item("ToolButton6")->setEnabled(offer);
    item("ToolButton14")->setEnabled(offer);
}

void TForm1::Transfer1Click()
{
}

void TForm1::Transfer2Click()
{
}

void TForm1::TransferAs1Click()
{
}

void TForm1::Queue1Click()
{
}

void TForm1::LocalQueue1Click()
{
}

void TForm1::Download1Click()
{
}

void TForm1::TransferTimerTimer()
{
}

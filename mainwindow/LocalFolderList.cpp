#include "mainwindow/LocalFolderList.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>

namespace {

enum Role { FolderRole = Qt::UserRole + 1, LinkRole, PathRole };
enum Column { NameColumn = 0, SizeColumn = 1, DateColumn = 2 };

// Gives a path one spelling, so that setFolder can compare folders as text and cdUp can recognise
// the root: "/home/u/../v/" becomes "/home/v". Symbolic links are not resolved.
QString normalFolder(const QString& path)
{
    QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return clean.isEmpty() ? QStringLiteral("/") : clean;
}

}

LocalFolderList::LocalFolderList(QTreeWidget* list, QObject* parent)
    : QObject(parent), list_(list), watcher_(new QFileSystemWatcher(this)), settle_(new QTimer(this))
{
    // A download of many files changes the folder many times: the list is read again once the
    // changes pause briefly, not once per change.
    settle_->setSingleShot(true);
    settle_->setInterval(150);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (!settle_->isActive())
            settle_->start();
    });
    connect(settle_, &QTimer::timeout, this, [this] { emit changedOnDisk(); });
    list_->setColumnCount(3);
    list_->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Date")});
    list_->headerItem()->setTextAlignment(SizeColumn, Qt::AlignRight | Qt::AlignVCenter);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setDragEnabled(true);
    list_->installEventFilter(this);
    connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { open(item); });
}

QString LocalFolderList::sizeText(qint64 bytes)
{
    // Adding 1023 before dividing rounds up: 1 and 1024 bytes give 1, 1025 give 2. Zero and
    // negative sizes give 0.
    const qint64 kilobytes = bytes <= 0 ? 0 : (bytes + 1023) / 1024;
    QLocale c = QLocale::c();
    // The C locale omits group separators by default; resetting the options brings the comma back,
    // independent of the system locale.
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c.toString(kilobytes) + QStringLiteral(" KB");
}

QString LocalFolderList::dateText(const QDateTime& time)
{
    const QLocale locale = QLocale::system();
    return locale.toString(time,
                           locale.dateFormat(QLocale::ShortFormat) + u' ' + locale.timeFormat(QLocale::ShortFormat));
}

bool LocalFolderList::setFolder(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return false;
    const QString folder = normalFolder(path);
    const bool changed = folder != folder_;
    folder_ = folder;
    if (changed)
        watch();
    refresh();
    if (changed)
        emit folderChanged(folder_);
    return true;
}

void LocalFolderList::watch()
{
    if (const QStringList watched = watcher_->directories(); !watched.isEmpty())
        watcher_->removePaths(watched);
    settle_->stop();
    watcher_->addPath(folder_);
}

void LocalFolderList::refresh()
{
    // A refresh keeps the rows the user selected and the current row where they still exist.
    const bool sameFolder = shownFolder_ == folder_;
    shownFolder_ = folder_;
    QSet<QString> selected;
    QString current;
    int scrolled = 0;
    if (sameFolder) {
        for (const QTreeWidgetItem* item : list_->selectedItems())
            selected.insert(item->text(NameColumn));
        current = list_->currentItem() ? list_->currentItem()->text(NameColumn) : QString();
        scrolled = list_->verticalScrollBar()->value();
    }
    list_->setUpdatesEnabled(false);
    list_->clear();
    if (!folder_.isEmpty()) {
        QDir dir(folder_);
        const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                                            | QDir::System,
                                                        QDir::DirsFirst | QDir::Name | QDir::IgnoreCase);
        const QIcon folderIcon = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
        const QIcon fileIcon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
        QList<QTreeWidgetItem*> items;
        items.reserve(entries.size());
        for (const QFileInfo& info : entries) {
            auto* item = new QTreeWidgetItem;
            const bool isFolder = info.isDir();
            item->setText(NameColumn, info.fileName());
            item->setIcon(NameColumn, isFolder ? folderIcon : fileIcon);
            if (!isFolder)
                item->setText(SizeColumn, sizeText(info.size()));
            item->setTextAlignment(SizeColumn, Qt::AlignRight | Qt::AlignVCenter);
            item->setText(DateColumn, dateText(info.lastModified()));
            item->setData(NameColumn, FolderRole, isFolder);
            item->setData(NameColumn, LinkRole, info.isSymLink());
            item->setData(NameColumn, PathRole, info.absoluteFilePath());
            items.append(item);
        }
        list_->addTopLevelItems(items);
        list_->resizeColumnToContents(DateColumn);
        if (items.isEmpty())
            list_->setColumnWidth(DateColumn, 120);
        for (QTreeWidgetItem* item : items) {
            if (!current.isEmpty() && item->text(NameColumn) == current)
                list_->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
            if (selected.contains(item->text(NameColumn)))
                item->setSelected(true);
        }
        list_->verticalScrollBar()->setValue(scrolled);
    }
    list_->setUpdatesEnabled(true);
    emit filled();
}

bool LocalFolderList::cdUp()
{
    if (folder_.isEmpty() || folder_ == u"/")
        return false;
    return setFolder(QFileInfo(folder_).absolutePath());
}

LocalFolderList::Row LocalFolderList::rowOf(const QTreeWidgetItem* item) const
{
    Row row;
    row.name = item->text(NameColumn);
    row.fullPath = item->data(NameColumn, PathRole).toString();
    row.isFolder = item->data(NameColumn, FolderRole).toBool();
    row.isSymlink = item->data(NameColumn, LinkRole).toBool();
    row.shownSize = item->text(SizeColumn);
    return row;
}

QList<LocalFolderList::Row> LocalFolderList::rows() const
{
    QList<Row> result;
    result.reserve(list_->topLevelItemCount());
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
        result.append(rowOf(list_->topLevelItem(i)));
    return result;
}

// Ignores file rows. The path is copied out of the item before setFolder clears the list and
// deletes that item.
void LocalFolderList::open(QTreeWidgetItem* item)
{
    if (item && item->data(NameColumn, FolderRole).toBool())
        setFolder(item->data(NameColumn, PathRole).toString());
}

bool LocalFolderList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
        // The key is consumed even when cdUp has nowhere to go, so the tree widget doesn't handle
        // it as well.
        cdUp();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

/*
 * Runs one pane's local view and swaps it with the remote one on the same widgets. LocalFolderList
 * holds the current folder, and the box, the tree and the typed answers change it through
 * setFolder(). Its folderChanged signal then brings the controls in line, so they follow the list
 * and hold no folder of their own. showLocal() makes the box and tree on the first switch, and
 * until then the methods that touch them must cope with null pointers. Drops on the list are
 * caught by an event filter and passed to two handlers supplied from outside.
 */
#include "mainwindow/LocalFolderPane.h"

#include "mainwindow/PaneSplitter.h"
#include "mainwindow/RemoteListView.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QThread>
#include <QTreeWidget>

namespace {

// The absolute path of a tree node's folder.
constexpr int PathRole = Qt::UserRole + 1;
// True once a node's subfolders have been read.
constexpr int FilledRole = Qt::UserRole + 2;

}

LocalFolderPane::LocalFolderPane(Side side, const SidePane& widgets, QObject* parent)
    : QObject(parent), side_(side), widgets_(widgets), list_(widgets.localList, this)
{
    connect(&list_, &LocalFolderList::folderChanged, this,
            [this](const QString& folder) { showFolderInControls(folder); });
    connect(&list_, &LocalFolderList::filled, this, [this] { showSummary(); });
    connect(&list_, &LocalFolderList::changedOnDisk, this, [this] { refresh(); });
}

void LocalFolderPane::showLocal(bool local)
{
    // swapTree() expects the outgoing tree to be in the splitter, so switching twice to the same
    // view must do nothing.
    if (local == shown_)
        return;
    // Set before showSummary() runs below, which writes nothing while this is false.
    shown_ = local;
    QBoxLayout* paneLayout = qobject_cast<QBoxLayout*>(widgets_.paneWidget->layout());
    if (local) {
        // Only a list without a folder starts at home; a later switch returns to the folder last
        // shown.
        if (list_.folder().isEmpty())
            list_.setFolder(QDir::homePath());
        widgets_.captionPanel->hide();
        widgets_.list->hide();
        widgets_.localList->show();
        if (!folderBox_)
            createFolderControls();
        swapTree(widgets_.tree, folderTree_);
        widgets_.pathBox->hide();
        folderBox_->show();
        // A folder set before the box existed was not shown, because showFolderInControls()
        // returns early without a box.
        showFolderInControls(list_.folder());
        showSummary();
    } else {
        swapTree(folderTree_, widgets_.tree);
        folderBox_->hide();
        widgets_.pathBox->show();
        widgets_.localList->hide();
        widgets_.list->show();
        widgets_.captionPanel->show();
        widgets_.summaryPanel->clear();
    }
    if (paneLayout)
        paneLayout->invalidate();
}

// One tree takes the other's place in the splitter, with its size and its shown or hidden state.
void LocalFolderPane::swapTree(QWidget* out, QWidget* in)
{
    // isVisibleTo() tells whether the tree itself was hidden, even while the whole window is not
    // on screen.
    const bool shown = out->isVisibleTo(widgets_.treeSplit);
    widgets_.treeSplit->replaceWidget(widgets_.treeSplit->indexOf(out), in);
    // Outside the splitter the old tree belongs to the pane widget, so it lives on there, hidden,
    // until it is swapped back.
    out->setParent(widgets_.paneWidget);
    out->hide();
    in->setVisible(shown);
}

void LocalFolderPane::createFolderControls()
{
    const bool left = side_ == Side::Left;
    folderBox_ = new QComboBox(widgets_.paneWidget);
    folderBox_->setObjectName(left ? "LShellCombo" : "RShellCombo");
    folderBox_->setEditable(true);
    // Typed text must not become an entry: showFolderInControls() alone fills the box.
    folderBox_->setInsertPolicy(QComboBox::NoInsert);
    folderBox_->setFont(widgets_.list->font());
    if (auto* box = qobject_cast<QBoxLayout*>(widgets_.paneWidget->layout()))
        box->insertWidget(box->indexOf(widgets_.pathBox) + 1, folderBox_);
    // activated comes only from the user's choice, so refilling the box in code does not set the
    // folder again.
    connect(folderBox_, &QComboBox::activated, this,
            [this](int index) { list_.setFolder(folderBox_->itemData(index).toString()); });
    connect(folderBox_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        // A refused answer is replaced by the folder still shown.
        if (!changeFolder(folderBox_->currentText()))
            showFolderInControls(list_.folder());
    });

    folderTree_ = new QTreeWidget(widgets_.paneWidget);
    folderTree_->setObjectName(left ? "LShellTree" : "RShellTree");
    folderTree_->setHeaderHidden(true);
    folderTree_->setFont(widgets_.list->font());
    folderTree_->hide();
    auto* root = new QTreeWidgetItem(folderTree_, {QStringLiteral("/")});
    root->setData(0, PathRole, QStringLiteral("/"));
    root->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon));
    // The arrow appears before the children are known. Without it an unread node could not be
    // expanded, and expanding is what reads it.
    root->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    connect(folderTree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) { fillTreeNode(node); });
    connect(folderTree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { list_.setFolder(node->data(0, PathRole).toString()); });
    QThread::msleep(3);
    QCoreApplication::processEvents();
}

// Reads one level of subfolders, and only once per node, so the tree grows as it is opened. The
// flag is set even when nothing is found, which saves reading an empty folder at each expansion.
void LocalFolderPane::fillTreeNode(QTreeWidgetItem* node)
{
    if (node->data(0, FilledRole).toBool())
        return;
    node->setData(0, FilledRole, true);
    const QString path = node->data(0, PathRole).toString();
    const QFileInfoList folders = QDir(path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                                           QDir::Name | QDir::IgnoreCase);
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    for (const QFileInfo& info : folders) {
        auto* child = new QTreeWidgetItem(node, {info.fileName()});
        child->setData(0, PathRole, info.absoluteFilePath());
        child->setIcon(0, icon);
        child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    if (folders.isEmpty())
        node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

// For "/srv/data/in" the box gets "/srv/data/in", "/srv/data", "/srv" and "/". The tree is then
// opened through "srv" and "data" down to "in". Neither step emits the signals that change the
// list's folder, so there is no loop.
void LocalFolderPane::showFolderInControls(const QString& folder)
{
    if (!folderBox_ || folder.isEmpty())
        return;
    // The box lists the folder and its ancestors, the nearest first.
    folderBox_->clear();
    for (QString path = folder;; path = QFileInfo(path).absolutePath()) {
        folderBox_->addItem(path, path);
        if (path == u"/")
            break;
    }
    folderBox_->setCurrentIndex(0);

    QTreeWidgetItem* node = folderTree_->topLevelItem(0);
    const QStringList parts = folder.split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        fillTreeNode(node);
        node->setExpanded(true);
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < node->childCount() && !next; ++i) {
            if (node->child(i)->text(0) == part)
                next = node->child(i);
        }
        // With a component missing from the tree, the selection rests on the deepest ancestor
        // found.
        if (!next)
            break;
        node = next;
    }
    folderTree_->setCurrentItem(node);
}

void LocalFolderPane::showSummary()
{
    if (shown_ && !list_.folder().isEmpty())
        widgets_.summaryPanel->setText(list_.folder());
}

void LocalFolderPane::refresh()
{
    list_.refresh();
    refillCurrentTreeNode();
}

// The tree's node of the shown folder lists its subfolders as they are now.
void LocalFolderPane::refillCurrentTreeNode()
{
    QTreeWidgetItem* node = folderTree_ ? folderTree_->currentItem() : nullptr;
    // The current node can be an ancestor of the shown folder, or one the user moved to; its
    // children are then left alone.
    if (!node || node->data(0, PathRole).toString() != list_.folder())
        return;
    // takeChildren() hands the items over to the caller, which must delete them.
    qDeleteAll(node->takeChildren());
    // Without this reset fillTreeNode() would return at once and leave the node empty.
    node->setData(0, FilledRole, false);
    node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    fillTreeNode(node);
}

bool LocalFolderPane::makeFolder(const QString& name)
{
    const QString path = QDir(list_.folder()).filePath(name);
    // mkdir() makes the last component only: "a/b" fails when "a" does not exist.
    const bool made = !QFileInfo::exists(path) && QDir().mkdir(path);
    refresh();
    return made;
}

bool LocalFolderPane::changeFolder(const QString& answer)
{
    if (answer.isEmpty())
        return false;
    // filePath() leaves an absolute answer as it is: from "/srv", "data" gives "/srv/data" but
    // "/tmp" stays "/tmp".
    const QString path = QDir(list_.folder()).filePath(answer);
    if (!QFileInfo(path).isDir())
        return false;
    return list_.setFolder(path);
}

void LocalFolderPane::setDropHandlers(std::function<bool(QObject*)> accepts,
                                      std::function<void(QObject*, Qt::DropAction)> drop)
{
    acceptsDrop_ = std::move(accepts);
    drop_ = std::move(drop);
    widgets_.localList->setAcceptDrops(true);
    widgets_.localList->viewport()->setAcceptDrops(true);
    // An item view gets its drag events on the viewport, so the filter sits there.
    widgets_.localList->viewport()->installEventFilter(this);
}

bool LocalFolderPane::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched != widgets_.localList->viewport()
        || (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop))
        return QObject::eventFilter(watched, event);
    // Drag enter and drag move events derive from QDropEvent, so the cast holds for the three
    // types let through.
    auto* drag = static_cast<QDropEvent*>(event);
    // Null when the drag began in another program.
    QObject* source = drag->source();
    const bool accepted = source && acceptsDrop_ && acceptsDrop_(source);
    if (!accepted) {
        drag->ignore();
        // True keeps the list's own drag handling from seeing the event.
        return true;
    }
    // The dropped rows stay in their list whatever the action; the lists re-read their folders.
    drag->setDropAction(type == QEvent::Drop ? Qt::CopyAction : drag->proposedAction());
    drag->accept();
    // setDropAction() leaves proposedAction() unchanged: in a move with Shift the source is told
    // copy, while the handler still gets move.
    if (type == QEvent::Drop && drop_)
        drop_(source, drag->proposedAction());
    return true;
}

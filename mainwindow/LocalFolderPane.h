#pragma once

#include "core/Side.h"
#include "mainwindow/LocalFolderList.h"
#include "mainwindow/SidePane.h"

#include <QObject>
#include <QString>
#include <functional>

class QComboBox;
class QEvent;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// One pane's local view: the local list in the remote list's place, a folder tree in the
// remote tree's place and a folder box in the path box's place. The remote list, tree and
// connection are only hidden. The box and tree are made on the first switch and kept.
class LocalFolderPane : public QObject {
    Q_OBJECT
public:
    LocalFolderPane(Side side, const SidePane& widgets, QObject* parent = nullptr);

    Side side() const { return side_; }
    LocalFolderList& list() { return list_; }
    const LocalFolderList& list() const { return list_; }
    bool isShown() const { return shown_; }
    QComboBox* folderBox() const { return folderBox_; }
    QTreeWidget* folderTree() const { return folderTree_; }

    // Switches the pane between its local view (true) and its remote view.
    void showLocal(bool local);

    // The commands of the local list's pop-up. Make returns false when the folder could not be
    // made; change returns false for an answer that names no folder (relative answers are taken
    // from the list's folder).
    bool makeFolder(const QString& name);
    bool changeFolder(const QString& answer);
    void parentFolder() { list_.cdUp(); }
    void refresh();

    // Drags onto the local list: `accepts` answers for the widget the drag came from, `drop`
    // takes the dropped rows with the action the user's modifiers chose (a move with Shift).
    // Only drags that started in this program are considered.
    void setDropHandlers(std::function<bool(QObject* source)> accepts,
                         std::function<void(QObject* source, Qt::DropAction action)> drop);

    // Rows of a remote list are accepted only from the other pane's list, while its side is
    // connected; a pane's own remote rows never drop onto its own local list.
    static bool acceptsRemoteRows(bool fromOtherPanesRemoteList, bool otherSideConnected)
    {
        return fromOtherPanesRemoteList && otherSideConnected;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createFolderControls();
    void swapTree(QWidget* out, QWidget* in);
    void showFolderInControls(const QString& folder);
    void fillTreeNode(QTreeWidgetItem* node);
    void refillCurrentTreeNode();
    void showSummary();

    Side side_;
    SidePane widgets_;
    LocalFolderList list_;
    QComboBox* folderBox_ = nullptr;
    QTreeWidget* folderTree_ = nullptr;
    bool shown_ = false;
    std::function<bool(QObject*)> acceptsDrop_;
    std::function<void(QObject*, Qt::DropAction)> drop_;
};

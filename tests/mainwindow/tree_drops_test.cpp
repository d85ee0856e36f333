// Drops onto the folder trees, the remote lists and the queue: each queues what was dragged
// (its source widget and the items it carried), never another widget's selection, and a drop
// whose source is none of the window's lists and trees is refused.
#include "core/queue/QueueModel.h"
#include "mainwindow/FolderTree.h"
#include "mainwindow/RemoteListModel.h"
#include "mainwindow/RemoteListView.h"
#include "tests/mainwindow/FormFixture.h"
#include "tests/support/gui/FakeUi.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

ListingItem row(const char* name, int kind)
{
    ListingItem r;
    r.name = QString::fromLatin1(name);
    r.rawName = name;
    r.kind = kind;
    r.attributes = kind == ListingKind::File ? QStringLiteral("-rw-r--r--") : QStringLiteral("drwxr-xr-x");
    return r;
}

struct TreeDrops : FormFixture {
    testsupport::FakeUi ui;

    void SetUp() override
    {
        createShown();
        // The left side shows /pub/ (folders dir, doc, src and a file), the right side /up/.
        show(Side::Left, "/pub/", {"dir", "doc", "src"});
        show(Side::Right, "/up/", {"in"});
        RemoteListModel* rows = form->pane(Side::Left).list->rows();
        rows->clear();
        rows->appendRows({ListingItem::parentRow(), row("dir", ListingKind::Folder), row("doc", ListingKind::Folder),
                          row("src", ListingKind::Folder), row("file.txt", ListingKind::File)});
    }
    void show(Side s, const QString& dir, const QStringList& folders)
    {
        form->pane(s).pathBox->setEditText(dir);
        form->side(s).CurrentDir = dir;
        FolderTree& tree = form->folderTree(s);
        tree.updatePathNodes(dir, dir.toUtf8(), '/');
        for (const QString& f : folders)
            tree.AddListingTreeNode(tree.CurrentFolderNode(), dir, 0, "drwxr-xr-x", f, f.toUtf8());
        form->pane(s).tree->expandAll();
    }
    FolderNode* node(Side s, const QString& path) const { return form->folderTree(s).FindNodeByPath(path, '/'); }
    QPoint pointOf(Side s, const QString& path) const
    {
        return form->pane(s).tree->visualItemRect(node(s, path)).center();
    }
    QTreeWidget* tree(Side s) const { return form->pane(s).tree; }
    RemoteListView* list(Side s) const { return form->pane(s).list; }
    void selectRows(const QStringList& names)
    {
        RemoteListView* l = list(Side::Left);
        l->clearSelection();
        for (const QString& n : names)
            l->selectionModel()->select(l->rows()->index(l->rows()->findCaption(n), 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // A drag of a tree node begins; the tree's selection may move on while it lasts.
    void dragNode(Side s, const QString& path)
    {
        tree(s)->setCurrentItem(node(s, path));
        form->folderTree(s).beginDrag();
    }
    QStringList entries() const
    {
        QStringList out;
        for (int i = 0; i < form->queue().size(); ++i) {
            const QueueEntry& e = form->queue().at(i);
            out << QString("%1 %2 > %3").arg(int(e.direction)).arg(e.source, e.target);
        }
        return out;
    }
};

TEST_F(TreeDrops, ListRowsDroppedOnTheOtherTreeGoIntoTheNodesFolder)
{
    selectRows({"dir", "file.txt"});
    tree(Side::Left)->setCurrentItem(node(Side::Left, "/pub/doc/"));  // another widget's selection
    EXPECT_TRUE(form->RTreeDragDrop(pointOf(Side::Right, "/up/in/"), list(Side::Left)));
    EXPECT_EQ(entries(), QStringList({"0 /pub/dir > /up/in/", "0 /pub/file.txt > /up/in/file.txt"}));
    // The queued folder is cut in the list and in its side's tree; nothing else is.
    EXPECT_TRUE(node(Side::Left, "/pub/dir/")->cut());
    EXPECT_FALSE(node(Side::Left, "/pub/doc/")->cut());
    EXPECT_TRUE(list(Side::Left)->rows()->item(list(Side::Left)->rows()->findCaption("dir")).cut);
}

TEST_F(TreeDrops, ATreeNodeDroppedOnTheOtherTreeIsTheOneDragged)
{
    dragNode(Side::Left, "/pub/src/");
    tree(Side::Left)->setCurrentItem(node(Side::Left, "/pub/doc/"));  // a listing selected its folder meanwhile
    EXPECT_TRUE(form->RTreeDragDrop(pointOf(Side::Right, "/up/in/"), tree(Side::Left)));
    EXPECT_EQ(entries(), QStringList({"0 /pub/src > /up/in/"}));
    EXPECT_TRUE(node(Side::Left, "/pub/src/")->cut());
    EXPECT_FALSE(node(Side::Left, "/pub/doc/")->cut());
    EXPECT_EQ(tree(Side::Right)->currentItem(), node(Side::Right, "/up/in/"));

    // Beside the nodes, from the tree's own pane, or once the drag is over: refused.
    EXPECT_FALSE(form->RTreeDragDrop(QPoint(2, tree(Side::Right)->viewport()->height() - 2), tree(Side::Left)));
    form->folderTree(Side::Right).beginDrag();
    EXPECT_FALSE(form->RTreeDragDrop(pointOf(Side::Right, "/up/"), tree(Side::Right)));
    form->folderTree(Side::Left).endDrag();
    EXPECT_FALSE(form->RTreeDragDrop(pointOf(Side::Right, "/up/"), tree(Side::Left)));
    EXPECT_EQ(form->queue().size(), 1);
}

TEST_F(TreeDrops, ATreeNodeDroppedOnTheQueueOrAListGoesToTheOtherSidesFolder)
{
    dragNode(Side::Left, "/pub/src/");
    EXPECT_TRUE(form->LvQueueDragDrop(form->LvQueue(), tree(Side::Left)));
    form->folderTree(Side::Left).endDrag();
    // From the right tree onto the left list, whose selected rows are not what was dragged.
    selectRows({"file.txt"});
    dragNode(Side::Right, "/up/in/");
    EXPECT_TRUE(form->LvQueueDragDrop(list(Side::Left), tree(Side::Right)->viewport()));
    EXPECT_EQ(entries(), QStringList({"0 /pub/src > /up/", "1 /up/in > /pub/"}));
}

TEST_F(TreeDrops, ListRowsOnTheQueueTakeTheOtherSidesFolderOrTheLocalOne)
{
    selectRows({"dir", "file.txt"});
    EXPECT_TRUE(form->LvQueueDragDrop(form->LvQueue(), list(Side::Left)));
    EXPECT_EQ(entries(), QStringList({"0 /pub/dir > /up/", "0 /pub/file.txt > /up/file.txt"}));
    EXPECT_TRUE(node(Side::Left, "/pub/dir/")->cut());

    QTemporaryDir local;
    settings().downloadDirectory = local.path();
    form->item("ToolButton26")->trigger();  // the right pane shows its local folder
    selectRows({"file.txt"});
    EXPECT_TRUE(form->LvQueueDragDrop(form->LvQueue(), list(Side::Left)));
    ASSERT_EQ(form->queue().size(), 3);
    EXPECT_EQ(entries().last(), "3 /pub/file.txt > " + QDir::cleanPath(local.path()) + "/file.txt");
}

TEST_F(TreeDrops, ADropWhoseSourceCannotBeToldIsRefused)
{
    QTemporaryDir local;
    settings().downloadDirectory = local.path();
    form->item("ToolButton26")->trigger();  // now the queue takes drags at all
    QWidget stranger;
    EXPECT_TRUE(form->LvQueueDragOver(list(Side::Left)));
    EXPECT_FALSE(form->LvQueueDragOver(nullptr));
    EXPECT_FALSE(form->LvQueueDragOver(&stranger));
    EXPECT_FALSE(form->LvQueueDragOver(tree(Side::Left)));  // a tree without a drag carries nothing
    dragNode(Side::Left, "/pub/src/");
    EXPECT_TRUE(form->LvQueueDragOver(tree(Side::Left)));

    selectRows({"file.txt"});
    EXPECT_FALSE(form->LvQueueDragDrop(form->LvQueue(), nullptr));
    EXPECT_FALSE(form->LvQueueDragDrop(form->LvQueue(), &stranger));
    EXPECT_FALSE(form->RTreeDragDrop(pointOf(Side::Right, "/up/in/"), &stranger));
    EXPECT_TRUE(form->queue().isEmpty());
}

}  // namespace

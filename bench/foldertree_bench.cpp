// The folder tree as a listing fills it: 20,000 folders under one node, a refresh of the same
// folder (every name already known), path updates deep in a big tree, and a lookup by path.
#include "Measure.h"
#include "mainwindow/FolderTree.h"

#include <QApplication>
#include <QTreeWidget>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int kFolders = 20000;
    QStringList names;
    for (int i = 0; i < kFolders; ++i)
        names << QString("folder %1").arg(i, 5, 10, QChar('0'));

    auto listInto = [&](FolderTree& tree) {
        tree.updatePathNodes("/pub/", "/pub/", '/');
        for (const QString& n : names)
            tree.AddListingTreeNode(tree.CurrentFolderNode(), "/pub/", 0, "drwxr-xr-x", n, n.toUtf8());
        tree.sort();
    };
    measure("list 20,000 folders into an empty tree", 5, [&] {
        QTreeWidget widget;
        FolderTree tree(&widget);
        listInto(tree);
    });
    QTreeWidget widget;
    FolderTree tree(&widget);
    listInto(tree);
    measure("refresh of the same 20,000 folders (no new node)", 5, [&] { listInto(tree); });
    measure("path update into the last of 20,000 folders", 100,
            [&] { tree.updatePathNodes("/pub/folder 19999/", "/pub/folder 19999/", '/'); });
    measure("FindNodeByPath of the last of 20,000 folders", 100,
            [&] { tree.FindNodeByPath("/pub/folder 19999/", '/'); });
    measure("findNodeByRawPath of the last of 20,000 folders", 100,
            [&] { tree.findNodeByRawPath("/pub/folder 19999/", '/'); });
    std::printf("nodes: %d\n", widget.topLevelItem(0)->child(0)->childCount());
    return 0;
}

// The folder tree's pure rules on a bare tree widget: path nodes, listing nodes, paths back
// from nodes, lookups and removal.
#include "core/TextUtils.h"
#include "core/commands/DeletePlan.h"
#include "core/listing/ListingItem.h"
#include "mainwindow/FolderTree.h"

#include <QSet>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

struct FolderTreeTest : ::testing::Test {
    QTreeWidget widget;
    // Declared after the widget because it takes its address; it is also destroyed before it.
    FolderTree tree{&widget};

    // What a listing of dir does: the path update, then one node per folder row.
    void list(const QString& dir, const QStringList& folders, QChar sep = '/')
    {
        // Must come first: it sets the current folder node, under which the rows below are added.
        tree.updatePathNodes(dir, dir.toUtf8(), sep);
        for (const QString& name : folders)
            tree.AddListingTreeNode(tree.CurrentFolderNode(), dir, 0, "drwxr-xr-x", name, name.toUtf8());
        // A plain file, told by the "-" that opens its rights, must not get a node. Each listing
        // made here carries one, so the child counts in the tests would show it.
        tree.AddListingTreeNode(tree.CurrentFolderNode(), dir, 0, "-rw-r--r--", "file.txt", "file.txt");
        // Nodes take their final order only here, so child lists are compared after it.
        tree.sort();
    }
    QStringList children(QTreeWidgetItem* n) const
    {
        QStringList out;
        // A null node gives an empty list, so a failed lookup shows up as a mismatch, not a crash.
        for (int i = 0; n && i < n->childCount(); ++i)
            out << n->child(i)->text(0);
        return out;
    }
    void select(const QString& path) { widget.setCurrentItem(tree.FindNodeByPath(path, '/')); }
};

TEST_F(FolderTreeTest, RootFirstThenSubfolderGrowsBelowIt)
{
    list("/", {"pub", "Incoming"});
    ASSERT_EQ(widget.topLevelItemCount(), 1);
    FolderNode* root = tree.firstNode();
    EXPECT_EQ(root->text(), "/");
    // The image tells how the root came about: 1 when "/" itself was listed first, 4 when it was
    // made only to hold a deeper path.
    EXPECT_EQ(root->imageIndex, 1);
    EXPECT_EQ(root->stateIndex, -1);
    EXPECT_EQ(children(root), QStringList({"Incoming", "pub"}));
    list("/pub/", {"linux", "bsd"});
    EXPECT_EQ(children(tree.FindNodeByPath("/pub/", '/')), QStringList({"bsd", "linux"}));
    EXPECT_EQ(tree.CurrentFolderNode()->text(), "pub");
    // A refresh adds nothing; a name differing only in case is a folder of its own on the server.
    list("/pub/", {"linux", "bsd"});
    EXPECT_EQ(children(tree.FindNodeByPath("/pub/", '/')).size(), 2);
    list("/pub/", {"linux", "LINUX", "bsd"});
    EXPECT_EQ(children(tree.FindNodeByPath("/pub/", '/')).size(), 3);
    ASSERT_NE(tree.FindNodeByPath("/pub/LINUX/", '/'), nullptr);
    EXPECT_EQ(tree.FindNodeByPath("/pub/LINUX/", '/')->rawName, "LINUX");
    // A folder first seen in a path gets no second node when its parent is listed again.
    list("/pub/ports/", {});
    // "ports" already has a node from the path visited just before. This listing must find that
    // node again, so the four children are "bsd", "linux", "LINUX" and "ports".
    list("/pub/", {"linux", "ports"});
    EXPECT_EQ(children(tree.FindNodeByPath("/pub/", '/')).size(), 4);
    EXPECT_TRUE(children(tree.FindNodeByPath("/pub/", '/')).contains("ports"));
}

TEST_F(FolderTreeTest, SubfolderFirstMakesARootForAPath)
{
    list("/pub/", {"sub"});
    EXPECT_EQ(tree.firstNode()->imageIndex, 4);
    EXPECT_EQ(children(tree.firstNode()), QStringList({"pub"}));
}

TEST_F(FolderTreeTest, MarkedFoldersKeepTheirMarkAndColour)
{
    tree.markColor = [](int mark) { return mark == 1 ? QColor(Qt::red) : QColor(Qt::blue); };
    // A folder that comes from a path has no listing row to bring its mark, so the mark is asked
    // for by name.
    tree.markOf = [](const QString& name) { return name == "skipme" ? 1 : 0; };
    tree.updatePathNodes("/skipme/", "/skipme/", '/');
    EXPECT_EQ(tree.CurrentFolderNode()->stateIndex, 1);
    EXPECT_EQ(tree.CurrentFolderNode()->foreground(0).color(), QColor(Qt::red));
    // Here the mark is passed in as 2. It wins over markOf, which would answer 0 for "fav", and
    // markColor then gives blue.
    tree.AddListingTreeNode(tree.CurrentFolderNode(), "/skipme/", 2, "drwx", "fav", "fav");
    FolderNode* fav = tree.FindNodeByPath("/skipme/fav/", '/');
    ASSERT_NE(fav, nullptr);
    EXPECT_EQ(fav->stateIndex, 2);
    EXPECT_EQ(fav->foreground(0).color(), QColor(Qt::blue));
}

TEST_F(FolderTreeTest, PathDepthCountsBothSeparators)
{
    // The depth is the number of separators of either kind, not of names: "/pub/sub/" has two
    // names but depth 3, and "a/b\c" has three names but depth 2.
    const std::vector<std::pair<QString, int>> cases = {
        {"/", 1}, {"/pub/sub/", 3}, {"\\dir\\sub\\", 3}, {"", 0}, {"a/b\\c", 2}};
    for (const auto& [path, depth] : cases)
        EXPECT_EQ(FolderTree::PathDepth(path), depth) << path.toStdString();
}

TEST_F(FolderTreeTest, NodePathsAndLookups)
{
    list("/pub/sub/", {});
    struct Case {
        QString select;
        bool parentOnly;
        QString path;
    };
    // A node's own path has no closing separator, but its parent's path keeps one: "/pub/sub"
    // against "/pub/". The lookup takes paths with or without the closing slash.
    const std::vector<Case> cases = {
        {"/pub/sub/", false, "/pub/sub"},
        {"/pub/sub/", true, "/pub/"},
        {"/pub", false, "/pub"},
        {"/pub", true, "/"},
    };
    for (const Case& c : cases) {
        select(c.select);
        EXPECT_EQ(tree.TreeNodePath('/', c.parentOnly), c.path) << c.select.toStdString();
        EXPECT_EQ(tree.treeNodeRawPath('/', c.parentOnly), c.path.toUtf8());
    }
    // The root is not found by path, although its node exists; firstNode() is the way to reach it.
    // A null answer therefore does not always mean an unknown folder.
    EXPECT_EQ(tree.FindNodeByPath("/", '/'), nullptr);
    EXPECT_EQ(tree.FindNodeByPath("/pub/sub/", '/')->text(), "sub");
    EXPECT_EQ(tree.FindNodeByPath("/nothere/", '/'), nullptr);
    widget.setCurrentItem(nullptr);
    // With nothing selected the path is this word, not an empty string, so callers cannot test for
    // emptiness.
    EXPECT_EQ(tree.TreeNodePath('/', false), "unknown");
}

TEST_F(FolderTreeTest, BackslashRootGivesNoLeadingSeparator)
{
    list("\\dir\\sub\\", {}, '\\');
    widget.setCurrentItem(tree.FindNodeByPath("\\dir\\sub\\", '\\'));
    // The leading backslash is dropped from the path, unlike the leading slash of "/pub/sub" in
    // the test above.
    EXPECT_EQ(tree.TreeNodePath('\\', false), "dir\\sub");
}

TEST_F(FolderTreeTest, TenComponentsGiveNineLevels)
{
    list("/1/2/3/4/5/6/7/8/9/10/", {});
    int levels = 0;
    QTreeWidgetItem* n = tree.firstNode();
    // Only one path was added, so each node has at most one child and following child(0) reaches
    // the deepest one.
    while (n->childCount() > 0) {
        n = n->child(0);
        ++levels;
    }
    EXPECT_EQ(levels, 9);
    // The names 1 to 8 get a level each. The ninth level takes all that is left in one piece,
    // unsplit and with its closing slash.
    EXPECT_EQ(n->text(0), "9/10/");
}

TEST_F(FolderTreeTest, RawNamesAreKeptAndRemovalForgetsTheCurrentNode)
{
    // A lone 0xE9 byte is not valid UTF-8. The path sent to the server has to repeat the very
    // bytes it listed, so encoding the shown name again would name another folder.
    const QByteArray latin1 = "caf\xe9";
    tree.updatePathNodes("/pub/", "/pub/", '/');
    tree.AddListingTreeNode(tree.CurrentFolderNode(), "/pub/", 0, "drwx", QString::fromLatin1(latin1), latin1);
    widget.setCurrentItem(tree.CurrentFolderNode()->child(0));
    EXPECT_EQ(tree.treeNodeRawPath('/', false), "/pub/" + latin1);
    // Makes the child of "/pub/" the current folder, so that the next removal takes it away along
    // with its parent.
    tree.updatePathNodes("/pub/caf\u00e9/", "/pub/" + latin1 + "/", '/');
    ASSERT_NE(tree.CurrentFolderNode(), nullptr);
    tree.removeNode(tree.FindNodeByPath("/pub/", '/'));
    // The current node was deleted with its parent. Keeping the pointer would leave it dangling
    // for the next listing.
    EXPECT_EQ(tree.CurrentFolderNode(), nullptr);
    EXPECT_EQ(children(tree.firstNode()).size(), 0);
    tree.clear();
    EXPECT_EQ(widget.topLevelItemCount(), 0);
}

// Browsing sequences: after each listing the tree holds exactly the folders listed so far (and
// the components of the paths visited), each under its own parent, and the selected node is
// the node of the folder just listed.
TEST_F(FolderTreeTest, TheTreeIsTheFoldersListedSoFarAndFollowsTheCurrentFolder)
{
    // Names are kept as the server's bytes, because two different byte names can decode to the
    // same shown text, as the last case needs.
    struct Listing {
        QByteArray dir;
        QList<QByteArray> folders;
    };
    struct Case {
        const char* what;
        std::vector<Listing> listings;
    };
    const std::vector<Case> cases = {
        {"sibling jumps",
         {{"/", {"a", "b"}}, {"/a/", {"x"}}, {"/b/", {"x"}}, {"/a/x/", {}}, {"/b/", {"y"}}, {"/", {"a", "b"}}}},
        {"path-box jump into another branch",
         {{"/zzz/", {"sub"}}, {"/aaa/sub/", {"inner"}}, {"/zzz/sub/", {}}, {"/aaa/", {"sub"}}}},
        {"look-alike names in two branches",
         {{"/a/", {"common", "onlya"}}, {"/b/", {"common", "onlyb"}}, {"/b/common/", {"deep"}}, {"/a/common/", {}}}},
        {"names with blanks",
         {{"/my dir/", {" lead", "trail ", "two  blanks"}}, {"/my dir/ lead/", {"x y"}}, {"/my dir/trail /", {}}}},
        {"Latin-1 and UTF-8 spellings of one shown name",
         {{"/caf\xe9/", {"na\xefve", "na\xc3\xafve"}},
          {"/caf\xe9/na\xefve/", {}},
          {"/caf\xc3\xa9/", {"x"}},
          {"/caf\xe9/na\xc3\xafve/", {}}}},
    };
    for (const Case& c : cases) {
        tree.clear();
        // Only grows within a case: a later listing adds folders, and those seen earlier stay in
        // the tree.
        QSet<QByteArray> expected;
        for (const Listing& l : c.listings) {
            const QString dir = decodeServerText(l.dir);
            tree.updatePathNodes(dir, l.dir, '/');
            for (const QByteArray& f : l.folders)
                tree.AddListingTreeNode(tree.CurrentFolderNode(), dir, 0, "drwxr-xr-x", decodeServerText(f), f);
            tree.sort();
            tree.selectCurrentFolder();

            // Adds each folder on the way down: "/a/x/" gives "/a/" and "/a/x/". The search starts
            // at 1 to skip the root's slash, so the root is added separately below.
            for (qsizetype at = l.dir.indexOf('/', 1); at > 0; at = l.dir.indexOf('/', at + 1))
                expected.insert(l.dir.left(at + 1));
            expected.insert("/");
            for (const QByteArray& f : l.folders)
                expected.insert(l.dir + f + "/");
            QSet<QByteArray> shown;
            // Walks all nodes, at any depth, so a node under the wrong parent appears as an
            // unexpected path. The closing slash is added to match the form used in expected.
            for (QTreeWidgetItemIterator it(&widget); *it; ++it)
                shown.insert(IncludeTrailingSlash(FolderTree::nodeRawPath(static_cast<FolderNode*>(*it), '/', false)));
            const std::string where = std::string(c.what) + " after " + l.dir.toStdString();
            EXPECT_EQ(shown, expected) << where;
            FolderNode* current = tree.CurrentFolderNode();
            ASSERT_NE(current, nullptr) << where;
            EXPECT_EQ(IncludeTrailingSlash(FolderTree::nodeRawPath(current, '/', false)), l.dir) << where;
            // Like the lookup by shown path, the one by raw path answers null for the root.
            EXPECT_EQ(tree.findNodeByRawPath(l.dir, '/'), l.dir == "/" ? nullptr : current) << where;
            EXPECT_EQ(widget.currentItem(), current) << where;
            // The selected node can be seen only if each of its ancestors is open.
            for (QTreeWidgetItem* a = current->parent(); a; a = a->parent())
                EXPECT_TRUE(a->isExpanded()) << where;
        }
    }
}

// A listing's folders wait and then join the tree where sorting all the children would put
// them (by name regardless of case, equal names in the order they came): into an empty folder,
// among children already there, and scattered among many.
TEST_F(FolderTreeTest, WaitingFoldersJoinInTheirSortedPlaces)
{
    QStringList evens, odds;
    // Three padded digits make text order equal number order, so each odd name belongs right after
    // an even one: "n001" between "n000" and "n002".
    for (int i = 0; i < 300; ++i)
        (i % 2 ? odds : evens) << QStringLiteral("n%1").arg(i, 3, 10, QLatin1Char('0'));
    struct Case {
        const char* what;
        QStringList present, added;
    };
    const std::vector<Case> cases = {
        {"into an empty folder", {}, {"b", "A", "a", "C", "B", "folder_10", "folder_1", "folder_100"}},
        {"accents", {}, {"\u00e9t\u00e9", "Ete", "\u00c9T\u00c9", "ete"}},
        {"among present ones", {"b", "d", "B"}, {"a", "c", "E", "D", "bb", "b2", "A"}},
        {"scattered among many", evens, odds},
    };
    const auto byName = [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    };
    for (const Case& c : cases) {
        tree.clear();
        tree.updatePathNodes("/pub/", "/pub/", '/');
        for (const QString& name : c.present)
            tree.AddListingTreeNode(tree.CurrentFolderNode(), "/pub/", 0, "drwx", name, name.toUtf8());
        tree.sort();
        // The present names are sorted first and the new ones appended after them, so the stable
        // sort puts a present name before an equal new one. In the third case the result is a, A,
        // b, B, b2, bb, c, d, D, E.
        QStringList expected = c.present;
        std::stable_sort(expected.begin(), expected.end(), byName);
        for (const QString& name : c.added)
            tree.queueListingTreeNode(tree.CurrentFolderNode(), "/pub/", 0, "drwx", name, name.toUtf8());
        // The first name is queued a second time and must still end up as one node.
        tree.queueListingTreeNode(tree.CurrentFolderNode(), "/pub/", 0, "drwx", c.added.first(),
                                  c.added.first().toUtf8());
        // Queued folders are not in the tree until sort() merges them, so the count has not
        // changed yet.
        EXPECT_EQ(children(tree.CurrentFolderNode()).size(), c.present.size()) << c.what;
        tree.sort();
        expected += c.added;
        std::stable_sort(expected.begin(), expected.end(), byName);
        EXPECT_EQ(children(tree.CurrentFolderNode()), expected) << c.what;
    }
}

// A listing whose folder could not be read (PWD failed) adds no node anywhere.
TEST_F(FolderTreeTest, AnUnknownFolderAddsNoNodes)
{
    list("/pub/", {"a"});
    tree.updatePathNodes(QString(), QByteArray(), '/');
    EXPECT_EQ(tree.CurrentFolderNode(), nullptr);
    // The parent is null here. The call must do nothing, neither crash nor hang the row on the
    // root.
    tree.AddListingTreeNode(tree.CurrentFolderNode(), QString(), 0, "drwx", "stray", "stray");
    int nodes = 0;
    for (QTreeWidgetItemIterator it(&widget); *it; ++it)
        ++nodes;
    EXPECT_EQ(nodes, 3);  // "/", "pub", "a"
}

TEST(DeletePlan, ChildNamesThatLeaveTheFolderAreRefused)
{
    using deleteplan::ChildName;
    // Only the exact names "." and ".." are skipped as ordinary listing entries; "..a" is a normal
    // name. Separators of both kinds are refused because the joined path would point outside the
    // folder or deeper into it. A line break would end the FTP command early. The name with a zero
    // byte needs its length given, or it would be cut to "a".
    const std::vector<std::pair<QByteArray, ChildName>> cases = {
        {"a.txt", ChildName::Take},   {" lead", ChildName::Take},         {"..a", ChildName::Take},
        {".", ChildName::Ignore},     {"..", ChildName::Ignore},          {"", ChildName::Refuse},
        {"/etc", ChildName::Refuse},  {"../x", ChildName::Refuse},        {"a/b", ChildName::Refuse},
        {"..\\x", ChildName::Refuse}, {"a\r\nDELE x", ChildName::Refuse}, {QByteArray("a\0b", 3), ChildName::Refuse},
    };
    for (const auto& [name, verdict] : cases)
        EXPECT_EQ(deleteplan::classifyChildName(name), verdict) << name.toStdString();
}

TEST(DeletePlan, PathsJoinAndCompare)
{
    // Exactly one slash is put between folder and name, whether or not the folder already ends in
    // one.
    EXPECT_EQ(deleteplan::childPath("/pub/", "a"), "/pub/a");
    EXPECT_EQ(deleteplan::childPath("/pub", "a"), "/pub/a");
    EXPECT_TRUE(deleteplan::samePath("/pub/x/", "/pub/x"));
    EXPECT_TRUE(deleteplan::samePath("/", "/"));
    EXPECT_FALSE(deleteplan::samePath("/pub/x/", "/pub/"));
    // An empty path means the folder is not known, so it equals nothing, not even another empty
    // path.
    EXPECT_FALSE(deleteplan::samePath("", ""));
}

}  // namespace

// Tree order is the names' order regardless of letter case, whether or not a name is plain ASCII.
TEST(FolderNodeOrder, FollowsTheCaseInsensitiveCompare)
{
    // The underscore lies between the upper and lower case letters in ASCII, so "_x" shows whether
    // letters are folded the same way as in QString::compare. The last name takes two UTF-16
    // units.
    const QStringList names = {"a",     "A",   "ab", "aB",        "B",
                               "_x",    "Z",   "z1", "folder_10", "Folder_9",
                               "",      "é",   "É",  "e",         "ß",
                               "Ärger", "arg", "~",  "@",         QString::fromUtf16(u"\U0001F600")};
    // Each name meets each other in both directions, and also itself, where neither may come
    // first.
    for (const QString& a : names)
        for (const QString& b : names) {
            const FolderNode x(a, a.toUtf8());
            const FolderNode y(b, b.toUtf8());
            EXPECT_EQ(x < y, QString::compare(a, b, Qt::CaseInsensitive) < 0)
                << a.toStdString() << " " << b.toStdString();
        }
}

/*
 * Checks how selected rows become queue entries and what dropping them on the queue does. The
 * remote tests pass rows and a request to queueRemoteRows, which adds entries to a QueueModel and
 * returns the positions of the rows it took. Local rows go through queueLocalRows, which also
 * turns their size text into bytes. rows() flattens the model to text so that a whole queue
 * compares in one step. The drop rules need no model: they map the state of the panes to an
 * action.
 */
#include "core/queue/QueueBuilder.h"
#include "core/queue/QueueDropRules.h"
#include "core/queue/QueueModel.h"

#include <gtest/gtest.h>

using namespace QueueBuilder;

namespace {

// One row of each kind, plus the parent row, which must never be queued, and a file that the skip
// rule in request() matches.
const QList<RemoteRow> kRows = {
    {"..", qkParent, ""},        {"a.txt", qkFile, "1,234"}, {"sub", qkFolder, ""},
    {"core.skip", qkFile, "10"}, {"link", qkLink, ""},
};

// The skip rule is set in both modes, so the download cases show that it is not applied there.
// Both target folders end in a slash, as names are joined straight onto them.
RemoteRequest request(RemoteMode mode, Side from)
{
    RemoteRequest r;
    r.mode = mode;
    r.from = from;
    r.sourceDir = "/pub/";
    r.targetFolder = mode == RemoteMode::Download ? "/home/u/dl/" : "/in/";
    r.skip = [](const RemoteRow& row) { return row.name.endsWith(".skip"); };
    return r;
}

// Gives kind, direction, source>target and size, as in "3 0 /pub/a.txt>/in/a.txt [1,234]". The
// three texts go into a single arg() call, so a percent sign in a path is not taken for a
// placeholder.
QString row(const QueueEntry& e)
{
    return QString("%1 %2 %3>%4 [%5]").arg(e.kind).arg(int(e.direction)).arg(e.source, e.target, e.size);
}

QStringList rows(const QueueModel& m)
{
    QStringList out;
    for (const QueueEntry& e : m.entries())
        out << row(e);
    return out;
}

}

TEST(QueueBuilder, RemoteQueueingTable)
{
    // Between servers a folder or link entry has just the folder as its target, while a file's
    // target includes its name. The side picks the direction: 0 or 1 between servers, 3 or 5 for
    // downloads.
    const struct {
        RemoteMode mode;
        Side from;
        QStringList expected;
    } cases[] = {
        {RemoteMode::SiteToSite,
         Side::Left,
         {"3 0 /pub/a.txt>/in/a.txt [1,234]", "1 0 /pub/sub>/in/ []", "2 0 /pub/link>/in/ []"}},
        {RemoteMode::SiteToSite,
         Side::Right,
         {"3 1 /pub/a.txt>/in/a.txt [1,234]", "1 1 /pub/sub>/in/ []", "2 1 /pub/link>/in/ []"}},
        // Downloads bypass the skip list; a folder's target is the local folder to be made.
        {RemoteMode::Download,
         Side::Left,
         {"3 3 /pub/a.txt>/home/u/dl/a.txt [1,234]", "1 3 /pub/sub>/home/u/dl/sub []",
          "3 3 /pub/core.skip>/home/u/dl/core.skip [10]", "2 3 /pub/link>/home/u/dl/link []"}},
        {RemoteMode::Download,
         Side::Right,
         {"3 5 /pub/a.txt>/home/u/dl/a.txt [1,234]", "1 5 /pub/sub>/home/u/dl/sub []",
          "3 5 /pub/core.skip>/home/u/dl/core.skip [10]", "2 5 /pub/link>/home/u/dl/link []"}},
    };
    for (const auto& c : cases) {
        QueueModel m;
        queueRemoteRows(m, kRows, request(c.mode, c.from));
        EXPECT_EQ(rows(m), c.expected);
        // Queueing the same selection again adds nothing.
        EXPECT_TRUE(queueRemoteRows(m, kRows, request(c.mode, c.from)).isEmpty());
        EXPECT_EQ(m.size(), c.expected.size());
    }
}

TEST(QueueBuilder, TransferAsAddsASecondEntryUnderTheNewName)
{
    QueueModel m;
    // The same row twice in one selection: the second is dropped as a duplicate, so position 0
    // alone comes back.
    const QList<RemoteRow> one = {{"a.txt", qkFile, "5"}, {"a.txt", qkFile, "5"}};
    EXPECT_EQ(queueRemoteRows(m, one, request(RemoteMode::SiteToSite, Side::Left)), QList<int>{0});
    RemoteRequest as = request(RemoteMode::SiteToSite, Side::Left);
    QStringList asked;
    as.askName = [&](const QString& name) {
        asked << name;
        return QString("b.txt");
    };
    // a.txt is accepted again because its new target, /in/b.txt, makes it a different entry.
    EXPECT_EQ(queueRemoteRows(m, {{"a.txt", qkFile, "5"}, {"sub", qkFolder, ""}}, as), (QList<int>{0, 1}));
    EXPECT_EQ(asked, QStringList{"a.txt"});  // only files are asked for a name
    EXPECT_EQ(m.at(1).target, "/in/b.txt");
    // An empty answer keeps the name.
    as.askName = [](const QString&) { return QString(); };
    queueRemoteRows(m, {{"c.txt", qkFile, "5"}}, as);
    // Index 3 follows a.txt, its copy as b.txt, and sub.
    EXPECT_EQ(m.at(3).target, "/in/c.txt");
}

TEST(QueueBuilder, DownloadNamesThatWouldLeaveTheFolderAreRefused)
{
    QueueModel m;
    const QList<RemoteRow> evil = {
        {"../../.bashrc", qkFile, "1"},
        {"a/b", qkFile, "1"},
        {"c\\d", qkFile, "1"},
        {QString("e") + QChar(0) + "f", qkFile, "1"},
        {".", qkFolder, ""},
        {"fine", qkFile, "1"},
    };
    // 5 is the position of "fine" in the selection; in the model it is entry 0.
    EXPECT_EQ(queueRemoteRows(m, evil, request(RemoteMode::Download, Side::Left)), QList<int>{5});
    EXPECT_TRUE(isSafeLocalName("..."));
    EXPECT_FALSE(isSafeLocalName(""));
}

TEST(QueueBuilder, LocalUploadRows)
{
    QueueModel m;
    queueLocalRows(m,
                   {{"f.bin", "/home/u/f.bin", false, "12 KB"},
                    {"dir", "/home/u/dir", true, ""},
                    {"empty", "/home/u/empty", false, ""},
                    {"huge", "/home/u/huge", false, "4,194,304 KB"}},
                   Side::Left, "/up/");
    // Sizes in KB become bytes: 12 * 1024 is 12,288, and 4,194,304 * 1024 is 4,294,967,296, which
    // no longer fits in 32 bits. An empty size becomes 0, and a folder's source gains a closing
    // slash.
    EXPECT_EQ(rows(m), (QStringList{"3 4 /home/u/f.bin>/up/f.bin [12,288]", "1 4 /home/u/dir/>/up/ [0]",
                                    "3 4 /home/u/empty>/up/empty [0]", "3 4 /home/u/huge>/up/huge [4,294,967,296]"}));
    // Uploads are never filtered as duplicates.
    queueLocalRows(m, {{"f.bin", "/home/u/f.bin", false, "12 KB"}}, Side::Right, "/up/");
    EXPECT_EQ(m.size(), 5);
    EXPECT_EQ(m.at(4).direction, qdUploadLeft);
}

TEST(QueueDropRules, AcceptAndDropTable)
{
    using namespace QueueDropRules;
    using D = DropAction;
    using S = DragSource;
    struct Case {
        PaneState panes;
        bool accepts;
        D leftList, rightList, leftLocal, rightLocal;
    };
    // In each state the first two flags mark the left and right pane as local, the last two as
    // connected. A file from the left local list goes up to the right server, so it needs the
    // right connection: the second case has none and gives None. A remote list gives a download
    // when the opposite pane is local.
    const Case cases[] = {
        {{false, false, true, true}, true, D::QueueSiteToSite, D::QueueSiteToSite, D::QueueUpload, D::QueueUpload},
        {{false, false, true, false}, false, D::QueueSiteToSite, D::QueueSiteToSite, D::None, D::QueueUpload},
        {{true, true, true, true}, false, D::QueueDownload, D::QueueDownload, D::QueueUpload, D::QueueUpload},
        // One local pane: accepted even with no connection open.
        {{true, false, false, false}, true, D::QueueSiteToSite, D::QueueDownload, D::None, D::None},
        {{false, true, false, true}, true, D::QueueDownload, D::QueueSiteToSite, D::QueueUpload, D::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(acceptsDrag(c.panes), c.accepts);
        EXPECT_EQ(dropAction(S::LeftList, c.panes), c.leftList);
        EXPECT_EQ(dropAction(S::RightList, c.panes), c.rightList);
        EXPECT_EQ(dropAction(S::LeftLocalList, c.panes), c.leftLocal);
        EXPECT_EQ(dropAction(S::RightLocalList, c.panes), c.rightLocal);
        EXPECT_EQ(dropAction(S::LeftTree, c.panes), D::QueueTreeFolder);
        EXPECT_EQ(dropAction(S::Other, c.panes), D::None);
    }
    // A run starts only if the flag is set and at least one entry was added.
    EXPECT_TRUE(dropStartsRun(true, 1));
    EXPECT_FALSE(dropStartsRun(false, 1));
    EXPECT_FALSE(dropStartsRun(true, 0));
}

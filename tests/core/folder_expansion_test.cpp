/*
 * Checks how a queued folder becomes entries for its contents plus the folder to create, for site
 * to site, download and upload. The listing rows are passed in as arguments and a plan comes back,
 * so no server is involved; planRemote also looks in the queue for duplicates. Expansion goes one
 * level at a time, so a subfolder's entry must carry a target that the next call can build on.
 */
#include "core/queue/FolderExpansion.h"
#include "core/queue/QueueModel.h"

#include <gtest/gtest.h>

using namespace FolderExpansion;
using QueueBuilder::RemoteRow;

namespace {

// Writes an entry as kind, direction, source>target. The numbers are enum values: "3 0" is a file
// going left to right, "1 5" a folder downloaded to the right. Renumbering either enum changes the
// expected strings.
QStringList lines(const QList<QueueEntry>& entries)
{
    QStringList out;
    for (const QueueEntry& e : entries)
        out << QString("%1 %2 %3>%4").arg(e.kind).arg(int(e.direction)).arg(e.source, e.target);
    return out;
}

}

TEST(FolderExpansion, NestedSiteToSiteTargets)
{
    QueueModel queue;
    const QueueEntry a{"/src/a", "/dst/", "", qkFolder, qdFxpLeftToRight};
    // A descending sort puts ".." last: every real row still counts.
    const auto plan = planRemote(a, {{"f1", qkFile, "1"}, {"b", qkFolder, ""}, {"..", qkParent, ""}}, false, "/src/a/",
                                 "/dst/", {}, queue);
    EXPECT_EQ(plan.folderName, "a");
    EXPECT_EQ(plan.folderToMake, "/dst/a");
    // The file's target includes its own name, but the folder's target is just the parent, because
    // its name is appended when it is expanded.
    EXPECT_EQ(lines(plan.entries), (QStringList{"3 0 /src/a/f1>/dst/a/f1", "1 0 /src/a/b>/dst/a"}));

    // The subfolder entry expands in turn: f in a/b lands in /dst/a/b/f.
    const QueueEntry b{"/src/a/b", "/dst/a", "", qkFolder, qdFxpLeftToRight};
    const auto inner = planRemote(b, {{"..", qkParent, ""}, {"f", qkFile, "9"}}, false, "/src/a/b/", "/dst/a/", {},
                                  queue);
    EXPECT_EQ(inner.folderToMake, "/dst/a/b");
    EXPECT_EQ(lines(inner.entries), QStringList{"3 0 /src/a/b/f>/dst/a/b/f"});
}

TEST(FolderExpansion, NestedDownloadTargetsAndUnsafeNames)
{
    QueueModel queue;
    // For a download the folder's target already ends in its own name, so nothing is appended here
    // and b is queued with the full /home/u/dl/a/b.
    const QueueEntry a{"/src/a", "/home/u/dl/a", "", qkFolder, qdDownloadRight};
    const auto plan = planRemote(a, {{"b", qkFolder, ""}, {"f", qkFile, "1"}, {"../evil", qkFile, "1"}}, true,
                                 "/src/a/", "/ignored/", {}, queue);
    EXPECT_EQ(plan.localFolderToMake, "/home/u/dl/a");
    EXPECT_EQ(lines(plan.entries), (QStringList{"1 5 /src/a/b>/home/u/dl/a/b", "3 5 /src/a/f>/home/u/dl/a/f"}));
    // Joined to the target, this name would climb out of /home/u/dl/a. It is reported while the
    // other rows are still queued.
    EXPECT_EQ(plan.refusedNames, QList<QByteArray>{"../evil"});
}

TEST(FolderExpansion, SkipListDuplicatesAndSeparators)
{
    QueueModel queue;
    queue.append(QueueEntry{"/src/a/dup", "/dst/a/dup", "1", qkFile, qdFxpRightToLeft});
    const QueueEntry a{"/src/a", "/dst/", "", qkFolder, qdFxpRightToLeft};
    auto skip = [](const RemoteRow& r) { return r.name.endsWith(".tmp"); };
    const auto plan = planRemote(a, {{"x.tmp", qkFile, "1"}, {"dup", qkFile, "1"}}, false, "/src/a/", "/dst/", skip,
                                 queue);
    // The callback removes x.tmp, and dup matches the source, target and direction of the entry
    // already queued.
    EXPECT_TRUE(plan.entries.isEmpty());

    // A destination that shows its folders with "\" gets "\" before the file name.
    const QueueEntry w{"/src/a", "C:\\dst", "", qkFolder, qdFxpRightToLeft};
    const auto win = planRemote(w, {{"f", qkFile, "1"}}, false, "/src/a/", "C:\\dst\\", {}, queue);
    EXPECT_EQ(lines(win.entries), QStringList{"3 1 /src/a/f>C:\\dst\\a\\f"});
    EXPECT_EQ(win.folderToMake, "C:\\dst\\a");
}

TEST(FolderExpansion, UploadTakesEveryRowButFolderLinks)
{
    // The trailing slash must not yield an empty folder name; the plan still finds "up".
    const QueueEntry head{"/home/u/up/", "/dst/", "", qkFolder, qdUploadRight};
    const auto plan = planUpload(head,
                                 {{"core.skip", false, false, "12 KB"},
                                  {"sub", true, false, ""},
                                  {"loop", true, true, ""},
                                  {"file-link", false, true, "1 KB"}},
                                 "/dst/");
    EXPECT_EQ(plan.folderName, "up");
    EXPECT_EQ(plan.folderToMake, "/dst/up");
    // The folder link loop is left out, since such a link can lead back into its own tree. A link
    // to a file is queued like a plain file.
    EXPECT_EQ(lines(plan.entries),
              (QStringList{"3 4 /home/u/up/core.skip>/dst/up/core.skip", "1 4 /home/u/up/sub>/dst/up",
                           "3 4 /home/u/up/file-link>/dst/up/file-link"}));
}

/*
 * Covers what happens around saving a download: the choice for a local file that is already there,
 * the check of a target path, the partial file moved over its target, and the folder used for
 * viewing. The choice tests need neither disk nor dialogs, because Script answers the three
 * callbacks from prepared lists, front to back. The commit and folder tests work on the real file
 * system and compare permission bits through stat.
 */
#include "core/listing/ViewFolder.h"
#include "core/queue/ExistingFileDecision.h"
#include "core/queue/LocalTargetPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The lambdas capture this, so a Script must outlive the questions made from it. takeFirst needs a
// non-empty list: queue one action per expected question and one name per expected rename.
struct Script {
    QSet<QString> existing;
    QList<FileExistsAction> actions;
    QList<std::optional<QString>> names;
    // Counts the questions about the action, not the prompts for a new name.
    int asked = 0;

    ExistingFileQuestions questions()
    {
        return {[this](const QString& p) { return existing.contains(p); },
                [this](const QString&) {
                    ++asked;
                    return actions.takeFirst();
                },
                [this](const QString&) { return names.takeFirst(); }};
    }
};

}

TEST(ExistingFileDecision, SettingsAndAnswers)
{
    struct Case {
        const char* name;
        bool exists;
        bool noAsk;
        bool resumeAfterReconnect;
        // 0 asks, 1 overwrites, 2 resumes and 3 skips; 9 shows that an unknown value falls back to
        // asking.
        int setting;
        QList<FileExistsAction> actions;
        bool download;
        bool resume;
        int asked;
    };
    // The last two rows use setting 3, which would skip on its own, to show that both flags win
    // over the setting.
    const Case cases[] = {
        {"missing file is downloaded", false, false, false, 0, {}, true, false, 0},
        {"setting overwrite", true, false, false, 1, {}, true, false, 0},
        {"setting resume", true, false, false, 2, {}, true, true, 0},
        {"setting skip", true, false, false, 3, {}, false, false, 0},
        {"ask overwrite", true, false, false, 0, {faOverwrite}, true, false, 1},
        {"ask resume", true, false, false, 0, {faResume}, true, true, 1},
        {"ask skip", true, false, false, 0, {faSkip}, false, false, 1},
        {"unknown setting asks", true, false, false, 9, {faSkip}, false, false, 1},
        {"no ask overwrites", true, true, false, 3, {}, true, false, 0},
        {"after reconnect resumes", true, false, true, 3, {}, true, true, 0},
    };
    for (const Case& c : cases) {
        Script s;
        if (c.exists)
            s.existing.insert("/d/f");
        s.actions = c.actions;
        const ExistingFileChoice choice = decideExistingFile("/d/f", c.noAsk, c.resumeAfterReconnect, c.setting,
                                                             s.questions());
        EXPECT_EQ(choice.download, c.download) << c.name;
        EXPECT_EQ(choice.resume, c.resume) << c.name;
        EXPECT_EQ(choice.localFile, "/d/f") << c.name;
        EXPECT_EQ(s.asked, c.asked) << c.name;
    }
}

TEST(ExistingFileDecision, RenameUsesTheNewNameAndAsksAgainWhenItExistsToo)
{
    Script s;
    s.existing = {"/d/f", "/d/g"};
    s.actions = {faRename, faRename};
    // The bare g is placed beside the old file as /d/g, which exists and brings the second
    // question. The absolute /e/h is taken as it stands and is free, so the loop ends there.
    s.names = {QString("g"), QString("/e/h")};
    const ExistingFileChoice choice = decideExistingFile("/d/f", false, false, 0, s.questions());
    EXPECT_TRUE(choice.download);
    EXPECT_FALSE(choice.resume);
    EXPECT_EQ(choice.localFile, "/e/h");
    EXPECT_EQ(s.asked, 2);
}

TEST(ExistingFileDecision, CancelledRenameSkips)
{
    Script s;
    s.existing = {"/d/f"};
    s.actions = {faRename};
    s.names = {std::nullopt};
    EXPECT_FALSE(decideExistingFile("/d/f", false, false, 0, s.questions()).download);
}

TEST(LocalTargetPath, OnlyAbsolutePathsWithoutDotComponents)
{
    EXPECT_TRUE(LocalTargetPath::isSafe("/home/u/dl/file.bin"));
    // Two leading dots are fine inside a longer name, so the check has to compare whole path
    // components.
    EXPECT_TRUE(LocalTargetPath::isSafe("/home/u/dl/..hidden"));
    for (const char* bad : {"../x", "/home/u/dl/../x", "/home/u/dl/./x", "x", "", "/a/..", "/a/b/.."})
        EXPECT_FALSE(LocalTargetPath::isSafe(bad)) << bad;
    // A C call would end the path at the null character and open /a/b instead.
    EXPECT_FALSE(LocalTargetPath::isSafe(QString("/a/b") + QChar(u'\0') + "c"));
}

TEST(LocalTargetPath, PartialFileReplacesTargetOnlyOnCommit)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("old.txt");
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    // This is mode 0640, unlike the 0644 a new file gets under the common umask 022, so the last
    // check can tell a kept mode from a default one.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);

    const QString partial = LocalTargetPath::partialFileName(target);
    ASSERT_FALSE(partial.isEmpty());
    // Sharing the target's folder keeps both names on one file system, which a POSIX rename needs.
    EXPECT_EQ(QFileInfo(partial).absolutePath(), dir.path());
    EXPECT_FALSE(QFileInfo::exists(partial));
    EXPECT_NE(LocalTargetPath::partialFileName(target), partial);
    struct stat st {};

    QFile p(partial);
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.write("new");
    p.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "old");
    f.close();

    ASSERT_TRUE(LocalTargetPath::commitPartialFile(partial, target));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "new");
    EXPECT_FALSE(QFileInfo::exists(partial));
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // the replaced file's own permissions
}

TEST(ViewFolder, DownloadFolderFollowsTheSettings)
{
    const QString temp = ViewFolder::privateTempFolder();
    ASSERT_FALSE(temp.isEmpty());
    EXPECT_TRUE(temp.endsWith('/'));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(temp).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(ViewFolder::privateTempFolder(), temp);  // one folder for the program's life

    // Both flags together select the private folder; either one alone keeps /dl. An empty folder
    // setting leads to the private one even with both flags off.
    EXPECT_EQ(ViewFolder::DownloadFolder("/dl", false, true), "/dl/");
    EXPECT_EQ(ViewFolder::DownloadFolder("/dl/", true, false), "/dl/");
    EXPECT_EQ(ViewFolder::DownloadFolder("/dl", true, true), temp);
    EXPECT_EQ(ViewFolder::DownloadFolder("", false, false), temp);

    ViewFolder::removePrivateTempFolder();
    EXPECT_FALSE(QFileInfo::exists(temp));
}

/*
 * Tests a cache that stores folder listings as files and finds them again by remote path. A
 * capture is begun for a path, fed line by line and then ended as complete or not; only a complete
 * one becomes visible to lookup. Each test works in its own temporary folder, so the files found
 * there show what the cache created, replaced or removed.
 */
#include "core/listing/DirCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QStringList cacheFiles(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files);
}

// Runs one whole capture. When it cannot begin, no line is sent and the result is false, the same
// as for a capture that was not kept.
bool capture(DirCache& cache, const QString& path, const QList<QByteArray>& lines, bool complete)
{
    if (!cache.beginCapture(path))
        return false;
    for (const QByteArray& l : lines)
        cache.appendLine(l);
    return cache.endCapture(complete);
}

TEST(DirCache, CompleteListingIsKeptAsRawLinesInAPrivateFile)
{
    QTemporaryDir tmp;
    DirCache cache(tmp.path());
    EXPECT_TRUE(cache.lookup("/pub/").isEmpty());
    // The first line ends in a space and the second holds the byte E9, which is not valid UTF-8 by
    // itself. Trimming or a detour through QString would change them.
    const QList<QByteArray> lines{"drwxr-xr-x 2 u g 1 Jan 1 2020 a b ", "-rw-r--r-- 1 u g 1 Jan 1 2020 caf\xe9"};
    ASSERT_TRUE(capture(cache, "/pub/", lines, true));

    const QString file = cache.lookup("/pub/");
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith("fxp"));
    EXPECT_EQ(QFileInfo(file).absolutePath(), QDir(tmp.path()).absolutePath());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    // The mask leaves out the file type bits; 0600 means that only the owner can read and write.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Every line is stored with CR LF, the last one included, and readLines takes these endings
    // off again.
    EXPECT_EQ(f.readAll(), lines[0] + "\r\n" + lines[1] + "\r\n");
    QList<QByteArray> back;
    ASSERT_TRUE(DirCache::readLines(file, back));
    EXPECT_EQ(back, lines);
    EXPECT_TRUE(cache.lookup("/PUB/").isEmpty());  // paths compare exactly
}

TEST(DirCache, PartialListingIsNeverKept)
{
    QTemporaryDir tmp;
    DirCache cache(tmp.path());
    EXPECT_FALSE(capture(cache, "/pub/", {"line"}, false));
    EXPECT_TRUE(cache.lookup("/pub/").isEmpty());
    // The file written during the capture has to go as well, not just the record.
    EXPECT_TRUE(cacheFiles(tmp).isEmpty());
    EXPECT_TRUE(cache.records().empty());
}

TEST(DirCache, RefreshReplacesTheFoldersRecord)
{
    QTemporaryDir tmp;
    DirCache cache(tmp.path());
    ASSERT_TRUE(capture(cache, "/pub/", {"old"}, true));
    ASSERT_TRUE(capture(cache, "/other/", {"x"}, true));
    ASSERT_TRUE(capture(cache, "/pub/", {"new"}, true));
    QList<QByteArray> back;
    ASSERT_TRUE(DirCache::readLines(cache.lookup("/pub/"), back));
    EXPECT_EQ(back, QList<QByteArray>{"new"});
    EXPECT_EQ(cache.records().size(), 2u);
    // Three captures for two folders leave two files, so the replaced listing of "/pub/" was
    // deleted.
    EXPECT_EQ(cacheFiles(tmp).size(), 2);
    // A failed refresh keeps the last complete listing.
    EXPECT_FALSE(capture(cache, "/pub/", {"partial"}, false));
    ASSERT_TRUE(DirCache::readLines(cache.lookup("/pub/"), back));
    EXPECT_EQ(back, QList<QByteArray>{"new"});
}

TEST(DirCache, VanishedFileMeansNotCached)
{
    QTemporaryDir tmp;
    DirCache cache(tmp.path());
    ASSERT_TRUE(capture(cache, "/pub/", {"x"}, true));
    // Removed without telling the cache, so lookup has to check the file itself and not rely on
    // its record.
    QFile::remove(cache.lookup("/pub/"));
    EXPECT_TRUE(cache.lookup("/pub/").isEmpty());
    QList<QByteArray> back;
    EXPECT_FALSE(DirCache::readLines(QDir(tmp.path()).filePath("fxpgone"), back));
}

TEST(DirCache, ClearAndDestructionRemoveTheFiles)
{
    // Declared outside the block, so the folder outlives the cache and can be inspected after its
    // destruction.
    QTemporaryDir tmp;
    {
        DirCache cache(tmp.path());
        ASSERT_TRUE(capture(cache, "/a/", {"x"}, true));
        ASSERT_TRUE(capture(cache, "/b/", {"y"}, true));
        cache.clear();
        EXPECT_TRUE(cacheFiles(tmp).isEmpty());
        EXPECT_TRUE(cache.lookup("/a/").isEmpty());
        ASSERT_TRUE(capture(cache, "/c/", {"z"}, true));
        ASSERT_TRUE(cache.beginCapture("/d/"));  // still open at the end
        cache.appendLine("w");
        // One finished file for "/c/" and one still being written for "/d/"; the destructor must
        // remove both.
        EXPECT_EQ(cacheFiles(tmp).size(), 2);
    }
    EXPECT_TRUE(cacheFiles(tmp).isEmpty());
}

TEST(DirCache, NoFolderMeansNoCapture)
{
    DirCache cache("/nonexistent/folder/for/tarnwick");
    // The folder does not exist, so no file can be created. The later calls must then return false
    // instead of writing to a capture that never began.
    EXPECT_FALSE(cache.beginCapture("/pub/"));
    EXPECT_FALSE(cache.capturing());
    EXPECT_FALSE(cache.appendLine("x"));
    EXPECT_FALSE(cache.endCapture(true));
}

TEST(DirCache, DefaultFolderIsTheSystemTemporaryFolder)
{
    QTemporaryDir tmp;
    const QByteArray old = qgetenv("TMPDIR");
    // On Unix Qt takes its temporary folder from TMPDIR, so this has to be set before the cache is
    // constructed without a path.
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    {
        DirCache cache;
        ASSERT_TRUE(capture(cache, "/pub/", {"x"}, true));
        EXPECT_EQ(cacheFiles(tmp).size(), 1);
    }
    qputenv("TMPDIR", old);
    EXPECT_TRUE(cacheFiles(tmp).isEmpty());
}

}  // namespace

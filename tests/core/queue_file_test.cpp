/*
 * Checks the file format of the queue, from single bytes up to saving and loading on disk. A line
 * holds a digit for the kind and one for the direction, then the source, target and size, set off
 * by the bytes FF, FE and FA. Most tests pass entries through serialize and parse and compare both
 * ends. Remote paths must keep the server's own bytes, while local paths are text, so the
 * direction decides how each side is read.
 */
#include "core/queue/QueueFile.h"

#include "platform/IniWriteError.h"
#include "tests/support/TempHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Six directions times three kinds gives 18 entries. The blank and the ü check that paths survive
// as text; files alone have a size.
QList<QueueEntry> everyKind()
{
    QList<QueueEntry> out;
    for (int d = 0; d <= 5; ++d)
        for (int kind : {1, 2, 3})
            out.append(QueueEntry{QString("/src/%1/%2 x").arg(d).arg(kind), QString("/dst/ü%1").arg(kind),
                                  kind == 3 ? "1,234" : "", kind, QueueDirection(d)});
    return out;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

}

TEST(QueueFile, LineBytes)
{
    // The expected literal is split after \xFA because a hex escape takes in every hex digit that
    // follows, including the 1 of the size.
    const QByteArray line = QueueFile::serialize({QueueEntry{"/pub/a", "/in/a", "1,234", qkFile, qdFxpLeftToRight}});
    EXPECT_EQ(line, QByteArray("30\xFF/pub/a\xFE/in/a\xFA"
                               "1,234\r\n"));
    EXPECT_EQ(QueueFile::serialize({}), QByteArray());
}

TEST(QueueFile, RoundTripOfEveryDirectionAndKind)
{
    QList<QueueEntry> entries = everyKind();
    // Paths holding the characters whose Windows-1252 bytes are the separators read back too.
    entries.append(QueueEntry{"/men\u00FA/\u00FE\u00FF", "/t/\u00FA", "7", qkFile, qdFxpRightToLeft});
    // In Windows-1252 the letters ú, þ and ÿ are the bytes FA, FE and FF. UTF-8 never contains
    // these bytes, so such paths cannot be mistaken for separators.
    const auto back = QueueFile::parse(QueueFile::serialize(entries));
    EXPECT_TRUE(back.badLines.isEmpty());
    EXPECT_EQ(back.entries, entries);
}

TEST(QueueFile, ServerNamesThatAreNotUtf8RoundTripAsTheirBytes)
{
    // Remote sides of every direction; the local side of a download and an upload stays text.
    QList<QueueEntry> entries;
    // These three cover both sides remote, a remote source alone and a remote target alone.
    for (QueueDirection d : {qdFxpLeftToRight, qdDownloadRight, qdUploadLeft}) {
        QueueEntry e;
        e.direction = d;
        e.size = "1";
        if (sourceIsRemote(d))
            e.setRemoteSource("/pub/caf\xe9.txt");
        else
            e.source = "/home/u/caf\u00e9.txt";
        if (targetIsRemote(d))
            e.setRemoteTarget("/in/caf\xe9.txt");
        else
            e.target = "/home/u/caf\u00e9.txt";
        entries.append(e);
    }
    EXPECT_EQ(entries[0].source, QString("/pub/caf\u00e9.txt"));  // shown as Latin-1
    const QByteArray data = QueueFile::serialize(entries);
    EXPECT_TRUE(data.startsWith("30\xFF/pub/caf\xe9.txt\xFE/in/caf\xe9.txt\xFA"
                                "1\r\n"));
    // In the download line the same é is the server's single byte E9 in the source but the UTF-8
    // pair C3 A9 in the local target.
    EXPECT_TRUE(data.contains("\xFF/pub/caf\xe9.txt\xFE/home/u/caf\xc3\xa9.txt\xFA"));
    const auto back = QueueFile::parse(data);
    ASSERT_EQ(back.entries, entries);
    EXPECT_EQ(back.entries[0].sourceWire(), QByteArray("/pub/caf\xe9.txt"));
    EXPECT_EQ(back.entries[2].targetWire(), QByteArray("/in/caf\xe9.txt"));
    EXPECT_EQ(QueueFile::serialize(back.entries), data);

    // A server name holding a separator byte is written as its shown text: the line stays whole.
    QueueEntry odd;
    odd.setRemoteSource("/pub/\xfe\xff\xfa");
    odd.setRemoteTarget("/in/x");
    const auto oddBack = QueueFile::parse(QueueFile::serialize({odd}));
    ASSERT_EQ(oddBack.entries.size(), 1);
    // The shown text is compared here, not sourceWire(), since the text is what the line stored.
    EXPECT_EQ(oddBack.entries[0].source, odd.source);
    EXPECT_EQ(oddBack.entries[0].target, "/in/x");
}

TEST(QueueFile, BadLinesAreSkippedAndTheRestLoads)
{
    QByteArray data = QueueFile::serialize({QueueEntry{"/a", "/b", "1", qkFile, qdFxpLeftToRight}});
    data += "garbage\r\n";
    data += "39\xFF/x\xFE/y\xFA"
            "1\r\n";  // direction 9 would block the queue
    data += "x0\xFF/x\xFE/y\xFA"
            "1\r\n";  // kind is no number
    data += "30\xFF/x\xFA/y\xFE"
            "1\r\n";  // separators out of order
    data += "30\xFF\xFE/y\xFA"
            "1\r\n";                          // empty source
    data += "\r\n";                           // a blank line is no fault
    data += "15\xFF/dir/\xFE/here/\xFA\r\n";  // empty size of a folder is fine
    data += "30\xFF/last\xFE/t\xFA"
            "2";  // no final line end
    const auto got = QueueFile::parse(data);
    // Lines count from one, and the first is valid. The blank line is number 7 and is counted but
    // not reported.
    EXPECT_EQ(got.badLines, (QList<int>{2, 3, 4, 5, 6}));
    ASSERT_EQ(got.entries.size(), 3);
    EXPECT_EQ(got.entries[1], (QueueEntry{"/dir/", "/here/", "", qkFolder, qdDownloadRight}));
    EXPECT_EQ(got.entries[2].source, "/last");
}

TEST(QueueFile, WindowsWrittenLinesKeepServerBytesAndLoadLocalPathsAsWindows1252)
{
    // A lone E9 or 80 is not valid UTF-8. In the second line direction 3 is a download, so its
    // target is local and byte 80 becomes the euro sign, U+20AC; in the first line both sides are
    // remote and keep their bytes.
    const auto got = QueueFile::parse(QByteArray("30\xFF/caf\xE9\xFE/in/\x80\xFA"
                                                 "1\r\n"
                                                 "33\xFF/caf\xE9\xFE/home/\x80\xFA"
                                                 "1\r\n"));
    ASSERT_EQ(got.entries.size(), 2);
    EXPECT_EQ(got.entries[0].sourceWire(), QByteArray("/caf\xE9"));
    EXPECT_EQ(got.entries[0].targetWire(), QByteArray("/in/\x80"));
    EXPECT_EQ(got.entries[0].source, QString("/caf\u00E9"));
    EXPECT_EQ(got.entries[1].target, QString("/home/\u20AC"));
}

TEST(QueueFile, SaveReplacesAndFailsLoudly)
{
    testsupport::TempHome home;
    const QString path = home.path() + "/q.tqf";
    QueueFile::save(path, everyKind());
    // Far shorter than the 18 entries before it, so remains of the old contents would show up in
    // the count.
    QueueFile::save(path, {QueueEntry{"/only", "/one", "1", qkFile, qdFxpLeftToRight}});
    auto loaded = QueueFile::load(path);
    EXPECT_TRUE(loaded.error.isEmpty());
    ASSERT_EQ(loaded.contents.entries.size(), 1);

    QueueFile::save(path, {});
    // An empty queue is saved as a file of zero bytes, which loads again as no entries.
    EXPECT_EQ(readAll(path), QByteArray());
    EXPECT_TRUE(QueueFile::load(path).contents.entries.isEmpty());

    EXPECT_FALSE(QueueFile::load(home.path() + "/missing.tqf").error.isEmpty());

    // A save that cannot complete fails loudly and leaves what stood there.
    const QString blocked = home.path() + "/blocked.tqf";
    // A folder with something in it stands where the file should go. It cannot be replaced by a
    // file, whatever rights the test runs with.
    QDir().mkpath(blocked + "/inside");
    EXPECT_THROW(QueueFile::save(blocked, everyKind()), platform::IniWriteError);
    EXPECT_TRUE(QDir(blocked + "/inside").exists());
}

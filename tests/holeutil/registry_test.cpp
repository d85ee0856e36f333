/*
 * Exercises the registry store and the autostart entry against real files in a temporary home.
 * Most store tests write values, save or serialize them and compare the exact REGEDIT4 text, or
 * feed hand-made text in and read values back by key and name. The save tests also look at the
 * folder, to see what a failed or completed save leaves there. The autostart tests undo the
 * quoting of the Exec line with a small parser and expect the program path back unchanged.
 */
#include "holeutil/AutostartEntry.h"
#include "holeutil/RegistryStore.h"
#include "tests/holeutil/LurnoTempHome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using lurno::AutostartEntry;
using lurno::RegistryStore;
using lurnotest::LurnoTempHome;

namespace {
const QString Key = QStringLiteral("Software\\Varkane\\Lurno");

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Undoes the Exec quoting the way a desktop does: string escapes first, then the quoted
// argument's own escapes.
QString parseExec(const QString& exec)
{
    // Two passes mean a backslash in a path needs four in the line: the first pass turns four into
    // two, the second two into one.
    QString value;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        if (exec[i] == u'\\' && i + 1 < exec.size()) {
            const QChar n = exec[++i];
            value += n == u'n' ? QChar(u'\n') : n == u't' ? QChar(u'\t') : n == u'r' ? QChar(u'\r') : n;
        } else if (exec[i] == u'%' && i + 1 < exec.size() && exec[i + 1] == u'%') {
            // A doubled percent sign gives one character and both are consumed; a lone one falls
            // through to the last branch and is copied as it is.
            value += u'%';
            ++i;
        } else {
            value += exec[i];
        }
    }
    EXPECT_TRUE(value.startsWith(u'"') && value.endsWith(u'"')) << qPrintable(value);
    QString arg;
    // The loop leaves out the enclosing quotes. Its bound also keeps the extra step after a
    // backslash inside the string, since at least one character always follows index i.
    for (qsizetype i = 1; i + 1 < value.size(); ++i) {
        // The character after a backslash is taken without a check. A quote, backtick or dollar
        // sign that arrives here without one was not escaped for the quoted argument, and the test
        // fails.
        if (value[i] == u'\\')
            ++i;
        else
            EXPECT_FALSE(value[i] == u'"' || value[i] == u'`' || value[i] == u'$')
                << "unescaped in " << qPrintable(value);
        arg += value[i];
    }
    return arg;
}
}

TEST(RegistryStoreTest, ValuesKeepTypeOrderAndTextThroughTheFile)
{
    LurnoTempHome home;
    RegistryStore store(home.storePath());
    store.writeInteger(Key, QStringLiteral("FirstTime"), 0);
    // The full 32 bits go out as ffffffff and come back as -1 below, because reading gives a
    // signed number.
    store.writeInteger(Key, QStringLiteral("cutaway"), 0xFFFFFFFFu);
    // The text holds a quote, a backslash, a line break and a non-ASCII letter, each of which has
    // to survive the line-based file.
    store.writeString(Key, QStringLiteral("sound"), QStringLiteral("/a \"b\"\\c\nd ü"));
    store.writeInteger(Key, QStringLiteral("active"), 1);
    QString error;
    ASSERT_TRUE(store.save(&error)) << qPrintable(error);
    // Owner bits only: nobody else reads the store.
    EXPECT_EQ(QFileInfo(home.storePath()).permissions() & 0x7077, QFile::ReadOwner | QFile::WriteOwner);

    const QByteArray text = readAll(home.storePath());
    EXPECT_TRUE(
        text.startsWith("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Varkane\\Lurno]\n\"FirstTime\"=dword:00000000\n"
                        "\"cutaway\"=dword:ffffffff\n"))
        << text.constData();

    // A second store sees nothing but the file, so values still held in the first one cannot hide
    // a bad save.
    RegistryStore back(home.storePath());
    back.load();
    // Key and value names are looked up without regard to case, although the file keeps the
    // spelling they were written with.
    EXPECT_EQ(back.readInteger(QStringLiteral("software\\varkane\\LURNO"), QStringLiteral("CUTAWAY")), -1);
    EXPECT_EQ(back.readString(Key, QStringLiteral("sound")), QStringLiteral("/a \"b\"\\c\nd ü"));
    EXPECT_EQ(back.readInteger(Key, QStringLiteral("sound")), std::nullopt) << "a string read as a DWORD";
    EXPECT_EQ(back.readString(Key, QStringLiteral("active")), std::nullopt) << "a DWORD read as a string";
    EXPECT_EQ(back.readInteger(Key, QStringLiteral("missing")), std::nullopt);
    // Loading and writing again must give the same bytes, so repeated saves do not change the
    // file.
    EXPECT_EQ(back.serialize(), text);
}

TEST(RegistryStoreTest, HandEditedAndDamagedLinesAreReadAsFarAsTheyGo)
{
    LurnoTempHome home;
    home.writeStore("REGEDIT4\r\n"
                    "\"orphan\"=dword:00000001\r\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Other]\r\n\"foreign\"=dword:00000001\r\n"
                    "[HKEY_CURRENT_USER\\Software\\Varkane\\Lurno]\r\n"
                    "\"FirstTime\"=dword:1\r\n"
                    "\"maxholes\"=dword:000001f4\r\n"
                    "\"broken\"=\"no end\r\n"
                    "\"pw\"=dword:zzzzzzzz\r\n"
                    "\"solid\"=dword:123456789\r\n"
                    "garbage\r\n"
                    "  \"shape\" = dword:00000002\r\n"
                    "\"shape\"=dword:00000003\r\n");
    RegistryStore store(home.storePath());
    store.load();
    EXPECT_TRUE(store.keyExists(Key));
    EXPECT_FALSE(store.keyExists(QStringLiteral("Software\\Other")));
    EXPECT_EQ(store.readInteger(Key, QStringLiteral("FirstTime")), 1) << "a hand-written short dword";
    // Digits are hexadecimal: 1f4 is 256 + 240 + 4 = 500.
    EXPECT_EQ(store.readInteger(Key, QStringLiteral("maxholes")), 500);
    EXPECT_FALSE(store.valueExists(Key, QStringLiteral("broken")));
    EXPECT_FALSE(store.valueExists(Key, QStringLiteral("pw")));
    EXPECT_FALSE(store.valueExists(Key, QStringLiteral("solid"))) << "more than 32 bits";
    // The first shape line has spaces around its parts and sets 2; the later line for the same
    // name wins with 3.
    EXPECT_EQ(store.readInteger(Key, QStringLiteral("shape")), 3);
}

TEST(RegistryStoreTest, FailedSaveLeavesTheOldFileAndSaysWhy)
{
    LurnoTempHome home;
    home.writeStore("REGEDIT4\n");
    // The path runs through "afile", which the next line creates as a plain file, so no folder can
    // be made there when save runs.
    RegistryStore blocked(home.path() + QStringLiteral("/afile/registry.reg"));
    QFile(home.path() + QStringLiteral("/afile")).open(QIODevice::WriteOnly);  // a file where the folder should be
    blocked.writeInteger(Key, QStringLiteral("active"), 1);
    QString error;
    EXPECT_FALSE(blocked.save(&error));
    EXPECT_FALSE(error.isEmpty());

    RegistryStore store(home.storePath());
    store.writeInteger(Key, QStringLiteral("active"), 1);
    ASSERT_TRUE(store.save(&error));
    EXPECT_EQ(QDir(home.configHome() + QStringLiteral("/lurno")).entryList(QDir::Files),
              QStringList{QStringLiteral("registry.reg")})
        << "a temporary file was left behind";
}

TEST(RegistryStoreTest, SaveRemovesTheStaleTemporaryOfAKilledSave)
{
    LurnoTempHome home;
    home.writeStore("REGEDIT4\n");
    const QString folder = QFileInfo(home.storePath()).absolutePath() + QStringLiteral("/");
    // The name is the store's own file name, ".tmp-" and six characters. The kept names each miss
    // one condition: the first is too new, the second has five characters and the third belongs to
    // another file.
    const QString stale = QStringLiteral("registry.reg.tmp-Ab3xZ9");
    const QStringList kept = {QStringLiteral("registry.reg.tmp-Fresh1"), QStringLiteral("registry.reg.tmp-Ab3xZ"),
                              QStringLiteral("other.reg.tmp-Ab3xZ9")};
    for (const QString& name : kept + QStringList{stale}) {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("partial");
        // The data must reach the file before its time is set, or the write on closing would make
        // the file look new again.
        file.flush();
        if (name != kept[0])  // the fresh one is as new as a save of this very process
            file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    }
    RegistryStore store(home.storePath());
    store.writeInteger(Key, QStringLiteral("active"), 1);
    QString error;
    ASSERT_TRUE(store.save(&error)) << qPrintable(error);
    QStringList left = QDir(folder).entryList(QDir::Files);
    QStringList expected = kept + QStringList{QStringLiteral("registry.reg")};
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
}

TEST(RegistryStoreTest, DeleteValueAndRewriteKeepTheOrder)
{
    // This store is never saved or loaded, so its path does not matter.
    RegistryStore store(QStringLiteral("/nonexistent/never-written"));
    store.writeInteger(Key, QStringLiteral("a"), 1);
    store.writeString(Key, QStringLiteral("b"), QStringLiteral("x"));
    store.writeInteger(Key, QStringLiteral("c"), 3);
    store.writeInteger(Key, QStringLiteral("B"), 2);  // same value, another type: stays in place
    // Deleting "A" removes "a". The rewrite through "B" above keeps the first spelling "b" and its
    // place before "c".
    store.deleteValue(Key, QStringLiteral("A"));
    EXPECT_EQ(store.serialize(), QByteArray("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Varkane\\Lurno]\n"
                                            "\"b\"=dword:00000002\n\"c\"=dword:00000003\n"));
}

TEST(AutostartEntryTest, ExecLineNamesExactlyTheProgram)
{
    // The paths cover a space, the characters a quoted argument must escape, the percent sign and
    // a line break that could otherwise start a new line in the entry.
    const QStringList paths = {QStringLiteral("/usr/bin/lurno"), QStringLiteral("/home/a b/lurno"),
                               QStringLiteral("/opt/$HOME/`id`/\"q\"/back\\slash/100%/lurno"),
                               QStringLiteral("/tmp/new\nline;rm -rf ~")};
    for (const QString& p : paths)
        EXPECT_EQ(parseExec(AutostartEntry::execLine(p)), p) << qPrintable(AutostartEntry::execLine(p));
}

TEST(AutostartEntryTest, WriteCreatesAndRemoveDeletesTheEntry)
{
    LurnoTempHome home;
    AutostartEntry entry(AutostartEntry::userAutostartFolder());
    EXPECT_EQ(entry.filePath(), home.autostartFile());
    EXPECT_FALSE(entry.exists());
    QString error;
    ASSERT_TRUE(entry.write(QStringLiteral("/home/a b/lurno"), &error)) << qPrintable(error);
    EXPECT_EQ(readAll(home.autostartFile()), QByteArray("[Desktop Entry]\nType=Application\nName=Lurno\n"
                                                        "Exec=\"/home/a b/lurno\"\nX-GNOME-Autostart-enabled=true\n"));
    ASSERT_TRUE(entry.remove(&error));
    EXPECT_FALSE(entry.exists());
    // Removing twice succeeds, so a caller need not check first whether the entry exists.
    EXPECT_TRUE(entry.remove(&error)) << "removing a missing entry is no error";
}

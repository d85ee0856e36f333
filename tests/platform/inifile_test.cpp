/*
 * Checks reading, editing and saving of INI files that follow the rules of Windows profiles. An
 * IniFile takes in the file's contents, answers reads from them together with its own unsaved
 * changes, and touches the disk only in save(). Saving takes a lock file, merges the pending
 * changes into what the file holds by then and replaces it through a temporary file, so parallel
 * writers and failed writes lose nothing. Most tests therefore save with one object and read back
 * with a new one, or compare the raw bytes.
 */
#include "platform/IniFile.h"

#include "platform/FileLock.h"

#include "tests/support/QtPrinters.h"
#include "tests/support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

using platform::IniFile;

namespace {

// Returns an empty array both for an empty file and for one that cannot be opened.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// ASSERT_TRUE returns from the function it stands in, which therefore has to be void.
void writeBytes(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// Gives each test its own temporary home. file() writes to the same t.ini that path() names, so a
// second call replaces the first contents.
class IniTest : public ::testing::Test {
protected:
    QString file(const QByteArray& contents)
    {
        const QString path = home.path() + "/t.ini";
        writeBytes(path, contents);
        return path;
    }
    QString path() const { return home.path() + "/t.ini"; }
    testsupport::TempHome home;
};

// The escaped form of the section name "a]b[": the brackets would end or confuse a header, so the
// characters 0xFF and 0xFE take their place.
const QString kSiteSection = QString("a") + QChar(0xFF) + "b" + QChar(0xFE);

// One row of the reading table. The contents are raw bytes, so text that is not valid UTF-8 and
// NUL bytes can be given.
struct ReadCase {
    const char* what;
    QByteArray contents;
    QString section;
    QString key;
    std::optional<QString> expected;  // nullopt: the key is missing
};

// GoogleTest finds this by its name and parameter type, and prints the row's description instead
// of its raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.what;
}

// A class of its own, so that the plain IniTest tests need no parameter.
class IniReadTable : public IniTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(IniReadTable, ReadsAsWindowsProfilesDo)
{
    const ReadCase& c = GetParam();
    IniFile ini(file(c.contents));
    EXPECT_EQ(ini.valueExists(c.section, c.key), c.expected.has_value());
    // The default differs from every expected value, which separates a missing key from an empty
    // one.
    const QString def = "<default>";
    EXPECT_EQ(ini.readString(c.section, c.key, def), c.expected.value_or(def));
}

// Some literals are split because a hex escape takes every hex digit after it: "\xFFb" would be
// read as one number. The NUL row passes a length, since a plain C string would end at the NUL.
// Bytes that are not valid UTF-8 are read as Windows-1252, so E9 becomes an accented e and 80 the
// euro sign, while C3 A9 is read as UTF-8 and gives the same accented e.
INSTANTIATE_TEST_SUITE_P(
    Files, IniReadTable,
    ::testing::Values(
        ReadCase{"section and key case-insensitive", "[_Main_]\r\nEmail=me@x\r\n", "_MAIN_", "eMAIL", QString("me@x")},
        ReadCase{"only A-Z folded", "[\xC3\x84]\r\nk=v\r\n", QString::fromUtf8("\xC3\xA4"), "k", std::nullopt},
        ReadCase{"first key wins", "[s]\r\nk=1\r\nk=2\r\n", "s", "k", QString("1")},
        ReadCase{"first of repeated sections wins", "[s]\r\nk=1\r\n[t]\r\n[S]\r\nk=2\r\n", "s", "k", QString("1")},
        ReadCase{"repeated section adds keys", "[s]\r\nk=1\r\n[t]\r\n[S]\r\nj=2\r\n", "s", "j", QString("2")},
        ReadCase{"names and values trimmed", "  [ s ]  \r\n\t k  =  v  v \t\r\n", "s", "k", QString("v  v")},
        ReadCase{"empty value differs from missing", "[s]\r\nk=\r\n", "s", "k", QString("")},
        ReadCase{"missing key", "[s]\r\nk=\r\n", "s", "other", std::nullopt},
        ReadCase{"key in another section", "[s]\r\nk=1\r\n", "t", "k", std::nullopt},
        ReadCase{"double quotes removed", "[s]\r\nk=\"quoted text\"\r\n", "s", "k", QString("quoted text")},
        ReadCase{"single quotes removed", "[s]\r\nk='x'\r\n", "s", "k", QString("x")},
        ReadCase{"unmatched quotes kept", "[s]\r\nk=\"x'\r\n", "s", "k", QString("\"x'")},
        ReadCase{"font text keeps its quotes", "[s]\r\nFont=\"Arial\", 10, [], [clNavy]\r\n", "s", "Font",
                 QString("\"Arial\", 10, [], [clNavy]")},
        ReadCase{"value keeps further equals signs", "[s]\r\nk=a=b\r\n", "s", "k", QString("a=b")},
        ReadCase{"escaped site section",
                 "[a\xFF"
                 "b\xFE]\r\nIP=host\r\n",
                 kSiteSection, "IP", QString("host")},
        ReadCase{"Windows-1252 line", "[s]\r\nk=caf\xE9 \x80 5\r\n", "s", "k",
                 QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC 5")},
        ReadCase{"UTF-8 line", "[s]\r\nk=caf\xC3\xA9\r\n", "s", "k", QString::fromUtf8("caf\xC3\xA9")},
        ReadCase{"LF line ends", "[s]\nk=v\nj=w\n", "s", "j", QString("w")},
        ReadCase{"last line without line end", "[s]\r\nk=v", "s", "k", QString("v")},
        ReadCase{"comment line ignored", "[s]\r\n;k=v\r\n", "s", ";k", std::nullopt},
        ReadCase{"line without equals ignored", "[s]\r\nk\r\n", "s", "k", std::nullopt},
        ReadCase{"keys before any section ignored", "k=v\r\n[s]\r\n", "s", "k", std::nullopt},
        ReadCase{"text after the header", "[s] old\r\nk=v\r\n", "s", "k", QString("v")},
        ReadCase{"byte order mark", "\xEF\xBB\xBF[s]\r\nk=v\r\n", "s", "k", QString("v")},
        ReadCase{"byte order marks and blanks before a key", "[s]\r\n \xEF\xBB\xBF \xEF\xBB\xBFk=v\r\n", "s", "k",
                 QString("v")},
        ReadCase{"truncated header", "[s]\r\nk=v\r\n[t", "s", "k", QString("v")},
        ReadCase{"NUL bytes inside", QByteArray("[s]\r\nk=a\0b\r\nj=c\r\n", 16), "s", "j", QString("c")}),
    [](const ::testing::TestParamInfo<ReadCase>& info) {
        std::string name = info.param.what;
        // Test names may hold only letters, digits and underscores, and must still differ after
        // the replacement. The cast is needed because isalnum is undefined for negative char
        // values.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// A missing file is no error: it reads as empty, and each read gives the caller's default.
TEST_F(IniTest, MissingFileIsEmpty)
{
    IniFile ini(home.path() + "/none.ini");
    EXPECT_TRUE(ini.readSections().isEmpty());
    EXPECT_EQ(ini.readInteger("s", "k", 7), 7);
    EXPECT_FALSE(ini.sectionExists("s"));
}

TEST_F(IniTest, NumbersAndBooleans)
{
    // Text that is not wholly a number gives the default, here 99: "12abc" is not cut down to 12.
    // 2147483648 is one above the largest int and is refused rather than wrapped, but $FFFFFFFF is
    // taken as a bit pattern and gives -1.
    IniFile ini(file("[n]\r\n"
                     "plain=42\r\nspaced= -7 \r\nplus=+5\r\nword=abc\r\ntail=12abc\r\nover=2147483648\r\n"
                     "min=-2147483648\r\nhex=$FF\r\nchex=0x10\r\nallbits=$FFFFFFFF\r\nempty=\r\nquoted=\"3\"\r\n"
                     "big=5000000000\r\ntwo=2\r\nyes=yes\r\nzero=0\r\n"));
    struct {
        const char* key;
        int expected;
    } ints[] = {
        {"plain", 42}, {"spaced", -7}, {"plus", 5},     {"word", 99},  {"tail", 99},  {"over", 99}, {"min", INT32_MIN},
        {"hex", 255},  {"chex", 16},   {"allbits", -1}, {"empty", 99}, {"quoted", 3}, {"big", 99},  {"missing", 99},
    };
    for (const auto& c : ints)
        EXPECT_EQ(ini.readInteger("n", c.key, 99), c.expected) << c.key;
    // The value that was too large for readInteger fits into 64 bits.
    EXPECT_EQ(ini.readInt64("n", "big", 0), 5000000000LL);
    EXPECT_EQ(ini.readInt64("n", "word", -3), -3);
    // Any number other than zero counts as true. "yes" is not a number, so the result follows the
    // default.
    EXPECT_TRUE(ini.readBool("n", "two", false));
    EXPECT_TRUE(ini.readBool("n", "yes", true));
    EXPECT_FALSE(ini.readBool("n", "yes", false));
    EXPECT_FALSE(ini.readBool("n", "zero", true));
    EXPECT_TRUE(ini.readBool("n", "missing", true));
}

TEST_F(IniTest, SectionsAndKeysInFileOrder)
{
    // [B] and [b] are one section under the spelling seen first. Its keys are x from the first
    // part and y from the second; X repeats x and is left out.
    IniFile ini(file("[B]\r\nx=1\r\n[empty]\r\n[a]\r\nk2=1\r\nK1=2\r\n[b]\r\ny=2\r\nX=3\r\n"));
    EXPECT_EQ(ini.readSections(), QStringList({"B", "empty", "a"}));
    EXPECT_EQ(ini.readSectionKeys("b"), QStringList({"x", "y"}));
    EXPECT_EQ(ini.readSectionKeys("A"), QStringList({"k2", "K1"}));
    EXPECT_TRUE(ini.sectionExists("a"));
    EXPECT_FALSE(ini.sectionExists("empty"));  // a section counts once it holds a key
    EXPECT_FALSE(ini.sectionExists("none"));
}

TEST_F(IniTest, ListsStopAtTheFirstEmptyOrMissingValue)
{
    // List items are keys s0, s1 and so on, read in order. In _Skip_ the empty s1 ends the list;
    // in _favorite_ s2 is missing, so s3 is not reached.
    IniFile ini(file("[_Skip_]\r\ns0=*.txt\r\ns1=\r\ns2=*fred*\r\n[_favorite_]\r\ns0=a\r\ns1=b\r\ns3=d\r\n"));
    EXPECT_EQ(ini.readList("_Skip_"), QStringList({"*.txt"}));
    EXPECT_EQ(ini.readList("_favorite_"), QStringList({"a", "b"}));
    // The second argument caps the number of items.
    EXPECT_EQ(ini.readList("_favorite_", 1), QStringList({"a"}));
    // Writing a list replaces the old one as a whole: s1 and s3 must be gone, or old items could
    // show up again behind a longer list.
    ini.writeList("_favorite_", {"x"});
    ini.save();
    EXPECT_EQ(IniFile(path()).readSectionKeys("_favorite_"), QStringList({"s0"}));
    EXPECT_EQ(IniFile(path()).readList("_favorite_"), QStringList({"x"}));
}

TEST_F(IniTest, BinaryFilesReadWithoutCrashing)
{
    // The fixed seed makes a failing round repeatable.
    QRandomGenerator rng(1234);
    for (int round = 0; round < 200; ++round) {
        QByteArray junk(int(rng.bounded(1, 600)), '\0');
        for (char& c : junk)
            c = char(rng.bounded(256));
        // Odd rounds start with a known section, whose key must survive whatever follows. Since
        // the first key wins, random bytes behind it cannot change its value.
        if (round % 2)
            junk.prepend("[s]\r\nk=v\r\n");
        IniFile ini(file(junk));
        ini.readSections();
        if (round % 2) {
            EXPECT_EQ(ini.readString("s", "k", ""), "v");
        }
        // Even a file full of random bytes must accept a new key and give it back after saving.
        ini.writeString("s", "new", "1");
        ini.save();
        EXPECT_EQ(IniFile(path()).readString("s", "new", ""), "1");
    }
}

TEST_F(IniTest, NothingReachesTheDiskBeforeSave)
{
    // The object sees its own pending change at once, while the file does not even exist before
    // save().
    IniFile ini(path());
    ini.writeString("s", "k", "v");
    EXPECT_EQ(ini.readString("s", "k", ""), "v");
    EXPECT_FALSE(QFile::exists(path()));
    ini.save();
    EXPECT_EQ(IniFile(path()).readString("s", "k", ""), "v");
}

TEST_F(IniTest, WritesWindowsLayoutWithEscapedSectionBytes)
{
    IniFile ini(path());
    ini.writeString("_Main_", "Email", "me@x");
    ini.writeBool("_Main_", "Skip", true);
    ini.writeBool("_Main_", "Cache", false);
    ini.writeString(platform::escapeSectionName("a]b["), "IP", QString::fromUtf8("h\xC3\xA9"));
    // Left goes into the section that already exists, although another section was started in
    // between.
    ini.writeInteger("_Main_", "Left", -12);
    ini.writeInt64("_Stats_", "Bytes", 5000000000LL);
    ini.save();
    // Sections are parted by an empty line, with none after the last. Escaped brackets are written
    // as the single bytes FF and FE, while the value of IP is written as UTF-8.
    EXPECT_EQ(readBytes(path()), QByteArray("[_Main_]\r\nEmail=me@x\r\nSkip=1\r\nCache=0\r\nLeft=-12\r\n\r\n"
                                            "[a\xFF"
                                            "b\xFE]\r\nIP=h\xC3\xA9\r\n\r\n[_Stats_]\r\nBytes=5000000000\r\n"));
    // The file is readable and writable for its owner alone. Qt reports the owner's rights a
    // second time as those of the current user.
    EXPECT_EQ(QFileInfo(path()).permissions(),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(IniFile(path()).readSections().at(1), kSiteSection);
    EXPECT_EQ(platform::unescapeSectionName(kSiteSection), "a]b[");
}

TEST_F(IniTest, RewriteKeepsUntouchedLinesByteForByte)
{
    // Holds what a rewrite could easily damage: comments, blanks around an equals sign and a byte
    // that is not valid UTF-8.
    const QByteArray original = "; kept comment\r\n[a\xFF"
                                "b\xFE]\r\nIP=old\r\nNotes=caf\xE9\r\n\r\n"
                                "[_Main_]\r\nKeep = spaced\r\n; trailing comment\r\n";
    file(original);
    IniFile ini(path());
    ini.writeString(kSiteSection, "IP", "new");
    ini.writeString("_Main_", "Added", "1");
    ini.save();
    // Only the IP line changes. The new key goes right after the last key of its section, ahead of
    // the trailing comment.
    EXPECT_EQ(readBytes(path()), QByteArray("; kept comment\r\n[a\xFF"
                                            "b\xFE]\r\nIP=new\r\nNotes=caf\xE9\r\n\r\n"
                                            "[_Main_]\r\nKeep = spaced\r\nAdded=1\r\n; trailing comment\r\n"));

    // Reading and saving with no real change gives the same bytes again.
    IniFile again(path());
    again.writeString(kSiteSection, "IP", "new");
    const QByteArray before = readBytes(path());
    again.save();
    EXPECT_EQ(readBytes(path()), before);
}

// Line ends are the exception to keeping lines untouched: the whole file becomes CRLF, including
// lines that were not edited.
TEST_F(IniTest, LfFileIsRewrittenWithCrLf)
{
    file("[s]\nk=v\n");
    IniFile ini(path());
    ini.writeString("s", "j", "w");
    ini.save();
    EXPECT_EQ(readBytes(path()), QByteArray("[s]\r\nk=v\r\nj=w\r\n"));
}

TEST_F(IniTest, DeleteKeyAndEraseSection)
{
    // The key k stands three times, in two sections that differ only in case. Removing just the
    // first would bring back 3 or 4.
    file("[s]\r\nk=1\r\nj=2\r\nk=3\r\n[t]\r\nx=1\r\n[S]\r\nk=4\r\n");
    IniFile ini(path());
    ini.deleteKey("S", "K");
    EXPECT_FALSE(ini.valueExists("s", "k"));  // every copy goes, no older value shows through
    EXPECT_EQ(ini.readString("s", "j", ""), "2");
    ini.eraseSection("t");
    ini.save();
    // Deleting keys leaves the header behind, even when its section is now empty.
    EXPECT_EQ(readBytes(path()), QByteArray("[s]\r\nj=2\r\n[S]\r\n"));
    IniFile erased(path());
    // Erasing takes both [s] and [S] with their headers, so nothing remains of the file's
    // contents.
    erased.eraseSection("s");
    erased.save();
    EXPECT_EQ(readBytes(path()), QByteArray());
}

TEST_F(IniTest, WrittenStringsReadBackUnchanged)
{
    // Reading trims blanks and removes one pair of matching quotes, so values that begin or end
    // with these need protection when written.
    const QString values[] = {
        "",
        "plain",
        "\"quoted\"",
        "'single'",
        " leading",
        "trailing\t",
        "\"",
        "\"Arial\", 10, [Bold], [clNavy]",
        QString::fromUtf8("\xC3\xBF\xC3\xBE caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"),
        "a=b;c",
    };
    IniFile ini(path());
    for (int i = 0; i < int(std::size(values)); ++i)
        ini.writeString("s", QString("k%1").arg(i), values[i]);
    ini.save();
    IniFile back(path());
    for (int i = 0; i < int(std::size(values)); ++i)
        EXPECT_EQ(back.readString("s", QString("k%1").arg(i), "<missing>"), values[i]) << i;
    // Entry 7 begins with a quote but ends with a bracket, so reading would strip nothing and it
    // is written as it is.
    EXPECT_TRUE(readBytes(path()).contains("k7=\"Arial\", 10, [Bold], [clNavy]\r\n"));
}

// What a file holds, copied key by key through the writer, reads back the same.
TEST_F(IniTest, KeysAsReadWriteBackUnderTheirNames)
{
    // Byte order marks before a key are not part of its name, and the quotes around "w " keep its
    // trailing blank. With either one carried over wrongly, the copy would hold other names or
    // values.
    IniFile read(file("[s]\r\n\xEF\xBB\xBF\xEF\xBB\xBFk=v\r\n \xEF\xBB\xBF j = \"w \" \r\n[t]\r\nx='y'\r\n"));
    // The copy needs its own path, since file() has just written t.ini.
    IniFile copy(home.path() + "/copy.ini");
    for (const QString& section : read.readSections())
        for (const QString& key : read.readSectionKeys(section))
            copy.writeString(section, key, read.readString(section, key, QString()));
    copy.save();
    IniFile back(home.path() + "/copy.ini");
    EXPECT_EQ(back.readSectionKeys("s"), QStringList({"k", "j"}));
    EXPECT_EQ(back.readString("s", "k", "<missing>"), "v");
    EXPECT_EQ(back.readString("s", "j", "<missing>"), "w ");
    EXPECT_EQ(back.readString("t", "x", "<missing>"), "y");
}

TEST_F(IniTest, LineBreaksInAValueCannotAddLines)
{
    IniFile ini(path());
    ini.writeString("s", "k", "one\r\n[evil]\r\nx=1");
    ini.save();
    IniFile back(path());
    EXPECT_EQ(back.readSections(), QStringList({"s"}));
    // Each CR and each LF turns into one blank, which gives two blanks per line break. Written as
    // they were, they would have created a section named evil.
    EXPECT_EQ(back.readString("s", "k", ""), "one  [evil]  x=1");
}

TEST_F(IniTest, TwoWritersKeepEachOthersKeys)
{
    file("[s]\r\nshared=0\r\n");
    IniFile first(path());
    // Both objects load the file before either one saves, so the second knows nothing of the first
    // one's changes.
    IniFile second(path());
    first.writeString("s", "a", "1");
    first.writeString("s", "shared", "first");
    second.writeString("t", "b", "2");
    // Deleting a key that is not there must not disturb the save.
    second.deleteKey("s", "nothing");
    first.save();
    // Only the second object's own changes are merged into the file as it is now. Writing back its
    // whole view would drop a and set shared to 0 again.
    second.save();
    IniFile back(path());
    EXPECT_EQ(back.readString("s", "a", ""), "1");
    EXPECT_EQ(back.readString("s", "shared", ""), "first");
    EXPECT_EQ(back.readString("t", "b", ""), "2");
    // The lock file is removed again after a save.
    EXPECT_FALSE(QFile::exists(path() + ".lock"));
}

TEST_F(IniTest, ConcurrentSavesLoseNoKey)
{
    // Without the lock, a save between another writer's read and rename would drop its key.
    constexpr int kRounds = 40;
    // Key names such as a0 and b0 do not clash between the two threads, so 2 * 40 = 80 keys must
    // remain at the end. A new object in each round loads and saves the file again.
    auto writer = [this](const QString& name) {
        for (int i = 0; i < kRounds; ++i) {
            IniFile ini(path());
            ini.writeInteger("s", QString("%1%2").arg(name).arg(i), i);
            ini.save();
        }
    };
    std::unique_ptr<QThread> a(QThread::create(writer, QString("a")));
    std::unique_ptr<QThread> b(QThread::create(writer, QString("b")));
    a->start();
    b->start();
    a->wait();
    b->wait();
    EXPECT_EQ(IniFile(path()).readSectionKeys("s").size(), 2 * kRounds);
}

TEST_F(IniTest, SaveFollowsSymbolicLink)
{
    // Renaming a temporary file over the link would replace the link itself, so the save has to
    // work on the file it points to.
    const QString real = home.path() + "/real.ini";
    writeBytes(real, "[s]\r\nk=1\r\n");
    ASSERT_TRUE(QFile::link(real, path()));
    IniFile ini(path());
    ini.writeString("s", "k", "2");
    ini.save();
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_EQ(IniFile(real).readString("s", "k", ""), "2");
}

TEST_F(IniTest, FailedWriteLeavesFileIntactAndThrows)
{
    const QByteArray original = "[s]\r\nk=original\r\n";
    file(original);
    IniFile ini(path());
    // 4000 characters go far beyond the limit of 256 bytes set below, while the original file
    // stays under it.
    ini.writeString("s", "big", QString(4000, 'x'));

    // Capping the file size makes the write itself fail, as a full disk would, also for root.
    std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit returns an error instead of ending the process.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit capped = old;
    // Only the soft limit is lowered, because an ordinary process could not raise the hard limit
    // again.
    capped.rlim_cur = 256;
    setrlimit(RLIMIT_FSIZE, &capped);
    std::string message;
    try {
        ini.save();
    } catch (const platform::IniWriteError& e) {
        message = e.what();
    }
    // The limit holds for every file the process writes, so it is lifted before any check can
    // fail.
    setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_EQ(message, ("Unable to write to " + path()).toStdString());
    EXPECT_EQ(readBytes(path()), original);
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList({"t.ini"}));  // no temp, no lock

    ini.save();  // the changes are still pending and go through once the disk has room
    EXPECT_EQ(IniFile(path()).readString("s", "big", "").size(), 4000);
}

TEST_F(IniTest, EmptyLockFileLeftByAKillDoesNotBlockTheSave)
{
    file("[s]\r\nk=1\r\n");
    // The file's mere presence must not count as a lock; what counts is whether a process holds
    // it.
    writeBytes(path() + ".lock", QByteArray());
    IniFile ini(path());
    ini.writeString("s", "k", "2");
    EXPECT_NO_THROW(ini.save());
    EXPECT_EQ(IniFile(path()).readString("s", "k", ""), "2");
}

TEST_F(IniTest, LockOfAKilledHolderIsFreeAtOnce)
{
    file("[s]\r\nk=1\r\n");
    // Created before the fork but locked only in the child, so the parent's copy holds nothing.
    platform::FileLock held(path() + ".lock");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    // The child reports through the pipe whether it got the lock, then sleeps until it is killed.
    // It must not return, or it would go on running the tests a second time.
    if (holder == 0) {
        const char locked = held.tryLock(0) ? 'y' : 'n';
        (void)!::write(ready[1], &locked, 1);
        for (;;)
            ::pause();
    }
    char locked = 0;
    // Blocks until the child has tried the lock, so no timed wait is needed.
    ASSERT_EQ(::read(ready[0], &locked, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(locked, 'y');
    platform::FileLock other(path() + ".lock");
    EXPECT_FALSE(other.tryLock(50));  // held by the other process

    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ASSERT_TRUE(QFile::exists(path() + ".lock"));  // the killed holder never removed it
    IniFile ini(path());
    ini.writeString("s", "k", "2");
    // The leftover file is taken over at once, and this save removes it when done.
    EXPECT_NO_THROW(ini.save());
    EXPECT_EQ(IniFile(path()).readString("s", "k", ""), "2");
    EXPECT_FALSE(QFile::exists(path() + ".lock"));
}

TEST_F(IniTest, SaveRemovesOnlyTheStaleTemporariesOfItsFile)
{
    file("[s]\r\nk=1\r\n");
    // Names as a killed save leaves them, and others that are not ours to remove.
    const QStringList stale = {"t.ini.tmp-AbC123", "t.ini.tmp-zz9ZZ0"};
    // Stale names are the file's own name, ".tmp-" and six letters or digits. AbC12 has five,
    // AbC1234 seven, AbC.23 holds a dot, and the u.ini and xt.ini names belong to other files.
    // Fresh1 fits the pattern but is too new.
    const QStringList kept = {"t.ini.tmp-Fresh1", "t.ini.tmp-AbC12",  "t.ini.tmp-AbC1234",
                              "t.ini.tmp-AbC.23", "u.ini.tmp-AbC123", "xt.ini.tmp-AbC123"};
    // Setting the times back an hour makes a file look abandoned; a recent one might belong to a
    // save still running elsewhere.
    const time_t hourAgo = time(nullptr) - 3600;
    const utimbuf old{hourAgo, hourAgo};
    for (const QString& name : stale + kept) {
        writeBytes(home.path() + "/" + name, "partial");
        if (name != "t.ini.tmp-Fresh1") {  // the fresh one is as new as a save of this very process
            ASSERT_EQ(::utime(QFile::encodeName(home.path() + "/" + name).constData(), &old), 0);
        }
    }
    IniFile ini(path());
    ini.writeString("s", "k", "2");
    ini.save();
    QStringList expected = kept + QStringList{"t.ini"};
    // Both lists are sorted the same way, so the order in which the folder is listed plays no
    // part.
    expected.sort();
    QStringList left = QDir(home.path()).entryList(QDir::Files);
    left.sort();
    EXPECT_EQ(left, expected);
    EXPECT_EQ(IniFile(path()).readString("s", "k", ""), "2");
}

TEST_F(IniTest, WriteIntoMissingFolderThrows)
{
    // Saving does not create missing folders; the failure comes out as an exception and not as
    // silently lost changes.
    IniFile ini(home.path() + "/no/such/folder/t.ini");
    ini.writeString("s", "k", "v");
    EXPECT_THROW(ini.save(), platform::IniWriteError);
}

}

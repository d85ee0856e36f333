/*
 * Checks the per-site counters of logins and transferred files, from a single event up to the
 * writer that delays its output. UpdateStats brings the file up to date for one event, Counts
 * collects events and applies them to an IniFile in one go, and StatsBook holds counts back until
 * they are due or write() is called. Whichever way an event takes, the figures in the file must
 * come out the same, so the tests read them back with read() and readTotals(). Times are passed in
 * as fixed values, which makes the stored login and "Since" texts exact.
 */
#include "core/queue/SiteStats.h"
#include "core/queue/StatsBook.h"

#include "platform/IniFile.h"
#include "tests/support/TempHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Some checks need the raw bytes: line endings and the escape bytes in section names cannot be
// seen through the parsed view of IniFile.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Every section's keys and values (their order in the file aside).
QMap<QString, QMap<QString, QString>> iniContent(const QString& path)
{
    // QMap keeps its keys sorted, so two files with the same entries in another order compare
    // equal. A section without keys leaves no trace in the result, because an entry is made only
    // when a key is found.
    const platform::IniFile ini(path);
    QMap<QString, QMap<QString, QString>> out;
    for (const QString& section : ini.readSections())
        for (const QString& key : ini.readSectionKeys(section))
            out[section][key] = ini.readString(section, key, QString());
    return out;
}

// The month, day, hour, minute and second are all different numbers, so a swapped part would show
// up in the formatted text.
const QDateTime kFirst(QDate(2026, 3, 4), QTime(5, 6, 7));
const QDateTime kLater(QDate(2026, 3, 5), QTime(8, 9, 10));

}

TEST(SiteStats, CountsLoginsSentAndReceivedFiles)
{
    testsupport::TempHome home;
    const QString path = home.path() + "/Stats.dat";
    SiteStats::UpdateStats(path, "alpha", SiteStats::Login, 0, kFirst);
    SiteStats::UpdateStats(path, "alpha", SiteStats::Login, 0, kLater);
    // 5000000000 does not fit 32 bits, so a narrower counter anywhere on the way would spoil the
    // sum of 5000000010 below.
    SiteStats::UpdateStats(path, "alpha", SiteStats::FileSent, 5000000000LL, kFirst);
    SiteStats::UpdateStats(path, "alpha", SiteStats::FileSent, 10, kLater);
    SiteStats::UpdateStats(path, "beta", SiteStats::FileReceived, 7, kLater);

    const auto a = SiteStats::read(path, "alpha");
    EXPECT_EQ(a.logins, 2);
    // The second login replaces the time of the first; only the count adds up.
    EXPECT_EQ(a.lastLogin, "2026-03-05 08:09:10");
    EXPECT_EQ(a.sentFiles, 2);
    EXPECT_EQ(a.sentBytes, 5000000010LL);
    EXPECT_EQ(a.receivedFiles, 0);
    const auto b = SiteStats::read(path, "beta");
    EXPECT_EQ(b.receivedFiles, 1);
    EXPECT_EQ(b.receivedBytes, 7);
    // "Since" is set when the first bytes are counted; a received file never touches "Total".
    const auto t = SiteStats::readTotals(path);
    // Sent bytes only: the 7 bytes received from beta are not in it.
    EXPECT_EQ(t.bytes, 5000000010LL);
    EXPECT_EQ(t.since, "2026-03-04 05:06:07");

    // Large figures are written whole, never in exponent form.
    const QByteArray text = fileBytes(path);
    EXPECT_TRUE(text.contains("Total Sent Bytes=5000000010\r\n")) << text.constData();
    // Searches the whole file, names included, so the sites in this test must not contain a
    // capital E.
    EXPECT_FALSE(text.contains('E'));
}

TEST(SiteStats, EmptyNameWritesNothingAndBracketsAreEscaped)
{
    testsupport::TempHome home;
    const QString path = home.path() + "/Stats.dat";
    SiteStats::UpdateStats(path, "", SiteStats::FileSent, 10, kFirst);
    // Not even an empty file may be created for an event without a site name.
    EXPECT_FALSE(QFile::exists(path));
    SiteStats::UpdateStats(path, "a[1]", SiteStats::FileReceived, 3, kFirst);
    // "[" is stored as byte FE and "]" as FF, since plain brackets would clash with those around
    // the section name. The literal is split because "\xFE1" would be read as one longer hex
    // escape.
    EXPECT_TRUE(fileBytes(path).contains(QByteArray("[a\xFE"
                                                    "1\xFF]")));
    // Callers pass the name unescaped; read() finds the escaped section by itself.
    EXPECT_EQ(SiteStats::read(path, "a[1]").receivedBytes, 3);
}

// The overall figures need a section of their own, so a site that happens to be called "Total"
// must be stored under another name.
TEST(SiteStats, ASiteNamedTotalDoesNotCountIntoTheTotals)
{
    testsupport::TempHome home;
    const QString path = home.path() + "/Stats.dat";
    SiteStats::UpdateStats(path, "Total", SiteStats::FileReceived, 99, kFirst);
    // A near miss in lower case with a tilde: it must not share a section with the renamed "Total"
    // either, which the separate 99 and 5 below confirm.
    SiteStats::UpdateStats(path, "total~", SiteStats::FileReceived, 5, kFirst);
    SiteStats::UpdateStats(path, "other", SiteStats::FileSent, 1, kFirst);
    EXPECT_EQ(SiteStats::readTotals(path).bytes, 1);
    EXPECT_EQ(SiteStats::read(path, "Total").receivedBytes, 99);
    EXPECT_EQ(SiteStats::read(path, "total~").receivedBytes, 5);
    // Compared without regard to case, because a name that differed only in case would not be far
    // enough from the section of the totals.
    EXPECT_NE(SiteStats::sectionName("Total").compare("Total", Qt::CaseInsensitive), 0);
    // A name that merely begins with "Total" is left alone.
    EXPECT_EQ(SiteStats::sectionName("Totally"), "Totally");
}

TEST(SiteStats, ReadsFloatTextsOfOlderFiles)
{
    // Blanks, a decimal point and an exponent are accepted and a minus sign is kept. Text that is
    // no number, or a number beyond qint64 such as 1e300, counts as 0.
    const struct {
        const char* text;
        qint64 value;
    } cases[] = {
        {"1234", 1234}, {" 1234 ", 1234}, {"1234.0", 1234}, {"1.5E10", 15000000000LL},
        {"", 0},        {"junk", 0},      {"-5", -5},       {"1e300", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SiteStats::parseCount(QString::fromLatin1(c.text)), c.value) << c.text;

    testsupport::TempHome home;
    const QString path = home.path() + "/Stats.dat";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[site]\r\nTotal Sent Bytes=1.2E15\r\nTotal Sent Files=3\r\n");
    // QFile buffers its writes, so the file must be closed before UpdateStats opens it by path.
    f.close();
    SiteStats::UpdateStats(path, "site", SiteStats::FileSent, 1, kFirst);
    // 1.2E15 lies well below 2^53, so even as a double it is exact and the one added byte is not
    // lost.
    EXPECT_EQ(SiteStats::read(path, "site").sentBytes, 1200000000000001LL);
    EXPECT_EQ(SiteStats::read(path, "site").sentFiles, 4);
}

// Counted together and written once, events leave the file exactly as written one by one,
// "Since" included (it is set by the sent file that finds the total at 0, 0-byte files too).
TEST(SiteStats, EventsCountedTogetherWriteTheSameFileAsOneByOne)
{
    const QDateTime t3(QDate(2026, 3, 6), QTime(1, 2, 3));
    struct Event {
        const char* site;
        int kind;
        qint64 bytes;
        QDateTime when;
    };
    // In the first run the 0-byte file sets "Since" to kFirst, the 5-byte file still finds a total
    // of 0 and moves it to kLater, and the third finds 5 and leaves it. The last run mixes in
    // repeated logins, a name with brackets, an empty name and a site called "Total".
    const std::vector<std::vector<Event>> runs = {
        {{"a", SiteStats::FileSent, 0, kFirst}, {"a", SiteStats::FileSent, 5, kLater}, {"b", SiteStats::FileSent, 3, t3}},
        {{"a", SiteStats::FileSent, 0, kFirst}, {"b", SiteStats::FileSent, 0, kLater}},
        {{"a", SiteStats::Login, 0, kFirst},
         {"a", SiteStats::Login, 0, kLater},
         {"a[1]", SiteStats::FileReceived, 9, t3},
         {"", SiteStats::FileSent, 4, t3},
         {"Total", SiteStats::FileSent, 2, kLater}},
    };
    for (bool startEmpty : {true, false}) {
        for (const auto& events : runs) {
            testsupport::TempHome home;
            const QString single = home.path() + "/one.dat", together = home.path() + "/all.dat";
            // With 100 bytes already counted the total is never 0, so here "Since" has to stay as
            // the file has it.
            if (!startEmpty)
                for (const QString& path : {single, together})
                    SiteStats::UpdateStats(path, "old", SiteStats::FileSent, 100, kFirst);
            SiteStats::Counts counts;
            for (const Event& e : events) {
                SiteStats::UpdateStats(single, e.site, e.kind, e.bytes, e.when);
                counts.add(e.site, e.kind, e.bytes, e.when);
            }
            platform::IniFile ini(together);
            // Changes only the IniFile object; without the save() after it the file would stay as
            // it was.
            counts.applyTo(ini);
            ini.save();
            EXPECT_EQ(iniContent(together), iniContent(single)) << fileBytes(single).toStdString();
            // Two empty maps are equal as well, so this makes sure that the comparison above had
            // something to compare.
            EXPECT_FALSE(iniContent(single).isEmpty());
        }
    }
}

TEST(StatsBook, CountsWaitForTheIntervalOrAWriteAndAreNeverLost)
{
    testsupport::TempHome home;
    const QString path = home.path() + "/Stats.dat";
    {
        // The lambda refers to the local path, which must therefore outlive the book, whose
        // destructor may still write.
        StatsBook book([&] { return path; });
        // An hour is far longer than the test runs, so the interval cannot run out and cause a
        // write between two checks.
        book.setWriteInterval(3600 * 1000);
        book.count("s", SiteStats::FileSent, 10, kFirst);  // nothing written yet: written now
        EXPECT_EQ(SiteStats::read(path, "s").sentFiles, 1);
        book.count("s", SiteStats::FileSent, 20, kFirst);
        book.count("t", SiteStats::FileReceived, 30, kFirst);
        EXPECT_TRUE(book.hasPending());
        EXPECT_EQ(SiteStats::read(path, "s").sentFiles, 1);
        EXPECT_TRUE(book.write());
        EXPECT_EQ(SiteStats::read(path, "s").sentBytes, 30);
        EXPECT_EQ(SiteStats::read(path, "t").receivedBytes, 30);

        // A file that cannot be written keeps the counts for the next write.
        book.count("s", SiteStats::FileSent, 1, kFirst);
        ASSERT_TRUE(QFile::remove(path));
        // A directory in place of the file makes the write fail without relying on file
        // permissions, which would not stop a privileged user.
        ASSERT_TRUE(QDir().mkdir(path));
        EXPECT_FALSE(book.write());
        EXPECT_TRUE(book.hasPending());
        ASSERT_TRUE(QDir().rmdir(path));
        book.count("s", SiteStats::FileSent, 2, kFirst);
    }  // the end of the book writes what it still holds
    // The old file was removed, so its earlier counts are gone. What remains is the file of 1 byte
    // kept after the failed write and the one of 2 bytes added later.
    EXPECT_EQ(SiteStats::read(path, "s").sentFiles, 2);
    EXPECT_EQ(SiteStats::read(path, "s").sentBytes, 3);
}

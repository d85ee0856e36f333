/*
 * Checks the per-site transfer figures that are kept as sections of an ini-style text file.
 * UpdateStats adds one event to the file at each call, and read and readTotals fetch the figures
 * back, so the file is the only state carried between calls. Events are given fixed times, which
 * makes the stored dates predictable. Some checks look at the raw bytes, because number format,
 * line ends and escaping would not show through the reading functions.
 */
#include "mainwindow/SiteStats.h"

#include "platform/IniFile.h"
#include "tests/support/TempHome.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// If the file cannot be opened the result is empty, so a check for expected text then fails.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

const QDateTime kFirst(QDate(2026, 3, 4), QTime(5, 6, 7));
const QDateTime kLater(QDate(2026, 3, 5), QTime(8, 9, 10));

}

TEST(SiteStats, CountsLoginsSentAndReceivedFiles)
{
    testsupport::TempHome home;
    const QString path = home.path() + "/Stats.dat";
    SiteStats::UpdateStats(path, "alpha", SiteStats::Login, 0, kFirst);
    SiteStats::UpdateStats(path, "alpha", SiteStats::Login, 0, kLater);
    // Five thousand million does not fit in 32 bits; together with the 10 bytes below it must give
    // exactly 5000000010.
    SiteStats::UpdateStats(path, "alpha", SiteStats::FileSent, 5000000000LL, kFirst);
    SiteStats::UpdateStats(path, "alpha", SiteStats::FileSent, 10, kLater);
    SiteStats::UpdateStats(path, "beta", SiteStats::FileReceived, 7, kLater);

    const auto a = SiteStats::read(path, "alpha");
    EXPECT_EQ(a.logins, 2);
    // The later login replaces the time of the first, while the count goes up to 2.
    EXPECT_EQ(a.lastLogin, "2026-03-05 08:09:10");
    EXPECT_EQ(a.sentFiles, 2);
    EXPECT_EQ(a.sentBytes, 5000000010LL);
    EXPECT_EQ(a.receivedFiles, 0);
    const auto b = SiteStats::read(path, "beta");
    EXPECT_EQ(b.receivedFiles, 1);
    EXPECT_EQ(b.receivedBytes, 7);
    // "Since" is set when the first bytes are counted; a received file never touches "Total".
    const auto t = SiteStats::readTotals(path);
    EXPECT_EQ(t.bytes, 5000000010LL);
    // The second sent file, a day later, adds to the total but does not move this date.
    EXPECT_EQ(t.since, "2026-03-04 05:06:07");

    // Large figures are written whole, never in exponent form.
    const QByteArray text = fileBytes(path);
    EXPECT_TRUE(text.contains("Total Sent Bytes=5000000010\r\n")) << text.constData();
    // The search covers the whole file and minds case, so site names used in this test must not
    // contain a capital E.
    EXPECT_FALSE(text.contains('E'));
}

TEST(SiteStats, EmptyNameWritesNothingAndBracketsAreEscaped)
{
    testsupport::TempHome home;
    const QString path = home.path() + "/Stats.dat";
    SiteStats::UpdateStats(path, "", SiteStats::FileSent, 10, kFirst);
    // An empty name must not even create the file.
    EXPECT_FALSE(QFile::exists(path));
    SiteStats::UpdateStats(path, "a[1]", SiteStats::FileReceived, 3, kFirst);
    // The brackets would break the section header, so they are stored as the bytes FE and FF. The
    // literal is split because a hex escape would otherwise take in the digit 1 that follows.
    EXPECT_TRUE(fileBytes(path).contains(QByteArray("[a\xFE" "1\xFF]")));
    EXPECT_EQ(SiteStats::read(path, "a[1]").receivedBytes, 3);
}

TEST(SiteStats, ASiteNamedTotalDoesNotCountIntoTheTotals)
{
    testsupport::TempHome home;
    const QString path = home.path() + "/Stats.dat";
    // This name would share a section with the overall totals if it were used as it is. The second
    // name checks that the replacement does not collide with a similar real name: 99 and 5 stay
    // apart.
    SiteStats::UpdateStats(path, "Total", SiteStats::FileReceived, 99, kFirst);
    SiteStats::UpdateStats(path, "total~", SiteStats::FileReceived, 5, kFirst);
    SiteStats::UpdateStats(path, "other", SiteStats::FileSent, 1, kFirst);
    EXPECT_EQ(SiteStats::readTotals(path).bytes, 1);
    EXPECT_EQ(SiteStats::read(path, "Total").receivedBytes, 99);
    EXPECT_EQ(SiteStats::read(path, "total~").receivedBytes, 5);
    // Compared without regard to case, so a name changed only in its capitals would not pass.
    EXPECT_NE(SiteStats::sectionName("Total").compare("Total", Qt::CaseInsensitive), 0);
    // Only the full word is replaced, not names that merely begin with it.
    EXPECT_EQ(SiteStats::sectionName("Totally"), "Totally");
}

TEST(SiteStats, ReadsFloatTextsOfOlderFiles)
{
    // Text that is no number gives 0, and so does 1e300, which is far beyond the range of qint64.
    // Exponent form is expanded: 1.5E10 becomes 15000000000.
    const struct { const char* text; qint64 value; } cases[] = {
        {"1234", 1234}, {" 1234 ", 1234}, {"1234.0", 1234}, {"1.5E10", 15000000000LL},
        {"", 0}, {"junk", 0}, {"-5", -5}, {"1e300", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SiteStats::parseCount(QString::fromLatin1(c.text)), c.value) << c.text;

    testsupport::TempHome home;
    const QString path = home.path() + "/Stats.dat";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[site]\r\nTotal Sent Bytes=1.2E15\r\nTotal Sent Files=3\r\n");
    f.close();
    // Updating an existing entry reads the exponent form first and then adds: 1.2E15 + 1 =
    // 1200000000000001. A double still holds whole numbers of this size exactly, so the added byte
    // is not lost. The file count goes from 3 to 4.
    SiteStats::UpdateStats(path, "site", SiteStats::FileSent, 1, kFirst);
    EXPECT_EQ(SiteStats::read(path, "site").sentBytes, 1200000000000001LL);
    EXPECT_EQ(SiteStats::read(path, "site").sentFiles, 4);
}

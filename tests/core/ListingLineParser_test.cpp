#include "core/listing/ListingLineParser.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

const QDateTime kNow(QDate(2026, 6, 15), QTime(12, 0));

struct LineCase {
    const char* label;
    QByteArray line;
    bool nt;
    const char* name;  // nullptr: no row
    qint64 size = 0;
    bool sizeKnown = true;
    int kind = ListingKind::File;
    const char* owner = " ";
    const char* group = " ";
    const char* attributes = "-";
    QDate date = {};
    QTime time = QTime(0, 0);
};

void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.label;
}

class ParseLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ParseLine, GivesTheRow)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const LineCase& c = GetParam();
    ListingLineParser parser(c.nt, kNow);
    const auto parsed = parser.parse(c.line);
    if (!c.name) {
        EXPECT_FALSE(parsed.has_value());
        return;
    }
    ASSERT_TRUE(parsed.has_value());
    const ListingItem& r = parsed->item;
    EXPECT_EQ(r.name, QString::fromUtf8(c.name));
    EXPECT_EQ(r.size, c.size);
    EXPECT_EQ(r.sizeKnown, c.sizeKnown);
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.owner, QString::fromLatin1(c.owner));
    EXPECT_EQ(r.group, QString::fromLatin1(c.group));
    EXPECT_EQ(r.attributes, QString::fromLatin1(c.attributes));
    EXPECT_EQ(r.date, c.date);
    if (c.date.isValid()) {
        EXPECT_EQ(r.time, c.time);
    }
}

const LineCase kLines[] = {
    {"vsftpd folder", "drwxr-xr-x    2 1000     1000         4096 Jan 12 12:34 pub", false, "pub", 4096, true,
     ListingKind::Folder, "1000", "1000", "drwxr-xr-x", QDate(2026, 1, 12), QTime(12, 34)},
    {"old year, blank in name", "-rw-r--r--   1 ftp      ftp          1024 Mar  3  1998 my file.txt", false,
     "my file.txt", 1024, true, ListingKind::File, "ftp", "ftp", "-rw-r--r--", QDate(1998, 3, 3)},
    {"pyftpdlib file", "-rw-r--r--   1 owner    group        2048 Mar 03 10:20 a.txt", false, "a.txt", 2048, true,
     ListingKind::File, "owner", "group", "-rw-r--r--", QDate(2026, 3, 3), QTime(10, 20)},
    {"proftpd old file", "-rw-r--r--   1 ftp      ftp           123 Dec 31  2020 old.txt", false, "old.txt", 123, true,
     ListingKind::File, "ftp", "ftp", "-rw-r--r--", QDate(2020, 12, 31)},
    {"leading blank kept", "-rw-r--r-- 1 u g 5 Jan 12 12:34  spacey", false, " spacey", 5, true, ListingKind::File, "u",
     "g", "-rw-r--r--", QDate(2026, 1, 12), QTime(12, 34)},
    {"trailing and inner blanks kept", "-rw-r--r-- 1 u g 5 Jan 12 12:34 a  b  ", false, "a  b  ", 5, true,
     ListingKind::File, "u", "g", "-rw-r--r--", QDate(2026, 1, 12), QTime(12, 34)},
    {"link with target", "lrwxrwxrwx   1 root     root           11 Jan  1 10:00 lnk -> /usr/bin", false, "lnk", 11,
     true, ListingKind::Link, "root", "root", "lrwxrwxrwx", QDate(2026, 1, 1), QTime(10, 0)},
    {"link without group column", "lrwxrwxrwx 1 root 11 Jan 1 10:00 lnk -> target", false, "lnk", 11, true,
     ListingKind::Link, "root", " ", "lrwxrwxrwx", QDate(2026, 1, 1), QTime(10, 0)},
    {"arrow in a file name stays", "-rw-r--r-- 1 u g 7 Jan 1 10:00 a -> b.txt", false, "a -> b.txt", 7, true,
     ListingKind::File, "u", "g", "-rw-r--r--", QDate(2026, 1, 1), QTime(10, 0)},
    {"eight fields", "drwxr-xr-x 2 root 4096 Feb 2 2001 etc", false, "etc", 4096, true, ListingKind::Folder, "root",
     " ", "d", QDate(2001, 2, 2)},
    {"seven fields", "-rw-r--r-- 1 1024 Jan 1 10:00 a.txt", false, "a.txt", 1024, true, ListingKind::File, " ", " ",
     "-", QDate(2026, 1, 1), QTime(10, 0)},
    {"size of 4 GiB", "-rw-r--r-- 1 u g 4294967296 Jan 1 2020 big", false, "big", 4294967296LL, true, ListingKind::File,
     "u", "g", "-rw-r--r--", QDate(2020, 1, 1)},
    {"size of 2 GiB", "-rw-r--r-- 1 u g 2147483648 Jan 1 2020 big", false, "big", 2147483648LL, true, ListingKind::File,
     "u", "g", "-rw-r--r--", QDate(2020, 1, 1)},
    {"largest 64-bit size", "-rw-r--r-- 1 u g 9223372036854775807 Jan 1 2020 big", false, "big", 9223372036854775807LL,
     true, ListingKind::File, "u", "g", "-rw-r--r--", QDate(2020, 1, 1)},
    {"size too large", "-rw-r--r-- 1 u g 99999999999999999999 Jan 1 2020 big", false, "big", 0, false,
     ListingKind::File, "u", "g", "-rw-r--r--", QDate(2020, 1, 1)},
    {"size no number", "-rw-r--r-- 1 u g 12ab Jan 1 2020 odd", false, "odd", 0, false, ListingKind::File, "u", "g",
     "-rw-r--r--", QDate(2020, 1, 1)},
    {"device entry is a file",
     "crw-rw-rw- 1 root root 1, 3 Jan 1 2020 null",
     false,
     "2020 null",
     0,
     false,
     ListingKind::File,
     "root",
     "root",
     "crw-rw-rw-",
     {}},
    {"date two days ahead is last year", "-rw-r--r-- 1 u g 1 Jun 17 10:00 f", false, "f", 1, true, ListingKind::File,
     "u", "g", "-rw-r--r--", QDate(2025, 6, 17), QTime(10, 0)},
    {"date less than a day ahead is this year", "-rw-r--r-- 1 u g 1 Jun 16 11:00 f", false, "f", 1, true,
     ListingKind::File, "u", "g", "-rw-r--r--", QDate(2026, 6, 16), QTime(11, 0)},
    {"unreadable date keeps the row",
     "-rw-r--r-- 1 u g 1 Foo 99 12:34 f",
     false,
     "f",
     1,
     true,
     ListingKind::File,
     "u",
     "g",
     "-rw-r--r--",
     {}},
    {"ansi colours with reset", "drwxr-xr-x 2 u g 1 Jan 1 2020 \x1b[01;34mpub\x1b[0m", false, "pub", 1, true,
     ListingKind::Folder, "u", "g", "drwxr-xr-x", QDate(2020, 1, 1)},
    {"ansi colours without reset", "drwxr-xr-x 2 u g 1 Jan 1 2020 \x1b[01;34mpub", false, "pub", 1, true,
     ListingKind::Folder, "u", "g", "drwxr-xr-x", QDate(2020, 1, 1)},
    {"escape without m unchanged", "-rw-r--r-- 1 u g 1 Jan 1 2020 \x1bxyz", false, "\x1bxyz", 1, true,
     ListingKind::File, "u", "g", "-rw-r--r--", QDate(2020, 1, 1)},
    {"utf-8 name", "-rw-r--r-- 1 u g 1 Jan 1 2020 caf\xc3\xa9", false, "caf\xc3\xa9", 1, true, ListingKind::File, "u",
     "g", "-rw-r--r--", QDate(2020, 1, 1)},
    {"latin-1 name", "-rw-r--r-- 1 u g 1 Jan 1 2020 caf\xe9", false, "caf\xc3\xa9", 1, true, ListingKind::File, "u",
     "g", "-rw-r--r--", QDate(2020, 1, 1)},
    {"nt folder", "05-12-98  10:30AM       <DIR>          docs", true, "docs", 0, true, ListingKind::Folder, " ", " ",
     "D", QDate(1998, 5, 12), QTime(10, 30)},
    {"nt file at noon", "05-12-98  12:15PM  2048 a.txt", true, "a.txt", 2048, true, ListingKind::File, " ", " ", "-",
     QDate(1998, 5, 12), QTime(12, 15)},
    {"nt file after midnight", "01-02-21  12:05AM                   10 late.txt", true, "late.txt", 10, true,
     ListingKind::File, " ", " ", "-", QDate(2021, 1, 2), QTime(0, 5)},
    {"nt four-digit year, afternoon", "01-02-2021  01:00PM                 5 x", true, "x", 5, true, ListingKind::File,
     " ", " ", "-", QDate(2021, 1, 2), QTime(13, 0)},
    {"nt name with blanks", "05-12-98  12:15PM                 2048 my file.txt", true, "my file.txt", 2048, true,
     ListingKind::File, " ", " ", "-", QDate(1998, 5, 12), QTime(12, 15)},
    {"nt name with leading blank at the name column", "05-12-98  12:15PM                 2048  lead", true, " lead",
     2048, true, ListingKind::File, " ", " ", "-", QDate(1998, 5, 12), QTime(12, 15)},
    {"nt 4 GiB file", "05-12-98  12:15PM           4294967296 big", true, "big", 4294967296LL, true, ListingKind::File,
     " ", " ", "-", QDate(1998, 5, 12), QTime(12, 15)},
    {"unix line on an nt side", "drwxr-xr-x    2 1000     1000         4096 Jan 12 12:34 pub", true, "pub", 4096, true,
     ListingKind::Folder, "1000", "1000", "drwxr-xr-x", QDate(2026, 1, 12), QTime(12, 34)},
    {"nt line on a unix side", "05-12-98  10:30AM       <DIR>          docs", false, nullptr},
    {"total line", "total 12", false, nullptr},
    {"total line on nt side", "total 12", true, nullptr},
    {"five fields", "a b c d e", false, nullptr},
    {"six fields", "a b c d e f", false, nullptr},
    {"dot entry", "drwxr-xr-x 2 u g 1 Jan 1 2020 .", false, nullptr},
    {"dot dot entry", "drwxr-xr-x 2 u g 1 Jan 1 2020 ..", false, nullptr},
    {"empty line", "", false, nullptr},
    {"blanks only", "        ", true, nullptr},
    {"name only colour codes", "-rw-r--r-- 1 u g 1 Jan 1 2020 \x1b[0m", false, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Lines, ParseLine, ::testing::ValuesIn(kLines));

TEST(ParseLine, KeepsTheNameBytesExactly)
{
    ListingLineParser parser(false, kNow);
    const QByteArray line = "-rw-r--r-- 1 u g 1 Jan 1 2020  caf\xe9 \r x ";
    const auto parsed = parser.parse(line);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->item.rawName, QByteArray(" caf\xe9 \r x "));
    EXPECT_FALSE(parsed->item.nameIsSendable());
    EXPECT_EQ(parsed->fullAttributes, "-rw-r--r--");
}

TEST(ParseLine, TreeGetsTheWholePermissionField)
{
    ListingLineParser parser(false, kNow);
    const auto parsed = parser.parse("drwxr-xr-x 2 root 4096 Feb 2 2001 etc");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->item.attributes, "d");
    EXPECT_EQ(parsed->fullAttributes, "drwxr-xr-x");
}

TEST(ListingTexts, SizeAndDateTexts)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ListingItem r;
    r.size = 4294967296LL;
    EXPECT_EQ(r.sizeText(), "4,294,967,296");
    r.size = 0;
    EXPECT_EQ(r.sizeText(), "0");
    r.size = 999;
    EXPECT_EQ(r.sizeText(), "999");
    r.size = 1000;
    EXPECT_EQ(r.sizeText(), "1,000");
    r.sizeKnown = false;
    EXPECT_EQ(r.sizeText(), "");
    EXPECT_EQ(r.dateText(), "01/01/90 00:00");
    r.date = QDate(2020, 3, 4);
    r.time = QTime(5, 6);
    EXPECT_EQ(r.dateText(), QLocale().toString(r.date, QLocale::ShortFormat) + " "
                                + QLocale().toString(r.time, QLocale::ShortFormat));
    const ListingItem parent = ListingItem::parentRow();
    EXPECT_EQ(parent.name, "..");
    EXPECT_EQ(parent.sizeText(), "");
    EXPECT_EQ(parent.dateText(), "");
    EXPECT_EQ(parent.owner, "");
}

TEST(ListingDates, MonthsAndForms)
{
    EXPECT_EQ(MonthNumber("jan"), 1);
    EXPECT_EQ(MonthNumber("DEC"), 12);
    EXPECT_EQ(MonthNumber("Sep"), 9);
    EXPECT_EQ(MonthNumber("xyz"), 1);
    EXPECT_EQ(MonthNumber(""), 1);
    const auto feb29 = parseUnixListDate("Feb 29 10:00", QDateTime(QDate(2025, 3, 1), QTime(0, 0)));
    ASSERT_TRUE(feb29);  // no 29 February this year: the year before that had one
    EXPECT_EQ(feb29->date, QDate(2024, 2, 29));
    EXPECT_FALSE(parseUnixListDate("Jan 32 10:00", kNow));
    EXPECT_FALSE(parseUnixListDate("Jan 12 25:00", kNow));
    EXPECT_FALSE(parseUnixListDate("Jan 12 98", kNow));
    EXPECT_FALSE(parseUnixListDate("Jan", kNow));
    EXPECT_FALSE(parseNtListDate("13-01-98 10:00AM"));
    EXPECT_FALSE(parseNtListDate("1-1-98 10:00AM"));
    const auto ntNoTime = parseNtListDate("12-24-1999");
    ASSERT_TRUE(ntNoTime);
    EXPECT_EQ(ntNoTime->date, QDate(1999, 12, 24));
    EXPECT_EQ(ntNoTime->time, QTime(0, 0));
    const auto ntLate = parseNtListDate("12-24-69 11:59PM");
    ASSERT_TRUE(ntLate);
    EXPECT_EQ(ntLate->date, QDate(2069, 12, 24));
    EXPECT_EQ(ntLate->time, QTime(23, 59));
}

TEST(SplitListingLine, PathsAndFields)
{
    EXPECT_EQ(SplitListingLine("/pub/sub/", '/'), QStringList({"pub", "sub"}));
    EXPECT_EQ(SplitListingLine("/", '/'), QStringList());
    EXPECT_EQ(SplitListingLine("/a/b/c/d/e/f/g/h/i/j/", '/'),
              QStringList({"a", "b", "c", "d", "e", "f", "g", "h", "i/j/"}));
    EXPECT_EQ(SplitListingLine("\\dir\\sub", '\\'), QStringList({"dir", "sub"}));
    EXPECT_EQ(SplitListingLine("  a   b\t\tc  ", ' '), QStringList({"a", "b\t\tc"}));
    const ListingFields f = splitListingFields("1 2 3 4 5 6 7 8  nine with  blanks ", ' ');
    ASSERT_EQ(f.count, 9);
    EXPECT_EQ(f.field[8], QByteArrayView(" nine with  blanks "));
}

TEST(StripAnsiColor, Forms)
{
    EXPECT_EQ(stripAnsiColor("plain"), QByteArrayView("plain"));
    EXPECT_EQ(stripAnsiColor("\x1b[1;32mgreen\x1b[0m"), QByteArrayView("green"));
    EXPECT_EQ(stripAnsiColor("\x1b[1mbold"), QByteArrayView("bold"));
    EXPECT_EQ(stripAnsiColor("\x1b"), QByteArrayView("\x1b"));
    EXPECT_EQ(stripAnsiColor("\x1bm"), QByteArrayView(""));
}

}  // namespace

#include "core/listing/ListingSort.h"

#include <QCollator>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

ListingItem row(const char* name, int kind, qint64 size, QDate date, const char* owner, const char* group)
{
    ListingItem r;
    r.name = QString::fromLatin1(name);
    r.rawName = name;
    r.kind = kind;
    r.size = size;
    r.date = date;
    r.time = QTime(0, 0);
    r.owner = QString::fromLatin1(owner);
    r.group = QString::fromLatin1(group);
    return r;
}

// The arrival order of a listing: parent row, then entries as the server sent them.
std::vector<ListingItem> listing()
{
    using namespace ListingKind;
    std::vector<ListingItem> rows;
    rows.push_back(ListingItem::parentRow());
    rows.push_back(row("beta", File, 300, QDate(2020, 1, 3), "carol", "staff"));
    rows.push_back(row("Alpha", Folder, 4096, QDate(2020, 1, 1), "bob", "wheel"));
    rows.push_back(row("delta", Link, 10, QDate(2020, 1, 4), "alice", "staff"));
    rows.push_back(row("gamma", File, 5000000000LL, QDate(2019, 5, 5), "bob", "admin"));
    rows.push_back(row("epsilon", Folder, 4096, QDate(), "alice", "wheel"));  // unreadable date
    return rows;
}

struct SortCase {
    int column;
    int direction;
    bool foldersFirst;
    std::vector<const char*> order;
};

void PrintTo(const SortCase& c, std::ostream* os)
{
    *os << "column " << c.column << " direction " << c.direction << (c.foldersFirst ? " folders first" : "");
}

class SortListing : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortListing, GivesTheOrder)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const SortCase& c = GetParam();
    std::vector<ListingItem> rows = listing();
    sortListing(rows, c.column, c.direction, c.foldersFirst);
    QStringList got, want;
    for (const ListingItem& r : rows)
        got << r.name;
    for (const char* n : c.order)
        want << QString::fromLatin1(n);
    EXPECT_EQ(got.join(' ').toStdString(), want.join(' ').toStdString());
}

const SortCase kSorts[] = {
    {0, 0, false, {"..", "Alpha", "beta", "delta", "epsilon", "gamma"}},
    {0, 1, false, {"gamma", "epsilon", "delta", "beta", "Alpha", ".."}},
    {0, 7, false, {"..", "beta", "Alpha", "delta", "gamma", "epsilon"}},  // other directions: arrival order
    {1, 0, false, {"gamma", "Alpha", "epsilon", "beta", "delta", ".."}},
    {1, 1, false, {"..", "delta", "beta", "Alpha", "epsilon", "gamma"}},
    {1, 5, false, {"gamma", "Alpha", "epsilon", "beta", "delta", ".."}},
    {2, 0, false, {"..", "delta", "beta", "Alpha", "gamma", "epsilon"}},
    {2, 1, false, {"..", "epsilon", "gamma", "Alpha", "beta", "delta"}},
    {3, 0, false, {"..", "delta", "epsilon", "Alpha", "gamma", "beta"}},
    {3, 1, false, {"beta", "Alpha", "gamma", "delta", "epsilon", ".."}},
    {4, 0, false, {"..", "gamma", "beta", "delta", "Alpha", "epsilon"}},
    {4, 1, false, {"Alpha", "epsilon", "beta", "delta", "gamma", ".."}},
    {5, 0, false, {"..", "beta", "Alpha", "delta", "gamma", "epsilon"}},  // attributes: no column sort
    {0, 0, true, {"..", "Alpha", "epsilon", "delta", "beta", "gamma"}},
    {1, 0, true, {"..", "Alpha", "epsilon", "delta", "gamma", "beta"}},
    {2, 1, true, {"..", "epsilon", "Alpha", "delta", "gamma", "beta"}},
    {5, 0, true, {"..", "Alpha", "epsilon", "delta", "beta", "gamma"}},
};

INSTANTIATE_TEST_SUITE_P(Columns, SortListing, ::testing::ValuesIn(kSorts));

TEST(SortListing, RanksFollowRenamedAndNewRows)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    std::vector<ListingItem> rows = listing();
    sortListing(rows, 0, 0, false);
    rows.push_back(row("aardvark", ListingKind::File, 1, QDate(2020, 1, 1), "x", "y"));
    sortListing(rows, 0, 0, false);
    EXPECT_EQ(rows[1].name, "aardvark");
}

}  // namespace

// A long listing's names are ranked in parts and merged (or, in the C locale, by their bytes):
// the ranks still follow the collation exactly, equal names share a rank and the ranks have no
// gaps. Some names share a long beginning, some differ only in length or past an accent.
class LongListing : public ::testing::TestWithParam<QLocale::Language> {};

TEST_P(LongListing, IsRankedByTheCollation)
{
    QLocale::setDefault(GetParam() == QLocale::C ? QLocale::c() : QLocale(GetParam(), QLocale::UnitedStates));
    std::vector<QString> stems = {QStringLiteral("file_"),
                                  QStringLiteral("File "),
                                  QStringLiteral("a folder name that runs on for a while_"),
                                  QStringLiteral("\u00e9t\u00e9 "),
                                  QStringLiteral("a folder name that runs on for a while"),
                                  QStringLiteral("x")};
    // Under a collator also composed and decomposed accents, umlauts that some locales put after
    // z, punctuation, a ligature, kana, a character beyond 16 bits, a lone surrogate, one whose
    // key is many times its length, and marks in either order (equal once normalized). (The C
    // locale's collator compares UTF-16 units but keys UTF-8 bytes, which differ beyond 16 bits.)
    if (GetParam() != QLocale::C)
        stems.insert(stems.end(), {QStringLiteral("e\u0301te\u0301 "), QStringLiteral("\u00c4rger "),
                                   QStringLiteral("z"), QStringLiteral("a-b"), QStringLiteral("a.b "),
                                   QStringLiteral("\ufb01le"), QStringLiteral("\u30d5\u30a1\u30a4\u30eb"),
                                   QStringLiteral("\u3075\u3041\u3044\u308b"), QStringLiteral("\U0001F600 "),
                                   QString(QChar(0xd800)) + QStringLiteral("x"), QStringLiteral("\ufdfa\ufdfa\ufdfa "),
                                   QStringLiteral("a\u0301\u0323 "), QStringLiteral("a\u0323\u0301 ")});
    const int kStemCount = int(stems.size());
    std::vector<ListingItem> rows;
    for (int i = 0; i < 160000; ++i) {
        const int n = int((i * 7919LL) % 100003);  // some names twice
        const QString name = stems[size_t(n % kStemCount)] + (n % 7 ? QString::number(n) : QString());
        rows.push_back(row("", ListingKind::File, 1, QDate(2020, 1, 1), "o", "g"));
        rows.back().name = name;
    }
    computeSortRanks(rows, ListingColumn::Name);
    std::vector<const ListingItem*> byRank;
    for (const ListingItem& r : rows)
        byRank.push_back(&r);
    std::stable_sort(byRank.begin(), byRank.end(), [](auto a, auto b) { return a->nameRank < b->nameRank; });
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseSensitive);
    ASSERT_EQ(byRank.front()->nameRank, 0);
    for (size_t i = 1; i < byRank.size(); ++i) {
        const ListingItem& a = *byRank[i - 1];
        const ListingItem& b = *byRank[i];
        const int order = collator.compare(a.name, b.name);
        ASSERT_EQ(b.nameRank, order == 0 ? a.nameRank : a.nameRank + 1)
            << a.name.toStdString() << " " << b.name.toStdString();
        ASSERT_LE(order, 0) << a.name.toStdString() << " " << b.name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LongListing,
    ::testing::Values(QLocale::C, QLocale::English, QLocale::Swedish, QLocale::German, QLocale::Japanese));

// Names whose collation keys are many times as long as the names still rank by the collation.
TEST(SortListing, RanksNamesWithLongKeys)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    std::vector<ListingItem> rows;
    for (int i = 0; i < 3000; ++i) {
        rows.push_back(row("", ListingKind::File, 1, QDate(2020, 1, 1), "o", "g"));
        rows.back().name = QString(1 + i % 5, QChar(0xfdfa)) + QString::number(i * 7919 % 3001);
    }
    computeSortRanks(rows, ListingColumn::Name);
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseSensitive);
    for (size_t i = 1; i < rows.size(); ++i) {
        const int order = collator.compare(rows[i - 1].name, rows[i].name);
        const int a = rows[i - 1].nameRank, b = rows[i].nameRank;
        EXPECT_EQ((a > b) - (a < b), (order > 0) - (order < 0)) << i;
    }
}

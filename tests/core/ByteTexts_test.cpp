// Ranking texts by their bytes: memory order, a text before a longer one that begins with it,
// equal texts alike, no gaps; short lists on one thread, long ones in shares.
#include "core/listing/ByteTexts.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

// The ranks the plain way: sort by the bytes, count the changes.
std::vector<int> expectedRanks(const std::vector<QByteArray>& bytes)
{
    std::vector<int> order(bytes.size());
    std::iota(order.begin(), order.end(), 0);
    // QByteArray compares unsigned bytes, so "B" sorts before "a" and every non-ASCII text after
    // the ASCII ones with the same beginning.
    std::sort(order.begin(), order.end(), [&](int a, int b) { return bytes[size_t(a)] < bytes[size_t(b)]; });
    std::vector<int> rank(bytes.size());
    int r = -1;
    for (size_t k = 0; k < order.size(); ++k) {
        // The first text lifts r from -1 to 0 and equal neighbours share a rank: "", "a", "a",
        // "ab" give 0, 1, 1, 2.
        if (k == 0 || bytes[size_t(order[k])] != bytes[size_t(order[k - 1])])
            ++r;
        // Written at the text's input position, so the result lines up with the input and not with
        // the sorted order.
        rank[size_t(order[k])] = r;
    }
    return rank;
}

std::vector<int> utf8Ranks(const QStringList& texts)
{
    std::vector<const QString*> pointers;
    for (const QString& t : texts)
        pointers.push_back(&t);
    // The pointers lead into the caller's list, which outlives this expression, so the strings
    // still exist while the ranks are worked out.
    return ByteTexts::utf8(pointers).ranks();
}

std::vector<QByteArray> utf8Of(const QStringList& texts)
{
    std::vector<QByteArray> out;
    for (const QString& t : texts)
        out.push_back(t.toUtf8());
    return out;
}

TEST(ByteTexts, RanksFollowTheBytes)
{
    // Texts of seven, eight and nine characters share a beginning, and null characters must count
    // as content, not as an end. The emoji and U+FFFF tell the encodings apart: in UTF-16 the
    // emoji's D83D sorts first, in UTF-8 its F0 sorts after EF.
    const QStringList texts = {"",
                               "a",
                               "a",
                               "ab",
                               "abcdefgh",
                               "abcdefg",
                               "abcdefghi",
                               "abcdefgh\x01",
                               QString::fromUtf8("abcdefgh\xc3\xa9"),
                               "abcdefgz",
                               "B",
                               "b",
                               "a long name that runs on 1",
                               "a long name that runs on 10",
                               "a long name that runs on 2",
                               "a long name that runs on 1",
                               QString::fromUtf8("\xf0\x9f\x98\x80"),
                               QString(QChar(0xffff)),
                               QString(QChar(0)) + "x",
                               QString(QChar(0)),
                               "Z"};
    EXPECT_EQ(utf8Ranks(texts), expectedRanks(utf8Of(texts)));
    EXPECT_TRUE(utf8Ranks({}).empty());
}

TEST(ByteTexts, ALongListIsRankedInSharesAlike)
{
    QStringList texts;
    for (int i = 0; i < 120000; ++i) {
        // The product passes 32 bits, hence LL. The first 100003 values of i give different n, and
        // the remaining 19997 repeat earlier ones.
        const int n = int((i * 48271LL) % 100003);  // some twice
        switch (n % 4) {
        case 0: texts << QStringLiteral("file name_%1.dat").arg(n, 7, 10, QLatin1Char('0')); break;
        case 1: texts << QStringLiteral("same beginning for all of these, then ") + QString::number(n); break;
        // Cases 2 and 3 yield only 250 and 25 different texts, so equal texts are spread over the
        // whole list and must still get one rank.
        case 2: texts << QString::number(n % 1000); break;
        default: texts << QStringLiteral("caf\u00e9 ") + QString::number(n % 50); break;
        }
    }
    EXPECT_EQ(utf8Ranks(texts), expectedRanks(utf8Of(texts)));
}

TEST(ByteTexts, FoldedAsciiRanksIgnoreLetterCase)
{
    // "[" and "_" lie between "Z" and "a" in ASCII, so the order shows that folding goes to lower
    // case: "[" 0, "_" 1, "a" 2, both "folder" 3, "folder_0" 4, "FOLDER_1" 5, "Z" 6.
    const QStringList texts = {"Folder", "folder", "FOLDER_1", "folder_0", "a", "Z", "[", "_"};
    ByteTexts folded(size_t(texts.size()), 0);
    std::vector<QByteArray> lower;
    for (const QString& t : texts) {
        ASSERT_TRUE(folded.appendAscii(t, true));
        lower.push_back(t.toLower().toUtf8());
    }
    EXPECT_FALSE(folded.appendAscii(QStringLiteral("\u00e9t\u00e9"), true));
    // The refused non-ASCII text left no entry behind, so the ranks still match the list one to
    // one.
    EXPECT_EQ(folded.size(), size_t(texts.size()));
    EXPECT_EQ(folded.ranks(), expectedRanks(lower));
}

}  // namespace

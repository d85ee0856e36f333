#include "core/sites/PasswordScrambler.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QRegularExpression>

using namespace scrambler;

namespace {
const QByteArray kExampleKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01";
}

// Vectors worked out by hand from the algorithm (mod 255, the previous output byte chains on).
TEST(PasswordScrambler, KnownVectors)
{
    struct Case {
        QByteArray plain;
        quint8 seed;
        QByteArray scrambled;
    };
    const Case cases[] = {
        {"pw!", 0x5A, "5A8B4121"},                // 'w' crosses the mod-255 wrap
        {"abcdefghijklmnopqrstuvwxyz0123", 0x00,  // 29th and 30th bytes reuse the key's start
         "0020C0678FB15E82A245E51ACA75AD529255955A9A45ED32F235F51676E95F"},
        {"p\xC3\xA4", 0xC3, "C3757B63"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scrambleBytes(c.plain, c.seed, kExampleKey), c.scrambled) << c.plain.constData();
        EXPECT_EQ(unscrambleBytes(c.scrambled, kExampleKey), c.plain);
        EXPECT_EQ(unscrambleBytes(c.scrambled.toLower(), kExampleKey), c.plain);
    }
}

// Codes 0 and 255 do not survive in every position; that is how the format is, keep it.
TEST(PasswordScrambler, LostCodesAsTheFormatDefines)
{
    EXPECT_EQ(scrambleBytes(QByteArray(1, '\0'), 0x10, kExampleKey), "1051");
    EXPECT_EQ(unscrambleBytes("1051", kExampleKey), QByteArray(1, '\xFF'));
    EXPECT_EQ(scrambleBytes(QByteArray(1, '\xFF'), 0xFF, kExampleKey), "FF41");
    EXPECT_EQ(unscrambleBytes("FF41", kExampleKey), QByteArray(1, '\0'));
}

TEST(PasswordScrambler, RoundTripsOverLengthsAndEveryByteValue)
{
    QByteArray everyByte;
    for (int c = 1; c <= 254; ++c)
        everyByte.append(char(c));
    QByteArray long255(255, 'x');
    for (int i = 0; i < long255.size(); ++i)
        long255[i] = char('!' + i % 90);
    const QByteArray texts[] = {"", "a", "secret", long255, everyByte};
    const QByteArray key = buildKey();
    ASSERT_EQ(key.size(), 28);
    for (const QByteArray& plain : texts) {
        for (int seed : {0, 1, 127, 254, 255}) {
            const QByteArray s = scrambleBytes(plain, quint8(seed), key);
            EXPECT_EQ(s.size(), plain.isEmpty() ? 0 : 2 + 2 * plain.size());
            EXPECT_TRUE(QRegularExpression("^[0-9A-F]*$").match(QString::fromLatin1(s)).hasMatch());
            EXPECT_EQ(unscrambleBytes(s, key), plain) << "seed " << seed << " length " << plain.size();
        }
    }
    // Every byte value 1..254 after every possible previous byte: random texts, fixed generator.
    QRandomGenerator gen(4711);
    for (int n = 0; n < 200; ++n) {
        QByteArray plain(int(gen.bounded(1, 100)), '\0');
        for (char& c : plain)
            c = char(gen.bounded(1, 255));
        const QByteArray s = scrambleBytes(plain, quint8(gen.bounded(256)), key);
        ASSERT_EQ(unscrambleBytes(s, key), plain);
    }
}

TEST(PasswordScrambler, ScramblePasswordRoundTripsTextAndVariesTheSeed)
{
    for (const QString& text :
         {QString(), QStringLiteral("p"), QStringLiteral("Grüße [1]:@;x"), QStringLiteral("日本語")}) {
        QSet<QString> seen;
        for (int i = 0; i < 20; ++i) {
            const QString s = ScramblePassword(true, text);
            EXPECT_EQ(ScramblePassword(false, s), text);
            seen.insert(s);
        }
        if (!text.isEmpty()) {
            EXPECT_GT(seen.size(), 1);  // random seed: twenty calls all alike would be a broken seed
        }
    }
}

TEST(PasswordScrambler, ModesOtherThanEAndDGiveEmpty)
{
    const QByteArray key = buildKey();
    EXPECT_EQ(scrambleText("e", "abc", key), QString());
    EXPECT_EQ(scrambleText("X", "abc", key), QString());
    EXPECT_EQ(scrambleText("D", "", key), QString());
    EXPECT_EQ(scrambleText("E", "", key), QString());
}

TEST(PasswordScrambler, MalformedTextFailsCleanly)
{
    const QByteArray key = buildKey();
    for (const char* bad : {"5", "5A", "5A8", "ZZ41", "5AG1", "5A 1", "+1FF", "5A8B4-"}) {
        EXPECT_THROW(unscrambleBytes(bad, key), ScrambleError) << bad;
        EXPECT_THROW(ScramblePassword(false, QString::fromLatin1(bad)), ScrambleError) << bad;
    }
    EXPECT_THROW(ScramblePassword(false, QStringLiteral("5Aé1")), ScrambleError);
    try {
        ScramblePassword(false, "5AZZ");
    } catch (const ScrambleError& e) {
        EXPECT_EQ(QString(e.what()).indexOf("ZZ"), -1);  // the text never shows the data
    }
}

TEST(PasswordScrambler, TrailingSingleDigitIsIgnored)
{
    EXPECT_EQ(unscrambleBytes("5A8B4121F", kExampleKey), QByteArray("pw!"));
    EXPECT_EQ(unscrambleBytes("5A8B4", kExampleKey), QByteArray("p"));
}

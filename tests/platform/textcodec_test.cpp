/*
 * Pins down how lines of text turn into bytes and back. A line is read as UTF-8 if all of it is
 * valid, with the bytes FF and FE let through as U+00FF and U+00FE; otherwise the whole line is
 * read as Windows-1252. Encoding writes UTF-8 but keeps those two characters as single bytes.
 */
#include "platform/TextCodec.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct DecodeCase {
    QByteArray bytes;
    QString text;
};

TEST(TextCodec, DecodesUtf8EscapesAndWindows1252)
{
    // Literals are split after \xFF and \xFE because a hex escape would swallow a following b or
    // c. In the truncated case E2 82, each byte is read alone, giving U+00E2 and U+201A.
    const DecodeCase cases[] = {
        {"plain ascii", "plain ascii"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80")},
        {"a\xFF"
         "b\xFE"
         "c\xC3\xA9",
         QString("a") + QChar(0xFF) + "b" + QChar(0xFE) + "c" + QChar(0xE9)},
        {"caf\xE9", QString("caf") + QChar(0xE9)},                                                 // Windows-1252
        {"\x80\x81\x9F", QString(QChar(0x20AC)) + QChar(0x81) + QChar(0x178)},                     // its odd corner
        {"\xC3\xA9 then \xE9", QString(QChar(0xC3)) + QChar(0xA9) + " then " + QChar(0xE9)},       // whole line
        {"\xC0\x80", QString(QChar(0xC0)) + QChar(0x20AC)},                                        // overlong NUL
        {"\xED\xA0\x80", QString(QChar(0xED)) + QChar(0xA0) + QChar(0x20AC)},                      // surrogate
        {"\xE2\x82", QString(QChar(0xE2)) + QChar(0x201A)},                                        // cut short
        {"\xF4\x90\x80\x80", QString(QChar(0xF4)) + QChar(0x90) + QChar(0x20AC) + QChar(0x20AC)},  // > U+10FFFF
        {QByteArray("a\0b", 3), QString("a") + QChar(0) + "b"},
    };
    for (const DecodeCase& c : cases)
        EXPECT_EQ(decodeTextLine(c.bytes), c.text) << c.bytes.toHex().constData();
}

TEST(TextCodec, EncodesEscapeCharactersAsSingleBytes)
{
    EXPECT_EQ(encodeTextLine(QString("[a") + QChar(0xFF) + QChar(0xFE) + "]"), QByteArray("[a\xFF\xFE]"));
    // Encoding does not return to Windows-1252: a line read from the lone byte E9 is written as C3
    // A9.
    EXPECT_EQ(encodeTextLine(QString::fromUtf8("caf\xC3\xA9")), QByteArray("caf\xC3\xA9"));
    const QString texts[] = {
        "",
        "x",
        QString(QChar(0xFF)) + QString::fromUtf8("\xC3\xA9\xF0\x9F\x98\x80") + QChar(0xFE),
        QString(QChar(0x81)) + QChar(0x20AC),
    };
    for (const QString& t : texts)
        EXPECT_EQ(decodeTextLine(encodeTextLine(t)), t);
}

TEST(TextCodec, SplitsLinesAtLfAndCrLf)
{
    // A line end closes a line and does not open another, so "a\r\n" is one line and "\r\n\n" is
    // two empty ones. A CR without LF stays in the text.
    EXPECT_EQ(splitLines("a\r\nb\nc"), QList<QByteArray>({"a", "b", "c"}));
    EXPECT_EQ(splitLines("a\r\n"), QList<QByteArray>({"a"}));
    EXPECT_EQ(splitLines(""), QList<QByteArray>());
    EXPECT_EQ(splitLines("\r\n\n"), QList<QByteArray>({"", ""}));
    EXPECT_EQ(splitLines("a\rb\n"), QList<QByteArray>({"a\rb"}));
    EXPECT_EQ(decodeTextFile("x\xE9\r\ny\n"), QStringList({QString("x") + QChar(0xE9), "y"}));
    // Each line gets CR LF, the last one included.
    EXPECT_EQ(encodeTextFile({"x", "", QString(QChar(0xFF))}), QByteArray("x\r\n\r\n\xFF\r\n"));
}

}

/*
 * Converts between bytes and text one line at a time, so a file may mix encodings. Reading tries
 * ASCII, then strict UTF-8 with the escape bytes, then Windows-1252, which accepts any byte and
 * therefore cannot fail. The file functions only add splitting and joining around the line
 * functions.
 */
#include "platform/TextCodec.h"

#include <algorithm>

namespace platform {

namespace {

// Windows-1252 for 0x80..0x9F; the five bytes it leaves undefined map to the C1 controls,
// as Windows itself does. 0xA0..0xFF equal their Latin-1 code points.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decodeCp1252(const QByteArray& line)
{
    QString out;
    out.reserve(line.size());
    for (char c : line) {
        // char may be signed; without the cast, bytes from 0x80 up could turn negative and miss
        // the table range.
        const auto b = static_cast<unsigned char>(c);
        out.append(QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b)));
    }
    return out;
}

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF) with the two escape
// bytes standing for U+00FE and U+00FF. Returns false at the first invalid sequence.
bool decodeUtf8WithEscapes(const QByteArray& line, QString& out)
{
    out.clear();
    out.reserve(line.size());
    const auto* p = reinterpret_cast<const unsigned char*>(line.constData());
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            out.append(QChar(char16_t(b)));
            ++i;
            continue;
        }
        if (b == 0xFE || b == 0xFF) {
            out.append(QChar(char16_t(b)));
            ++i;
            continue;
        }
        int extra;
        char32_t cp;
        // The smallest code point that needs this length. C0 80 decodes to 0, below 0x80, and is
        // refused as overlong.
        char32_t minimum;
        if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
            minimum = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
            minimum = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
            minimum = 0x10000;
        } else {
            return false;
        }
        if (i + extra >= n)
            return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char c = p[i + k];
            if ((c & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82, then
            // 0x20AC, the euro sign.
            cp = (cp << 6) | (c & 0x3F);
        }
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        if (cp >= 0x10000) {
            // Split into a surrogate pair: U+1F600 leaves 0xF600, which gives D83D and DE00.
            const char32_t v = cp - 0x10000;
            out.append(QChar(char16_t(0xD800 + (v >> 10))));
            out.append(QChar(char16_t(0xDC00 + (v & 0x3FF))));
        } else {
            out.append(QChar(char16_t(cp)));
        }
        i += extra + 1;
    }
    return true;
}

}

QString decodeTextLine(const QByteArray& line)
{
    const bool ascii = std::all_of(line.cbegin(), line.cend(), [](char c) { return (c & 0x80) == 0; });
    if (ascii)
        return QString::fromLatin1(line);
    QString out;
    if (decodeUtf8WithEscapes(line, out))
        return out;
    // The whole line is decoded afresh; whatever the UTF-8 attempt had gathered before the bad
    // byte is dropped.
    return decodeCp1252(line);
}

QByteArray encodeTextLine(const QString& line)
{
    QByteArray out;
    out.reserve(line.size());
    // Text between escapes is converted in runs. For "a", U+00FE, "b" the output is 61 FE 62.
    // Cutting there cannot split a surrogate pair, as neither escape is a surrogate.
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char16_t u = line.at(i).unicode();
        if (u == 0xFE || u == 0xFF) {
            out.append(QStringView(line).mid(runStart, i - runStart).toUtf8());
            out.append(char(u));
            runStart = i + 1;
        }
    }
    out.append(QStringView(line).mid(runStart).toUtf8());
    return out;
}

QList<QByteArray> splitLines(const QByteArray& data)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        const bool lastWithoutEnd = end < 0;
        if (lastWithoutEnd)
            end = data.size();
        qsizetype contentEnd = end;
        // Only one CR goes, and the check against start keeps an empty line from looking at the
        // byte before it. "a\r\nb" gives "a" and "b"; a CR at the end of an unterminated last line
        // stays.
        if (!lastWithoutEnd && contentEnd > start && data.at(contentEnd - 1) == '\r')
            --contentEnd;
        lines.append(data.mid(start, contentEnd - start));
        start = end + 1;
    }
    return lines;
}

QStringList decodeTextFile(const QByteArray& data)
{
    QStringList out;
    const QList<QByteArray> lines = splitLines(data);
    out.reserve(lines.size());
    for (const QByteArray& line : lines)
        out.append(decodeTextLine(line));
    return out;
}

QByteArray encodeTextFile(const QStringList& lines)
{
    QByteArray out;
    for (const QString& line : lines) {
        out.append(encodeTextLine(line));
        // The last line gets a line end too, so splitLines() returns the same number of lines,
        // provided none contains a LF.
        out.append("\r\n");
    }
    return out;
}

}

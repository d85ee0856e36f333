#include "core/sites/PasswordScrambler.h"

#include <QRandomGenerator>
#include <QStringDecoder>

#ifndef TW_SCRAMBLE_KEY
#error "TW_SCRAMBLE_KEY comes from the CMake cache value ScrambleKey"
#endif

namespace {

constexpr char ScrambleKey[] = TW_SCRAMBLE_KEY;
static_assert(sizeof(ScrambleKey) == 29, "ScrambleKey must be 28 characters");

const char kHexDigits[] = "0123456789ABCDEF";

void appendHex(QByteArray& out, quint8 value)
{
    out.append(kHexDigits[value >> 4]);
    out.append(kHexDigits[value & 0x0F]);
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Exactly two hex digits at pos (0-based); anything else, a short pair included, is an error.
quint8 pairAt(const QByteArray& text, qsizetype pos)
{
    if (pos + 1 >= text.size())
        throw ScrambleError();
    const int hi = hexValue(text[pos]);
    const int lo = hexValue(text[pos + 1]);
    if (hi < 0 || lo < 0)
        throw ScrambleError();
    return quint8(hi * 16 + lo);
}

QString fromBytes(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return text;
}

}

namespace scrambler {

QByteArray buildKey()
{
    return QByteArray(ScrambleKey);
}

QByteArray scrambleBytes(const QByteArray& plain, quint8 seed, const QByteArray& key)
{
    if (plain.isEmpty() || key.isEmpty())
        return {};
    QByteArray out;
    out.reserve(2 + 2 * plain.size());
    quint8 previous = seed;
    appendHex(out, previous);
    qsizetype k = 0;
    for (const char c : plain) {
        const int v = (quint8(c) + previous) % 255;
        k = k < key.size() ? k + 1 : 1;
        previous = quint8(v ^ quint8(key[k - 1]));
        appendHex(out, previous);
    }
    return out;
}

QByteArray unscrambleBytes(const QByteArray& scrambled, const QByteArray& key)
{
    if (scrambled.isEmpty())
        return {};
    if (key.isEmpty())
        throw ScrambleError();
    int previous = pairAt(scrambled, 0);
    QByteArray out;
    qsizetype k = 0;
    qsizetype i = 2;
    // Runs at least once, so a text of only the seed fails on its missing first pair.
    do {
        const int q = pairAt(scrambled, i);
        k = k < key.size() ? k + 1 : 1;
        const int t = quint8(key[k - 1]) ^ q;
        const int c = previous >= t ? t + 255 - previous : t - previous;
        out.append(char(quint8(c)));
        i += 2;
        previous = q;
    } while (scrambled.size() > i + 1);
    return out;
}

QString scrambleText(const QString& mode, const QString& source, const QByteArray& key)
{
    if (mode == QLatin1String("E"))
        return QString::fromLatin1(
            scrambleBytes(source.toUtf8(), quint8(QRandomGenerator::global()->bounded(256)), key));
    if (mode == QLatin1String("D")) {
        if (source.isEmpty())
            return {};
        // Scrambled text is plain ASCII hex; anything else cannot be read back.
        for (const QChar ch : source)
            if (ch.unicode() > 0x7F)
                throw ScrambleError();
        return fromBytes(unscrambleBytes(source.toLatin1(), key));
    }
    return {};
}

}

QString ScramblePassword(bool encode, const QString& text)
{
    return scrambler::scrambleText(encode ? QStringLiteral("E") : QStringLiteral("D"), text, scrambler::buildKey());
}

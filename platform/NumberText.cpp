/*
 * Parses signed integers from text in decimal or, after "$" or "0x", in hexadecimal. Sign and
 * prefix are taken off first, then the digits are accumulated as an unsigned magnitude against a
 * limit, and finally the sign is applied; empty, malformed or too large input gives no value.
 */
#include "platform/NumberText.h"

#include <QString>
#include <limits>
#include <type_traits>

namespace platform {

namespace {

std::optional<quint64> parseMagnitude(QStringView digits, int base, quint64 limit)
{
    if (digits.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (QChar ch : digits) {
        const char16_t u = ch.unicode();
        int d;
        if (u >= '0' && u <= '9')
            d = u - '0';
        else if (base == 16 && u >= 'a' && u <= 'f')
            d = u - 'a' + 10;
        else if (base == 16 && u >= 'A' && u <= 'F')
            d = u - 'A' + 10;
        else
            return std::nullopt;
        // Tested before multiplying, so value cannot overflow. For limit 2147483647 and value
        // 214748364, a next digit 7 passes, while 8 lowers the bound to 214748363 and is refused.
        if (value > (limit - quint64(d)) / quint64(base))
            return std::nullopt;
        value = value * quint64(base) + quint64(d);
    }
    return value;
}

template <class Int>
std::optional<Int> parseSigned(QStringView text)
{
    using Unsigned = std::make_unsigned_t<Int>;
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    int base = 10;
    if (text.startsWith(u'$')) {
        base = 16;
        text = text.mid(1);
    } else if (text.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        text = text.mid(2);
    }
    // Hexadecimal may fill all bits, so "$FFFFFFFF" is -1 as 32 bits; decimal allows one more
    // below zero, which admits "-2147483648".
    const quint64 limit = base == 16 ? quint64(std::numeric_limits<Unsigned>::max())
                                     : quint64(std::numeric_limits<Int>::max()) + (negative ? 1 : 0);
    const auto magnitude = parseMagnitude(text, base, limit);
    if (!magnitude)
        return std::nullopt;
    // Two's complement wrap: hexadecimal texts name bit patterns, decimal ones are in range.
    Unsigned bits = Unsigned(*magnitude);
    if (negative)
        bits = Unsigned(Unsigned(0) - bits);
    return Int(bits);
}

}

std::optional<qint32> parseInt32(QStringView text)
{
    return parseSigned<qint32>(text);
}
std::optional<qint64> parseInt64(QStringView text)
{
    return parseSigned<qint64>(text);
}

}

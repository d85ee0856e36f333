/*
 * Makes the shown texts and the sort key of a list row from its stored values, and decodes server
 * bytes for display. The row methods treat the parent row first, since it has neither size nor
 * date to show.
 */
#include "core/listing/ListingItem.h"

#include "engine/ReplyRules.h"

#include <QLocale>

#include <limits>

ListingItem ListingItem::parentRow()
{
    ListingItem row;
    row.name = QStringLiteral("..");
    row.rawName = QByteArrayLiteral("..");
    row.kind = ListingKind::Parent;
    row.sizeKnown = false;
    return row;
}

bool ListingItem::nameIsSendable() const
{
    for (char c : rawName)
        if (c == '\r' || c == '\n' || c == '\0')
            return false;
    return true;
}

QString ListingItem::sizeText() const
{
    if (isParentRow() || !sizeKnown)
        return {};
    return formatThousands(size);
}

QString ListingItem::dateText() const
{
    if (isParentRow())
        return {};
    if (!date.isValid())
        return QStringLiteral("01/01/90 00:00");
    return listingDateText(date, time);
}

qint64 ListingItem::dateKey() const
{
    if (isParentRow())
        return std::numeric_limits<qint64>::min();
    // One above the parent row's key, so unreadable dates stay apart from it and still come before
    // real ones.
    if (!date.isValid())
        return std::numeric_limits<qint64>::min() + 1;
    // Minutes on one scale: 01:30 adds 90 to the day's multiple of 1440. Seconds are dropped, so
    // times within one minute tie.
    return date.toJulianDay() * 1440 + time.hour() * 60 + time.minute();
}

QString formatThousands(qint64 value)
{
    // Adding 1 before negating keeps the smallest qint64 from overflowing; for -5 this gives 4 + 1
    // = 5.
    const QString digits = QString::number(value < 0 ? -(value + 1) + 1ULL : quint64(value));
    const QString separator = QLocale().groupSeparator();
    QString out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (value < 0)
        out += QLatin1Char('-');
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // For 1234567, n is 7, so separators go before i = 1 and i = 4: 1,234,567 where the
        // separator is a comma.
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

QString listingDateText(const QDate& date, const QTime& time)
{
    const QLocale locale;
    return locale.toString(date, QLocale::ShortFormat) + QLatin1Char(' ') + locale.toString(time, QLocale::ShortFormat);
}

QString decodeServerText(QByteArrayView bytes)
{
    bool ascii = true;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    // Most names are plain ASCII; the rest follow the engine's one rule for server text.
    if (ascii)
        return QString::fromLatin1(bytes);
    // fromRawData does not copy, so the viewed bytes must stay alive during this call.
    return ftp::displayText(QByteArray::fromRawData(bytes.data(), bytes.size()));
}

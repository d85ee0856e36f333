/*
 * Builds the transfer texts from plain numbers and keeps no state. groupDigits expects bare
 * digits, so formatGrouped and formatRate take the sign off first and put it back afterwards.
 * progressText joins these and FormatDuration into one status line, while queueTitle needs
 * FormatDuration alone.
 */
#include "core/queue/TransferTexts.h"

#include <cmath>

namespace {

QString groupDigits(const QString& digits)
{
    QString out;
    const int n = int(digits.size());
    out.reserve(n + n / 3);
    for (int i = 0; i < n; ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of 3:
        // in "1234567" at i = 1 (6 left) and i = 4 (3 left).
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

}

QString formatGrouped(qint64 value)
{
    // Adding 1 before negating keeps the lowest qint64 from overflowing, and the unsigned 1
    // restores the size: -5 gives 4 + 1.
    if (value < 0)
        return u'-' + groupDigits(QString::number(-(value + 1) + 1ULL));
    return groupDigits(QString::number(value));
}

QString formatRate(double value)
{
    if (!std::isfinite(value))
        value = 0;
    const bool negative = value < 0;
    const QString fixed = QString::number(std::fabs(value), 'f', 2);
    const qsizetype dot = fixed.indexOf(u'.');
    const QString text = groupDigits(fixed.left(dot)) + fixed.mid(dot);
    return negative ? u'-' + text : text;
}

QString FormatDuration(qint64 seconds)
{
    if (seconds < 0)
        seconds = 0;
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds % 3600 / 60;
    const qint64 secs = seconds % 60;
    auto two = [](qint64 v) { return QString::number(v).rightJustified(2, u'0'); };
    if (hours == 0)
        return two(minutes) + u':' + two(secs);
    return two(hours) + u':' + two(minutes) + u':' + two(secs);
}

std::optional<QString> progressText(const ProgressSample& s)
{
    if (s.bytes <= 0 || s.total <= 0)
        return std::nullopt;
    // Whole seconds only: 1999 ms counts as 1, and 500 ms gives 0, which becomes 0.01 so that the
    // speed never divides by zero.
    double elapsed = double(s.elapsedMs / 1000);
    if (elapsed == 0)
        elapsed = 0.01;
    // 1,024,000 of 11,264,000 bytes in 10 s give a speed of 100, then 10,240,000 / 100 / 1000 =
    // 102.4, shown as "01:42".
    const double speed = double(s.bytes) / elapsed / 1024.0;
    // Dividing by 1000 (not 1024) makes the estimate a little long; users read it as a bound.
    const qint64 remaining = qint64(std::llround(double(s.total - s.bytes) / speed / 1000.0));
    // Bytes * 100 would overflow near the top of the 64-bit range; long double keeps it exact
    // for every real file size.
    const qint64 percent = qint64((static_cast<long double>(s.bytes) * 100) / s.total);
    const QString open = s.leftUpload ? QStringLiteral("    (") : QStringLiteral("   (");
    const QString close = s.leftUpload ? QStringLiteral(" k/sec)   ") : QStringLiteral(" k/sec)  ");
    return (s.uploading ? QStringLiteral("Sending ") : QStringLiteral("Receiving ")) + formatGrouped(s.bytes)
           + QStringLiteral(" of ") + formatGrouped(s.total) + open + formatRate(speed) + close
           + QString::number(percent) + QStringLiteral("%   Remain: ") + FormatDuration(remaining);
}

QString queueTitle(int folders, int files, qint64 fxpSeconds, bool reset)
{
    return QString::number(folders) + u'-' + QString::number(files)
           + (reset ? QStringLiteral(" (?\?:?\?)") : QStringLiteral(" (") + FormatDuration(fxpSeconds) + u')');
}

/*
 * Adds finished files to the totals of a run and words the lines that report them, with one helper
 * giving time and speed for both.
 */
#include "core/queue/TransferTotals.h"

#include "core/queue/TransferTexts.h"

namespace {

// "mm:ss (k/sec)" of bytes moved in a time; a time under a millisecond counts as one.
QString durationAndSpeed(qint64 bytes, qint64 ms)
{
    // The speed uses the milliseconds, while the time shown is rounded to the nearest second:
    // 10,240 bytes in 400 ms read "00:00 (25.00 k/sec)".
    const double speed = double(bytes) / (double(qMax<qint64>(ms, 1)) / 1000.0) / 1024.0;
    return FormatDuration((qMax<qint64>(ms, 0) + 500) / 1000) + QStringLiteral(" (") + formatRate(speed)
           + QStringLiteral(" k/sec)");
}

}

QString TransferTotals::addFile(qint64 ms, qint64 fileBytes, const QString& name)
{
    // A negative time counts as 0, so it cannot shrink the sum.
    ms = qMax<qint64>(ms, 0);
    bytes += fileBytes;
    milliseconds += ms;
    files += 1;
    return QStringLiteral("Transfer done: ") + name + u' ' + formatGrouped(fileBytes) + QStringLiteral(" bytes in ")
           + durationAndSpeed(fileBytes, ms);
}

QString TransferTotals::summaryText()
{
    if (milliseconds == 0)
        milliseconds = 1000;
    return QStringLiteral("Transfered ") + QString::number(files) + QStringLiteral(" Files  Total Size: ")
           + formatGrouped(bytes) + QStringLiteral("  bytes in ") + durationAndSpeed(bytes, milliseconds);
}

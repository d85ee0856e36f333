/*
 * Adds up the finished files of a run and words the lines about them. Time is the sum of each
 * file's whole seconds, not the clock time of the run.
 */
#include "mainwindow/TransferTotals.h"

#include "mainwindow/TransferTexts.h"

QString TransferTotals::addFile(qint64 milliseconds, qint64 fileBytes, const QString& name)
{
    qint64 secs = milliseconds / 1000;
    // 2900 ms counts as 2 s and 300 ms as 1 s, so the speed below never divides by zero.
    if (secs <= 0)
        secs = 1;
    const double speed = double(fileBytes) / double(secs) / 1024.0;
    bytes += fileBytes;
    seconds += secs;
    files += 1;
    return QStringLiteral("Transfer done: ") + name + u' ' + formatGrouped(fileBytes) + QStringLiteral(" bytes in ")
        + FormatDuration(secs) + QStringLiteral(" (") + formatRate(speed) + QStringLiteral(" k/sec)");
}

QString TransferTotals::summaryText()
{
    // Reached when no file was added.
    if (seconds == 0)
        seconds = 1;
    const double speed = double(bytes) / double(seconds) / 1024.0;
    return QStringLiteral("Transfered ") + QString::number(files) + QStringLiteral(" Files  Total Size: ")
        + formatGrouped(bytes) + QStringLiteral("  bytes in ") + FormatDuration(seconds) + QStringLiteral(" (")
        + formatRate(speed) + QStringLiteral(" k/sec)");
}

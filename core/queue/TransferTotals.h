#pragma once

#include <QString>

// Bytes, time and files of one queue run. Every finished file is added through addFile,
// which also gives that file's "Transfer done: " line. Times are kept in milliseconds, so a
// run of many short files reports the speed it really had.
struct TransferTotals {
    qint64 bytes = 0;
    qint64 milliseconds = 0;
    qint64 files = 0;

    void reset() { *this = TransferTotals{}; }

    // Counts one file and returns its line; the time shown is rounded to whole seconds.
    QString addFile(qint64 milliseconds, qint64 fileBytes, const QString& name);

    // "Transfered N Files  Total Size: ..." for the end of a run or a stop; a total time of 0
    // becomes one second in the totals themselves.
    QString summaryText();

    // The end-of-run line, written only when more than one file was done.
    bool worthSummary() const { return files > 1; }
    QString queueDoneText() { return QStringLiteral("Queue done: ") + summaryText(); }
};

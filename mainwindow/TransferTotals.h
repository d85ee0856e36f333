#pragma once

#include <QString>

// Bytes, seconds and files of one queue run. Every finished file is added through
// addFile, which also gives that file's "Transfer done: " line.
struct TransferTotals {
    qint64 bytes = 0;
    qint64 seconds = 0;
    qint64 files = 0;

    void reset() { *this = TransferTotals{}; }

    // Counts one file (a transfer under a second counts as one second) and returns its line.
    QString addFile(qint64 milliseconds, qint64 fileBytes, const QString& name);

    // "Transfered N Files  Total Size: ..." for the end of a run or a stop; a seconds total
    // of 0 becomes 1 in the totals themselves.
    QString summaryText();

    // The end-of-run line, written only when more than one file was done.
    bool worthSummary() const { return files > 1; }
    QString queueDoneText() { return QStringLiteral("Queue done: ") + summaryText(); }
};

#pragma once

#include <QString>
#include <optional>

// The texts that report transfers: grouped numbers, durations, progress and queue titles.
// Separators are fixed ("," for thousands, "." for decimals) so the texts read the same on
// every locale.

// Whole number with thousands groups: 1234567 gives "1,234,567".
QString formatGrouped(qint64 value);
// Two decimals with thousands groups: 1234.5 gives "1,234.50".
QString formatRate(double value);
// mm:ss, or hh:mm:ss from one hour on; every number at least two digits.
QString FormatDuration(qint64 seconds);

// What one progress line needs: bytes moved, the expected total and the time since the start.
struct ProgressSample {
    qint64 bytes = 0;
    qint64 total = 0;
    qint64 elapsedMs = 0;
    bool uploading = false;
    bool leftUpload = false;  // the left connection's upload event spaces its text wider
};

// The status-bar progress text, or nothing when no byte moved yet or the total is unknown.
std::optional<QString> progressText(const ProgressSample& sample);

// "F-N (mm:ss)" for the task-bar title of a queue run; with reset the time reads "??:??".
QString queueTitle(int folders, int files, qint64 fxpSeconds, bool reset);

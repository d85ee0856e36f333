#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The duplicate filter's comparison of two listings by name, without any widget: which rows of
// the left and of the right list a run removes. Parent rows ("..") are never removed.
namespace dupefilter {

struct Result {
    std::vector<int> left;  // row indices of the lists as given, ascending
    std::vector<int> right;
    int pairs = 0;           // duplicates found
    bool cancelled = false;  // stopped before the end: nothing is to be removed
};

struct Hooks {
    // After every examined row: its index in the list it belongs to at that moment, and the
    // pairs found so far.
    std::function<void(int rowIndex, int pairs)> examined;
    std::function<bool()> cancelled;  // checked before every row
};

// Exact mode: a name matches another that equals it, or it with "_" made "." or "." made "_",
// ignoring case. Left rows are matched from the last to the first against the right rows from
// the last to the first, then the right rows that are left against the left ones.
Result exactMatch(const QStringList& left, const QStringList& right, const Hooks& hooks = {});

// Partial mode: as exact mode, also with "_" or "." made "-", and a form found inside a longer
// name of the other list counts.
Result partialMatch(const QStringList& left, const QStringList& right, const Hooks& hooks = {});

// " 1234ms": the run's time as the console shows it (" ms" for 0).
QString elapsedText(qint64 ms);

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // 0 outside 1..12

// The two-day filter's folder of the day before today's, which ends in its month and day
// (mmdd) before the trailing separator.
struct Yesterday {
    enum class Error { None, DayNotANumber, DateOutOfRange };
    QString folder;  // without a trailing separator
    Error error = Error::None;
    QString dayText;  // the characters read as the day
};
Yesterday yesterdayFolder(const QString& todayWithSeparator, int year);

}

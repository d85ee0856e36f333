#pragma once

#include "core/listing/ListingItem.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <array>
#include <optional>

// Up to eight blank-separated fields and the rest of the line as the ninth, as views into the
// line (no copies).
struct ListingFields {
    std::array<QByteArrayView, 9> field;
    int count = 0;
};

// Splits at sep: runs of separators (and the blanks and control characters after one) between
// the first eight fields count as one; after the eighth field exactly one separator is dropped
// and everything after it, blanks included, is the ninth field.
ListingFields splitListingFields(QByteArrayView text, char sep);
// The same rule for texts, also used for path components ("/pub/sub/" gives pub, sub).
QStringList SplitListingLine(const QString& text, QChar sep);

// Drops a leading ANSI colour sequence (escape ... "m") and cuts at the next escape. A text
// whose escape has no "m" is returned unchanged.
QByteArrayView stripAnsiColor(QByteArrayView text);

// "jan" 1 ... "dec" 12, case-insensitive; any other text 1.
int MonthNumber(QByteArrayView text);

struct ListingDate {
    QDate date;
    QTime time;
};

// "Jan 12 12:34" or "Mar 3 1998". A date given with a time lies in the current year, or the
// year before when it would be more than one day after now.
std::optional<ListingDate> parseUnixListDate(QByteArrayView text, const QDateTime& now);
// "05-12-98 10:30AM" (MS-DOS style, the listed year is kept; two-digit years below 70 are 20xx).
std::optional<ListingDate> parseNtListDate(QByteArrayView text);

struct ParsedListingLine {
    ListingItem item;        // mark not yet set
    QString fullAttributes;  // the whole permission field, "D" or "-" for NT lines (for the tree)
};

// Turns raw listing lines (without their line end) into rows. One parser serves one listing:
// it knows the side's SYST reply and "now", and shares the texts of owners, groups and
// permission fields between rows.
class ListingLineParser {
public:
    ListingLineParser(bool systIsWindowsNt, const QDateTime& now);

    // No value for a line in no known layout, for "." and "..", and for a line whose name ends up
    // empty.
    std::optional<ParsedListingLine> parse(QByteArrayView line);

    static bool systIsWindowsNt(const QString& systReply) { return systReply.contains(QLatin1String("Windows_NT")); }

private:
    QString shared(QByteArrayView bytes);

    bool nt_;
    qint64 nowKey_;
    int nowYear_;
    QHash<QByteArray, QString> pool_;
};

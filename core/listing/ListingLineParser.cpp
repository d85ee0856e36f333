/*
 * Reads one line of a directory listing into a row, in the MS-DOS layout or one of four Unix
 * layouts, chosen by the number of fields and the shape of the first. The line is split into
 * views, parse() assigns them to columns by position, and ntDate() or unixDate() reads the date
 * columns. The views point into the caller's bytes, which must stay in place until parse()
 * returns. Between calls only the pool of owner, group and permission texts changes. An unreadable
 * size or date still gives a row; an unknown layout or unusable name does not.
 */
#include "core/listing/ListingLineParser.h"

#include <algorithm>
#include <limits>

namespace {

qsizetype findChar(QByteArrayView s, char c, qsizetype from = 0)
{
    for (qsizetype i = from; i < s.size(); ++i)
        if (s[i] == c)
            return i;
    return -1;
}

qsizetype findText(QByteArrayView s, QByteArrayView what)
{
    if (what.isEmpty() || what.size() > s.size())
        return -1;
    for (qsizetype i = 0; i + what.size() <= s.size(); ++i)
        if (s.sliced(i, what.size()) == what)
            return i;
    return -1;
}

// Decimal digits only; no value when empty, not a number or too large for 64 bits.
std::optional<qint64> parseDigits(QByteArrayView s)
{
    if (s.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const int d = c - '0';
        // Tested before multiplying, because signed overflow is undefined. The largest value,
        // 9223372036854775807, still passes: its last step has 922337203685477580 and digit 7,
        // while digit 8 lowers the bound to 922337203685477579 and is refused.
        if (value > (std::numeric_limits<qint64>::max() - d) / 10)
            return std::nullopt;
        value = value * 10 + d;
    }
    return value;
}

std::optional<int> parseSmall(QByteArrayView s, int maxDigits)
{
    while (!s.isEmpty() && s.front() == ' ')
        s = s.sliced(1);
    // Counted after the leading blanks are gone. maxDigits must stay small enough for the int cast
    // below; with 2 the largest result is 99.
    if (s.size() > maxDigits)
        return std::nullopt;
    auto v = parseDigits(s);
    if (!v)
        return std::nullopt;
    return int(*v);
}

// Minutes on a plain calendar scale without a time zone: a day is 1440, so 23:59 and the next
// day's 00:00 differ by 1.
qint64 wallClockKey(const QDate& d, const QTime& t)
{
    return d.toJulianDay() * 1440 + t.hour() * 60 + t.minute();
}

// Splits the date text of a Unix line into its three blank-separated parts.
bool threeParts(QByteArrayView text, QByteArrayView& a, QByteArrayView& b, QByteArrayView& c)
{
    ListingFields f = splitListingFields(text, ' ');
    if (f.count != 3)
        return false;
    a = f.field[0];
    b = f.field[1];
    c = f.field[2];
    return true;
}

// "now" as a wall-clock key and its year, worked out once per listing.
struct Now {
    qint64 key;
    int year;
    Now(qint64 k, int y) : key(k), year(y) {}
    explicit Now(const QDateTime& now) : key(wallClockKey(now.date(), now.time())), year(now.date().year()) {}
};

std::optional<ListingDate> unixDate(QByteArrayView monthText, QByteArrayView dayText, QByteArrayView last,
                                    const Now& now)
{
    // Three letters decide, so "Sept" gives 9; min() keeps first() within a shorter text.
    const int month = MonthNumber(monthText.first(std::min<qsizetype>(3, monthText.size())));
    const auto day = parseSmall(dayText, 2);
    if (!day)
        return std::nullopt;
    const qsizetype colon = findChar(last, ':');
    if (colon < 0) {
        if (last.size() != 4)
            return std::nullopt;
        const auto year = parseDigits(last);
        if (!year)
            return std::nullopt;
        const QDate date(int(*year), month, *day);
        if (!date.isValid())
            return std::nullopt;
        return ListingDate{date, QTime(0, 0)};
    }
    const auto hour = parseSmall(last.first(colon), 2);
    const QByteArrayView rest = last.sliced(colon + 1);
    // Two digits are taken and the rest is ignored, so "12:34:56" gives minute 34. The size test
    // guards first(2), which needs two bytes.
    const auto minute = rest.size() >= 2 ? parseSmall(rest.first(2), 2) : std::nullopt;
    if (!hour || !minute)
        return std::nullopt;
    const QTime time(*hour, *minute);
    if (!time.isValid())
        return std::nullopt;
    // The listing omits the year for recent entries: this year, unless that lies in the future.
    const qint64 limit = now.key + 1440;
    const int year = now.year;
    // With now at 10 January 2024 12:00, "Jan 11 09:00" is within the one-day limit and stays in
    // 2024, while "Dec 31 08:00" falls to 2023. A day that this year lacks also falls back: "Feb
    // 29" seen in March 2025 becomes 2024.
    for (int y : {year, year - 1}) {
        const QDate date(y, month, *day);
        if (date.isValid() && (y < year || wallClockKey(date, time) <= limit))
            return ListingDate{date, time};
    }
    return std::nullopt;
}

std::optional<ListingDate> ntDate(QByteArrayView datePart, QByteArrayView timePart)
{
    // mm-dd-yy or mm-dd-yyyy
    if (datePart.size() != 8 && datePart.size() != 10)
        return std::nullopt;
    if (datePart[2] != '-' || datePart[5] != '-')
        return std::nullopt;
    const auto month = parseSmall(datePart.sliced(0, 2), 2);
    const auto day = parseSmall(datePart.sliced(3, 2), 2);
    auto year = parseDigits(datePart.sliced(6));
    if (!month || !day || !year)
        return std::nullopt;
    // 98 becomes 1998, 69 becomes 2069 and 70 becomes 1970; a four-digit year is left alone.
    if (datePart.size() == 8)
        *year += *year < 70 ? 2000 : 1900;
    const QDate date(int(*year), *month, *day);
    if (!date.isValid())
        return std::nullopt;
    QTime time(0, 0);
    const qsizetype colon = findChar(timePart, ':');
    if (colon >= 0) {
        auto hour = parseSmall(timePart.first(colon), 2);
        const QByteArrayView rest = timePart.sliced(colon + 1);
        const auto minute = rest.size() >= 2 ? parseSmall(rest.first(2), 2) : std::nullopt;
        if (!hour || !minute)
            return std::nullopt;
        const QByteArrayView half = rest.sliced(2);
        // Without a suffix the hour is taken as 24-hour time. 11PM becomes 23 and 12AM becomes 0,
        // while 12PM is already right and stays 12.
        if (half.size() >= 2) {
            const char h0 = char(half[0] | 0x20), h1 = char(half[1] | 0x20);
            if (h0 == 'p' && h1 == 'm' && *hour >= 1 && *hour <= 11)
                *hour += 12;
            else if (h0 == 'a' && h1 == 'm' && *hour == 12)
                *hour = 0;
        }
        time = QTime(*hour, *minute);
        if (!time.isValid())
            return std::nullopt;
    }
    return ListingDate{date, time};
}

// Checks shape, not range: "99-99-99" passes here and is refused by ntDate(). Length alone would
// not do, as "drwxr-xr-x" also has ten characters.
bool looksLikeNtDate(QByteArrayView f)
{
    if (f.size() != 8 && f.size() != 10)
        return false;
    for (qsizetype i = 0; i < f.size(); ++i) {
        const bool dash = i == 2 || i == 5;
        if (dash ? f[i] != '-' : (f[i] < '0' || f[i] > '9'))
            return false;
    }
    return true;
}

// upper must be given in capitals, since only s is folded, and only its ASCII letters.
bool equalsUpper(QByteArrayView s, const char* upper)
{
    qsizetype i = 0;
    for (; upper[i]; ++i) {
        if (i >= s.size())
            return false;
        char c = s[i];
        if (c >= 'a' && c <= 'z')
            c = char(c - 32);
        if (c != upper[i])
            return false;
    }
    // All of upper has matched; s must end here too, or "<DIR>x" would count as "<DIR>".
    return i == s.size();
}

int kindFromAttributes(QByteArrayView attributes)
{
    // Clearing bit 0x20 makes 'd' and 'D' alike. An empty field becomes '\0' and so counts as a
    // file.
    const char c = attributes.isEmpty() ? '\0' : char(attributes[0] & ~0x20);
    if (c == 'D')
        return ListingKind::Folder;
    if (c == 'L')
        return ListingKind::Link;
    return ListingKind::File;
}

unsigned code(char c)
{
    return static_cast<unsigned char>(c);
}
unsigned code(QChar c)
{
    return c.unicode();
}

template <class View>
void splitInto(View s, unsigned sep, auto&& append)
{
    // Works on offsets into the text, so a long run of blanks costs one pass.
    int count = 0;
    qsizetype pos = 0;
    const qsizetype n = s.size();
    auto isSkippable = [](auto c) { return code(c) <= 0x20; };
    while (pos < n) {
        qsizetype p = pos;
        while (p < n && code(s[p]) != sep)
            ++p;
        if (p == n)
            break;
        // A separator right at pos, such as a leading one, gives no field. So each field handed
        // out has at least one character, which parse() relies on when it takes first(1).
        if (p > pos) {
            append(s.sliced(pos, p - pos));
            // Stopping here leaves a ninth-column name like "my file" whole, and keeps the count
            // within the nine entries of ListingFields.
            if (++count == 8) {
                pos = p + 1;  // exactly one separator after the eighth field
                break;
            }
        }
        pos = p + 1;
        while (pos < n && isSkippable(s[pos]))
            ++pos;
    }
    if (pos < n)
        append(s.sliced(pos));
}

}  // namespace

ListingFields splitListingFields(QByteArrayView text, char sep)
{
    ListingFields out;
    splitInto(text, code(sep), [&](QByteArrayView f) { out.field[out.count++] = f; });
    return out;
}

QStringList SplitListingLine(const QString& text, QChar sep)
{
    QStringList out;
    splitInto(QStringView(text), sep.unicode(), [&](QStringView f) { out.append(f.toString()); });
    return out;
}

QByteArrayView stripAnsiColor(QByteArrayView text)
{
    if (text.isEmpty() || text[0] != '\x1b')
        return text;
    // For example, ESC "[01;34mdocs" ESC "[0m" gives "docs". The result is still a view into the
    // same bytes.
    const qsizetype m = findChar(text, 'm');
    if (m < 0)
        return text;
    QByteArrayView rest = text.sliced(m + 1);
    const qsizetype esc = findChar(rest, '\x1b');
    return esc < 0 ? rest : rest.first(esc);
}

int MonthNumber(QByteArrayView text)
{
    static const char* const names[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (int i = 0; i < 12; ++i)
        if (equalsUpper(text, names[i]))
            return i + 1;
    return 1;
}

std::optional<ListingDate> parseUnixListDate(QByteArrayView text, const QDateTime& now)
{
    QByteArrayView a, b, c;
    if (!threeParts(text, a, b, c))
        return std::nullopt;
    return unixDate(a, b, c, Now(now));
}

std::optional<ListingDate> parseNtListDate(QByteArrayView text)
{
    ListingFields f = splitListingFields(text, ' ');
    if (f.count < 1 || f.count > 2)
        return std::nullopt;
    return ntDate(f.field[0], f.count == 2 ? f.field[1] : QByteArrayView());
}

ListingLineParser::ListingLineParser(bool systIsWindowsNt, const QDateTime& now)
    : nt_(systIsWindowsNt), nowKey_(wallClockKey(now.date(), now.time())), nowYear_(now.date().year())
{}

QString ListingLineParser::shared(QByteArrayView bytes)
{
    // Borrows the bytes for the lookup, so a text already in the pool costs no copy.
    const QByteArray key = QByteArray::fromRawData(bytes.data(), bytes.size());
    auto it = pool_.constFind(key);
    if (it != pool_.constEnd())
        return *it;
    QString text = decodeServerText(bytes);
    // The pool outlives the line, so the stored key is a real copy. Once it holds 4096 texts it
    // stops growing; later new ones are decoded each time.
    if (pool_.size() < 4096)
        pool_.insert(QByteArray(bytes.data(), bytes.size()), text);
    return text;
}

std::optional<ParsedListingLine> ListingLineParser::parse(QByteArrayView line)
{
    const ListingFields f = splitListingFields(line, ' ');
    const int n = f.count;
    const auto& F = f.field;
    static const QString blank = QStringLiteral(" ");

    ParsedListingLine out;
    ListingItem& item = out.item;
    QByteArrayView name, size;
    std::optional<ListingDate> date;

    // An NT server may also list in Unix style, so the first field's shape decides. Below five
    // fields no Unix layout fits; the NT one needs four: date, time, size and name.
    if (nt_ && (n < 5 || looksLikeNtDate(F[0]))) {
        if (n < 4)
            return std::nullopt;
        // The name is everything after the size or "<DIR>" column. Servers of this kind start it at
        // a fixed column, which keeps names that begin with blanks; otherwise skip the padding.
        const qsizetype end = F[2].data() + F[2].size() - line.data();
        constexpr qsizetype nameColumn = 39;
        // With the size ending at offset 38, one blank is skipped and the name starts at 39, so a
        // further blank there belongs to the name. A non-blank before 39 means other padding, and
        // all blanks are skipped.
        qsizetype start = end;
        while (start < line.size() && line[start] == ' ' && start < nameColumn)
            ++start;
        if (start < nameColumn || start >= line.size()) {
            start = end;
            while (start < line.size() && line[start] == ' ')
                ++start;
        }
        name = stripAnsiColor(line.sliced(start));
        const bool folder = equalsUpper(F[2], "<DIR>");
        item.kind = folder ? ListingKind::Folder : ListingKind::File;
        item.attributes = folder ? QStringLiteral("D") : QStringLiteral("-");
        out.fullAttributes = item.attributes;
        item.owner = blank;
        item.group = blank;
        date = ntDate(F[0], F[1]);
        if (folder) {
            item.size = 0;
        } else {
            size = F[2];
        }
    } else {
        QByteArrayView attributes = F[0];
        bool wholeAttributes = true;
        // A link in the layout without a group: "-> target" lands in the ninth field and the name
        // is F[7]. This must be tested before the plain nine-field case, which would take "->
        // target" as the name.
        if (n >= 9 && F[8].startsWith("->")) {
            name = F[7];
            size = F[3];
            date = unixDate(F[4], F[5], F[6], Now{nowKey_, nowYear_});
            item.owner = shared(F[2]);
            item.group = blank;
        } else if (n >= 9) {
            name = F[8];
            size = F[4];
            date = unixDate(F[5], F[6], F[7], Now{nowKey_, nowYear_});
            item.owner = shared(F[2]);
            item.group = shared(F[3]);
        } else if (n == 8) {
            // There is no group column, so size, date and name each sit one place further left
            // than with nine fields.
            name = F[7];
            size = F[3];
            date = unixDate(F[4], F[5], F[6], Now{nowKey_, nowYear_});
            item.owner = shared(F[2]);
            item.group = blank;
            wholeAttributes = false;
        } else if (n == 7) {
            name = F[6];
            size = F[2];
            date = unixDate(F[3], F[4], F[5], Now{nowKey_, nowYear_});
            item.owner = blank;
            item.group = blank;
            wholeAttributes = false;
        } else {
            return std::nullopt;
        }
        out.fullAttributes = shared(attributes);
        // The seven- and eight-field layouts show just the type letter in the row; fullAttributes
        // still has the whole field.
        item.attributes = wholeAttributes ? out.fullAttributes : shared(attributes.first(1));
        item.kind = kindFromAttributes(attributes);
        name = stripAnsiColor(name);
        // Only a link carries its target after the name.
        if (item.kind == ListingKind::Link) {
            // The first arrow counts: "a -> b -> c" gives "a".
            const qsizetype arrow = findText(name, " -> ");
            if (arrow >= 0)
                name = name.first(arrow);
        }
    }

    // Comes after the colour and link target are cut off, so a coloured ".." is refused too.
    if (name.isEmpty() || name == "." || name == "..")
        return std::nullopt;
    if (!size.isEmpty()) {
        const auto value = parseDigits(size);
        // Text that is no number, or too large, gives 0 with sizeKnown false; sizeKey() in
        // ListingSort.cpp then ranks it as -1, below an empty file.
        item.size = value.value_or(0);
        item.sizeKnown = value.has_value();
    }
    if (date) {
        item.date = date->date;
        item.time = date->time;
    }
    // name is only a view into line, so the row needs its own copy of the server's bytes.
    item.rawName = QByteArray(name.data(), name.size());
    item.name = decodeServerText(name);
    return out;
}

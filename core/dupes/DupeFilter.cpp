#include "core/dupes/DupeFilter.h"

#include <QHash>
#include <algorithm>

namespace dupefilter {

namespace {

const QString kParent = QStringLiteral("..");

bool stop(const Hooks& hooks)
{
    return hooks.cancelled && hooks.cancelled();
}
void examined(const Hooks& hooks, int row, int pairs)
{
    if (hooks.examined)
        hooks.examined(row, pairs);
}

QStringList exactForms(const QString& name)
{
    const QString lower = name.toLower();
    return {lower, QString(lower).replace(u'_', u'.'), QString(lower).replace(u'.', u'_')};
}

std::vector<int> sortedIndices(const std::vector<bool>& removed)
{
    std::vector<int> out;
    for (size_t i = 0; i < removed.size(); ++i)
        if (removed[i])
            out.push_back(int(i));
    return out;
}

// One exact pass: each alive row of `from`, last to first, against the alive rows of `against`,
// taking the last one whose name equals one of its forms.
void exactPass(const QStringList& from, std::vector<bool>& fromRemoved, const QStringList& against,
               std::vector<bool>& againstRemoved, Result& result, const Hooks& hooks)
{
    QHash<QString, std::vector<int>> byName;  // lower-case name -> alive rows, ascending
    for (int j = 0; j < against.size(); ++j)
        if (!againstRemoved[size_t(j)])
            byName[against[j].toLower()].push_back(j);
    // The rows of `from` that are gone before i, so the progress shows the list as it stands.
    std::vector<int> goneBefore(size_t(from.size()) + 1, 0);
    for (int i = 0; i < from.size(); ++i)
        goneBefore[size_t(i) + 1] = goneBefore[size_t(i)] + (fromRemoved[size_t(i)] ? 1 : 0);

    for (int i = int(from.size()) - 1; i >= 0; --i) {
        if (stop(hooks)) {
            result.cancelled = true;
            return;
        }
        if (fromRemoved[size_t(i)])
            continue;
        int best = -1;
        for (const QString& form : exactForms(from[i])) {
            auto it = byName.find(form);
            if (it == byName.end())
                continue;
            std::vector<int>& rows = it.value();
            while (!rows.empty() && againstRemoved[size_t(rows.back())])
                rows.pop_back();
            if (!rows.empty())
                best = std::max(best, rows.back());
        }
        if (best >= 0 && from[i] != kParent && against[best] != kParent) {
            againstRemoved[size_t(best)] = true;
            fromRemoved[size_t(i)] = true;
            ++result.pairs;
        }
        examined(hooks, i - goneBefore[size_t(i)], result.pairs);
    }
}

// The alive names of one list, lower case, searched for a text inside any of them: the first
// line holding it is where the text first occurs in the names joined by CR LF. Every trigram
// maps to the lines holding it, so a text is checked only against the lines that hold its
// rarest trigram. The parent row's line is left empty: no form may match it.
class NameIndex {
public:
    NameIndex(const QStringList& names, const std::vector<bool>& removed)
    {
        for (int i = 0; i < names.size(); ++i) {
            if (removed[size_t(i)])
                continue;
            row.push_back(i);
            lines.push_back(names[i] == kParent ? QString() : names[i].toLower());
            const QString& line = lines.back();
            const int lineNo = int(lines.size()) - 1;
            for (qsizetype p = 0; p + 3 <= line.size(); ++p) {
                std::vector<int>& at = trigrams_[key(line, p)];
                if (at.empty() || at.back() != lineNo)
                    at.push_back(lineNo);
            }
        }
    }

    // The first line holding text, or -1.
    int firstLineHolding(const QString& text) const
    {
        if (text.size() < 3 || text.contains(u'\r') || text.contains(u'\n'))
            return scanJoined(text);
        const std::vector<int>* rarest = nullptr;
        for (qsizetype p = 0; p + 3 <= text.size(); ++p) {
            auto it = trigrams_.constFind(key(text, p));
            if (it == trigrams_.cend())
                return -1;
            if (!rarest || it->size() < rarest->size())
                rarest = &it.value();
        }
        for (int lineNo : *rarest)
            if (lines[size_t(lineNo)].contains(text))
                return lineNo;
        return -1;
    }

    std::vector<int> row;  // original row index of each line
    std::vector<QString> lines;

private:
    static quint64 key(const QString& s, qsizetype p)
    {
        return quint64(s[p].unicode()) << 32 | quint64(s[p + 1].unicode()) << 16 | s[p + 2].unicode();
    }

    // Short texts (and names holding line breaks) are searched in the joined text itself.
    int scanJoined(const QString& text) const
    {
        if (joined_.isNull()) {
            for (size_t i = 0; i < lines.size(); ++i) {
                if (i)
                    joined_ += QStringLiteral("\r\n");
                lineStart_.push_back(joined_.size());
                joined_ += lines[i];
            }
            if (joined_.isNull())
                joined_ = QStringLiteral("");
        }
        const qsizetype at = joined_.indexOf(text);
        if (at < 0)
            return -1;
        return int(std::upper_bound(lineStart_.begin(), lineStart_.end(), at) - lineStart_.begin()) - 1;
    }

    QHash<quint64, std::vector<int>> trigrams_;
    mutable QString joined_;
    mutable std::vector<qsizetype> lineStart_;
};

// One partial pass: every alive row of `from`, last to first; the first form found anywhere
// in the other list's text decides, its line names the other row, which is recorded; the row
// itself is removed at once. Returns the recorded rows of `against`.
void partialPass(const QStringList& from, std::vector<bool>& fromRemoved, const QStringList& against,
                 std::vector<bool>& againstRemoved, bool firstPass, Result& result, const Hooks& hooks)
{
    const NameIndex index(against, againstRemoved);
    std::vector<int> alive;
    for (int i = 0; i < from.size(); ++i)
        if (!fromRemoved[size_t(i)])
            alive.push_back(i);
    std::vector<bool> recorded(againstRemoved.size(), false);
    for (int k = int(alive.size()) - 1; k >= 0; --k) {
        if (stop(hooks)) {
            result.cancelled = true;
            return;
        }
        const int i = alive[size_t(k)];
        const QString lower = from[i].toLower();
        const QString toDash1 = firstPass ? QString(lower).replace(u'_', u'-') : QString(lower).replace(u'.', u'-');
        const QString toDash2 = firstPass ? QString(lower).replace(u'.', u'-') : QString(lower).replace(u'_', u'-');
        const QString forms[] = {lower, QString(lower).replace(u'_', u'.'), QString(lower).replace(u'.', u'_'), toDash1,
                                 toDash2};
        int line = -1;
        if (from[i] != kParent && !lower.isEmpty()) {
            for (const QString& form : forms) {
                line = index.firstLineHolding(form);
                if (line >= 0)
                    break;
            }
        }
        if (line >= 0) {
            recorded[size_t(index.row[size_t(line)])] = true;
            fromRemoved[size_t(i)] = true;
            ++result.pairs;
        }
        examined(hooks, k, result.pairs);
    }
    for (size_t j = 0; j < recorded.size(); ++j)
        if (recorded[j])
            againstRemoved[j] = true;
}

}

Result exactMatch(const QStringList& left, const QStringList& right, const Hooks& hooks)
{
    Result result;
    std::vector<bool> leftRemoved(size_t(left.size()), false), rightRemoved(size_t(right.size()), false);
    exactPass(left, leftRemoved, right, rightRemoved, result, hooks);
    if (!result.cancelled)
        exactPass(right, rightRemoved, left, leftRemoved, result, hooks);
    if (result.cancelled)
        return result;
    result.left = sortedIndices(leftRemoved);
    result.right = sortedIndices(rightRemoved);
    return result;
}

Result partialMatch(const QStringList& left, const QStringList& right, const Hooks& hooks)
{
    Result result;
    std::vector<bool> leftRemoved(size_t(left.size()), false), rightRemoved(size_t(right.size()), false);
    partialPass(left, leftRemoved, right, rightRemoved, true, result, hooks);
    if (!result.cancelled)
        partialPass(right, rightRemoved, left, leftRemoved, false, result, hooks);
    if (result.cancelled)
        return result;
    result.left = sortedIndices(leftRemoved);
    result.right = sortedIndices(rightRemoved);
    return result;
}

QString elapsedText(qint64 ms)
{
    return " " + (ms == 0 ? QString() : QString::number(ms)) + "ms";
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month];
}

Yesterday yesterdayFolder(const QString& today, int year)
{
    Yesterday y;
    const qsizetype n = today.size();
    y.dayText = today.mid(std::max<qsizetype>(0, n - 3), std::min<qsizetype>(2, n - 1));
    bool ok = false;
    const int day = y.dayText.toInt(&ok);
    if (!ok || n < 3) {
        y.error = Yesterday::Error::DayNotANumber;
        return y;
    }
    // A day or month outside the calendar would name a folder that cannot be meant.
    if (day < 1 || day > 31) {
        y.error = Yesterday::Error::DateOutOfRange;
        return y;
    }
    if (day > 1) {
        y.folder = today.left(n - 3) + QString::asprintf("%02d", day - 1);
        return y;
    }
    const int month = n >= 5 ? today.mid(n - 5, 2).toInt(&ok) : (ok = false, 0);
    if (!ok || month < 1 || month > 12) {
        y.error = Yesterday::Error::DateOutOfRange;
        return y;
    }
    const int previous = month == 1 ? 12 : month - 1;
    y.folder = today.left(n - 5) + QString::asprintf("%02d%02d", previous, DaysInMonth(year, previous));
    return y;
}

}

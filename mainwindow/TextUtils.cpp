/*
 * Takes paths apart, completes them with a closing separator, and filters or replaces text. The
 * path helpers are templates with one body for QString and QByteArray, so decoded names and raw
 * server bytes follow the same rules. Both '/' and the backslash count as separators.
 */
#include "mainwindow/TextUtils.h"

namespace {

template <class S>
qsizetype lastSeparator(const S& path)
{
    return std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
}

// Drops a closing separator before cutting, so "/pub/new/" gives "new". A path with no separator
// at all, such as "new", gives an empty result.
template <class S>
S lastPathPart(S path)
{
    if (path.endsWith('\\'))
        path.chop(1);
    if (path.endsWith('/'))
        path.chop(1);
    const qsizetype sep = lastSeparator(path);
    return sep < 0 ? S() : path.mid(sep + 1);
}

// Adds the kind of separator the path already uses: "/pub" becomes "/pub/" and "C:\pub" becomes
// "C:\pub\". An empty path, "/" and a name without a separator come back unchanged, and '/' wins
// where both kinds occur.
template <class S>
S includeTrailingSlash(const S& path)
{
    if (path.isEmpty() || path == S("/"))
        return path;
    if (path.contains('/') && !path.endsWith('/'))
        return path + '/';
    if (path.contains('\\') && !path.endsWith('\\'))
        return path + '\\';
    return path;
}

// Keeps the separator at the end: "/pub/new" gives "/pub/". A path that already ends in one comes
// back whole.
template <class S>
S extractParentPath(const S& path)
{
    const qsizetype sep = lastSeparator(path);
    return sep < 0 ? S() : path.left(sep + 1);
}

// Unlike lastPathPart it does not drop a closing separator, so "/pub/new/" gives an empty name.
template <class S>
S extractPathName(const S& path)
{
    const qsizetype sep = lastSeparator(path);
    return sep < 0 ? S() : path.mid(sep + 1);
}

}

QString DigitsOnly(const QString& text)
{
    // Only empty input yields "0"; text without digits, such as "abc", gives an empty string. Only
    // '0' to '9' count, not the digits of other scripts.
    if (text.isEmpty())
        return QStringLiteral("0");
    QString digits;
    for (QChar ch : text)
        if (ch >= u'0' && ch <= u'9')
            digits.append(ch);
    return digits;
}

QString ReplaceText(const QString& text, const QString& searched, const QString& replacement, bool firstOnly)
{
    // An empty search text is found at every position, so the loop below would never end.
    if (searched.isEmpty())
        return text;
    QString result = text;
    // A shorter replacement shrinks the text, so searching again always ends. An occurrence
    // before p - |searched| + 1 would have been found before p, so resuming there gives the
    // same result as searching from the start. A longer or equal one is skipped over instead.
    const bool shrinks = replacement.size() < searched.size();
    qsizetype p = result.indexOf(searched);
    while (p >= 0) {
        result.replace(p, searched.size(), replacement);
        if (firstOnly)
            break;
        // Removing "ab" from "aabb" shows the step back: the match at 1 leaves "ab", the search
        // resumes at 1 - 2 + 1 = 0 and removes that too. Replacing "a" by "aa" resumes behind the
        // new text, so it is not matched again.
        const qsizetype from = shrinks ? std::max<qsizetype>(0, p - searched.size() + 1) : p + replacement.size();
        p = result.indexOf(searched, from);
    }
    return result;
}

// The public functions only choose the text type; the rules are in the templates above.
QString LastPathPart(const QString& path) { return lastPathPart(path); }
QByteArray LastPathPart(const QByteArray& path) { return lastPathPart(path); }
QString IncludeTrailingSlash(const QString& path) { return includeTrailingSlash(path); }
QByteArray IncludeTrailingSlash(const QByteArray& path) { return includeTrailingSlash(path); }
QString ExtractParentPath(const QString& path) { return extractParentPath(path); }
QByteArray ExtractParentPath(const QByteArray& path) { return extractParentPath(path); }
QString ExtractPathName(const QString& path) { return extractPathName(path); }
QByteArray ExtractPathName(const QByteArray& path) { return extractPathName(path); }

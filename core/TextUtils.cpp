#include "core/TextUtils.h"

namespace {

template <class S>
qsizetype lastSeparator(const S& path)
{
    return std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
}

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

template <class S>
S extractParentPath(const S& path)
{
    const qsizetype sep = lastSeparator(path);
    return sep < 0 ? S() : path.left(sep + 1);
}

template <class S>
S extractPathName(const S& path)
{
    const qsizetype sep = lastSeparator(path);
    return sep < 0 ? S() : path.mid(sep + 1);
}

}

QString DigitsOnly(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("0");
    QString digits;
    for (QChar ch : text)
        if (ch >= u'0' && ch <= u'9')
            digits.append(ch);
    return digits;
}

namespace {

// Replaces every occurrence once, left to right: the answer when replacing again from the start
// would never end.
QString replaceEachOnce(const QString& text, const QString& searched, const QString& replacement)
{
    QString result = text;
    return result.replace(searched, replacement);
}

}

QString ReplaceText(const QString& text, const QString& searched, const QString& replacement, bool firstOnly)
{
    if (searched.isEmpty())
        return text;
    if (firstOnly) {
        QString result = text;
        const qsizetype p = result.indexOf(searched);
        if (p >= 0)
            result.replace(p, searched.size(), replacement);
        return result;
    }
    if (replacement.contains(searched))
        return replaceEachOnce(text, searched, replacement);
    // Characters move one by one onto the result, which never holds an occurrence; the first
    // one to appear at its end is the leftmost of the whole new text, as a search from the start
    // would find it. It is replaced and the replacement is fed through again, since it may
    // complete another occurrence with what stands before or after it.
    const qsizetype k = searched.size();
    // Some replacements make the text grow without end ("ab" by "bbaa" doubles the b's for every
    // a): past this much work the text is given up on and each occurrence replaced once.
    const qsizetype budget = 16 * (text.size() + replacement.size()) + (qsizetype(1) << 20);
    qsizetype work = 0;
    QString result;
    result.reserve(text.size());
    QString pending;  // characters to take before the rest of the text, last one first
    qsizetype next = 0;
    while (!pending.isEmpty() || next < text.size()) {
        if (++work > budget)
            return replaceEachOnce(text, searched, replacement);
        if (!pending.isEmpty()) {
            result.append(pending.back());
            pending.chop(1);
        } else {
            result.append(text.at(next++));
        }
        if (result.size() >= k && QStringView(result).right(k) == searched) {
            result.chop(k);
            for (qsizetype i = replacement.size() - 1; i >= 0; --i)
                pending.append(replacement.at(i));
        }
    }
    return result;
}

QString LastPathPart(const QString& path)
{
    return lastPathPart(path);
}
QByteArray LastPathPart(const QByteArray& path)
{
    return lastPathPart(path);
}
QString IncludeTrailingSlash(const QString& path)
{
    return includeTrailingSlash(path);
}
QByteArray IncludeTrailingSlash(const QByteArray& path)
{
    return includeTrailingSlash(path);
}
QString ExtractParentPath(const QString& path)
{
    return extractParentPath(path);
}
QByteArray ExtractParentPath(const QByteArray& path)
{
    return extractParentPath(path);
}
QString ExtractPathName(const QString& path)
{
    return extractPathName(path);
}
QByteArray ExtractPathName(const QByteArray& path)
{
    return extractPathName(path);
}

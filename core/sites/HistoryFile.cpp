#include "core/sites/HistoryFile.h"

#include "core/sites/PasswordScrambler.h"
#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"

namespace HistoryFile {

QStringList load(const QString& path)
{
    QByteArray data;
    if (!platform::readWholeFile(path, data))
        return {};
    QStringList entries;
    const QList<QByteArray> lines = platform::splitLines(data);
    for (qsizetype i = 0; i < lines.size() && i < kShownEntries; ++i) {
        const QString line = platform::decodeTextLine(lines[i]).trimmed();
        if (line.isEmpty())
            break;
        try {
            entries << ScramblePassword(false, line);
        } catch (const ScrambleError&) {
            // A damaged line costs only its own entry.
        }
    }
    return entries;
}

bool add(const QString& path, const QStringList& loaded, const QString& entry)
{
    if (loaded.contains(entry))
        return false;
    QStringList lines{ScramblePassword(true, entry)};
    for (const QString& old : loaded)
        lines << ScramblePassword(true, old);
    platform::writeFileAtomically(path, platform::encodeTextFile(lines));
    return true;
}

namespace {

// Begins an entry whose fields are escaped. No server typed into the box begins with it.
constexpr char16_t kEscapedMark = u'\x01';

QString escaped(QString field)
{
    return field.replace(QStringLiteral("%"), QStringLiteral("%25")).replace(QStringLiteral(":"), QStringLiteral("%3A"));
}

QString unescaped(const QString& field)
{
    QString text;
    text.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QStringView code = QStringView(field).mid(i, 3);
        if (code.compare(u"%3A", Qt::CaseInsensitive) == 0 || code == u"%25") {
            text += code == u"%25" ? u'%' : u':';
            i += 2;
        } else {
            text += field.at(i);
        }
    }
    return text;
}

Fields splitPlain(const QString& entry)
{
    Fields f;
    QString* parts[] = {&f.server, &f.user, &f.password, &f.port};
    qsizetype from = 0;
    for (QString* part : parts) {
        const qsizetype colon = entry.indexOf(u':', from);
        if (colon < 0) {
            *part = entry.mid(from);
            return f;
        }
        *part = entry.mid(from, colon - from);
        from = colon + 1;
    }
    f.path = entry.mid(from);
    return f;
}

}

Fields split(const QString& entry)
{
    if (!entry.startsWith(kEscapedMark))
        return splitPlain(entry);
    // A damaged entry with more than five fields keeps the rest in its path, as the plain form.
    const Fields raw = splitPlain(entry.mid(1));
    return {unescaped(raw.server), unescaped(raw.user), unescaped(raw.password), unescaped(raw.port),
            unescaped(raw.path)};
}

QString join(const Fields& f)
{
    const QStringList shifting{f.server, f.user, f.password, f.port};
    const bool plainKeepsFields = !shifting.join(QString()).contains(u':') && !f.server.startsWith(kEscapedMark);
    if (plainKeepsFields)
        return QStringList{f.server, f.user, f.password, f.port, f.path}.join(u':');
    return kEscapedMark
           + QStringList{escaped(f.server), escaped(f.user), escaped(f.password), escaped(f.port), escaped(f.path)}.join(
               u':');
}

bool isAnonymousLogin(const Fields& f)
{
    return f.user.compare(u"anonymous", Qt::CaseInsensitive) == 0;
}

}

/*
 * Loads and extends the connection history and takes its entries apart. add rewrites the whole
 * file from the list it is given, normally the result of load, so lines that load skipped or did
 * not reach are gone after a write.
 */
#include "dialogs/HistoryFile.h"

#include "mainwindow/PasswordScrambler.h"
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
    // The limit counts lines, not entries: a damaged line still uses up one of the 15.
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

Fields split(const QString& entry)
{
    Fields f;
    QString* parts[] = {&f.server, &f.user, &f.password, &f.port};
    qsizetype from = 0;
    for (QString* part : parts) {
        const qsizetype colon = entry.indexOf(u':', from);
        // A short entry leaves the remaining fields empty: "host:bob" sets only server and user.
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

QString join(const Fields& f)
{
    // Empty fields still get their separators, so server "h" and path "/a" give "h::::/a" and
    // split finds the path again.
    return QStringList{f.server, f.user, f.password, f.port, f.path}.join(u':');
}

bool isAnonymousLogin(const Fields& f)
{
    return f.user.compare(u"anonymous", Qt::CaseInsensitive) == 0;
}

}

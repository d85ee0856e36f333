/*
 * Converts queue entries to the bytes of a queue file and back. serialize and parse work in
 * memory, and save and load put the file access around them. Reading is tolerant line by line: a
 * line that does not parse is noted by its number and the rest still loads.
 */
#include "core/queue/QueueFile.h"

#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"

#include <QFile>

namespace QueueFile {

namespace {

constexpr char kSourceMark = char(0xFF);
constexpr char kTargetMark = char(0xFE);
constexpr char kSizeMark = char(0xFA);

// A raw byte such as 0xFF in a Latin-1 name would be taken for a separator on reading. UTF-8 never
// contains 0xFF, 0xFE or 0xFA, so the shown text can stand in, at the cost of the exact bytes.
QByteArray remotePathField(const QByteArray& wire, const QString& shown)
{
    for (char mark : {kSourceMark, kTargetMark, kSizeMark})
        if (wire.contains(mark))
            return shown.toUtf8();
    return wire;
}

bool allDigits(const QByteArray& text)
{
    if (text.isEmpty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::optional<QueueEntry> parseLine(const QByteArray& line)
{
    const qsizetype sourceAt = line.indexOf(kSourceMark);
    const qsizetype targetAt = line.indexOf(kTargetMark);
    const qsizetype sizeAt = line.indexOf(kSizeMark);
    // A missing mark gives -1 and fails one of these tests. The first mark cannot stand before
    // index 2, since one kind digit and at least one direction digit precede it.
    if (sourceAt < 2 || targetAt < sourceAt || sizeAt < targetAt)
        return std::nullopt;
    const QByteArray kindText = line.left(1);
    const QByteArray directionText = line.mid(1, sourceAt - 1);
    // toInt returns 0 for a number too large for it, and 0 is a valid direction, so the length is
    // limited first.
    if (!allDigits(kindText) || !allDigits(directionText) || directionText.size() > 2)
        return std::nullopt;
    const int kind = kindText.toInt();
    const int direction = directionText.toInt();
    // A kind or direction the runner does not know would block the queue at that entry.
    if (kind < qkFolder || kind > qkFile || !isValidQueueDirection(direction))
        return std::nullopt;
    QueueEntry e;
    e.kind = kind;
    e.direction = QueueDirection(direction);
    const QByteArray source = line.mid(sourceAt + 1, targetAt - sourceAt - 1);
    const QByteArray target = line.mid(targetAt + 1, sizeAt - targetAt - 1);
    if (sourceIsRemote(e.direction))
        e.setRemoteSource(source);
    else
        e.source = platform::decodeTextLine(source);
    if (targetIsRemote(e.direction))
        e.setRemoteTarget(target);
    else
        e.target = platform::decodeTextLine(target);
    e.size = platform::decodeTextLine(line.mid(sizeAt + 1));
    if (e.source.isEmpty() || e.target.isEmpty())
        return std::nullopt;
    return e;
}

}

QByteArray serialize(const QList<QueueEntry>& entries)
{
    QByteArray out;
    for (const QueueEntry& e : entries) {
        out += QByteArray::number(e.kind);
        out += QByteArray::number(int(e.direction));
        out += kSourceMark;
        out += sourceIsRemote(e.direction) ? remotePathField(e.sourceWire(), e.source) : e.source.toUtf8();
        out += kTargetMark;
        out += targetIsRemote(e.direction) ? remotePathField(e.targetWire(), e.target) : e.target.toUtf8();
        out += kSizeMark;
        out += e.size.toUtf8();
        out += "\r\n";
    }
    return out;
}

Contents parse(const QByteArray& data)
{
    Contents result;
    const QList<QByteArray> lines = data.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        // Splitting at LF leaves the CR, which would otherwise end up in the size text; lines
        // ended by LF alone load too.
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;  // a blank line (an editor's last line end) is no entry and no fault
        // Blank lines are counted too, so i + 1 is the line number an editor shows.
        if (auto entry = parseLine(line))
            result.entries.append(*entry);
        else
            result.badLines.append(int(i + 1));
    }
    return result;
}

void save(const QString& path, const QList<QueueEntry>& entries)
{
    platform::writeFileAtomically(path, serialize(entries));
}

LoadResult load(const QString& path)
{
    LoadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Unable to read ") + path + QStringLiteral(": ") + file.errorString();
        return result;
    }
    result.contents = parse(file.readAll());
    return result;
}

}

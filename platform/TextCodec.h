#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// The one codec of the program's text files (settings, lists, statistics, history, queues).
// Lines are written as UTF-8, except U+00FE and U+00FF, which become the single bytes 0xFE and
// 0xFF: in section names they are the escapes of "[" and "]", and those bytes never occur in
// UTF-8, so they survive a round trip exactly. A line that is not valid UTF-8 is read as
// Windows-1252, so files brought from a Windows installation load.
QString decodeTextLine(const QByteArray& line);
QByteArray encodeTextLine(const QString& line);

// Splits file contents at LF, dropping one CR before each LF. A last line without a line end
// is kept; the empty remainder after a final line end is not a line.
QList<QByteArray> splitLines(const QByteArray& data);

// Whole-file forms of the codec: decoded lines, and lines joined with CR LF after each.
QStringList decodeTextFile(const QByteArray& data);
QByteArray encodeTextFile(const QStringList& lines);

}

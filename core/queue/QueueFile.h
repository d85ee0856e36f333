#pragma once

#include "core/queue/QueueEntry.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Queue files ("*.tqf"): one line per entry, kind and direction digits, then the source,
// target and size text separated by the bytes 0xFF, 0xFE and 0xFA, each line ended by CR LF.
// Remote paths are written as the server's bytes, local paths and sizes as UTF-8, so every
// path reads back exactly. A remote path that holds one of the three separator bytes is
// written as the UTF-8 of its shown text instead, which keeps the line readable. Local paths
// in lines written by older Windows installations load as Windows-1252.
namespace QueueFile {

struct Contents {
    QList<QueueEntry> entries;
    QList<int> badLines;  // 1-based numbers of the lines that were not entries and were skipped
};

QByteArray serialize(const QList<QueueEntry>& entries);
Contents parse(const QByteArray& data);

// Replaces the file through a temporary file and a rename, so a failed write keeps the old
// queue file. Throws platform::IniWriteError when the file cannot be written.
void save(const QString& path, const QList<QueueEntry>& entries);

struct LoadResult {
    Contents contents;
    QString error;  // not empty when the file could not be read
};
LoadResult load(const QString& path);

}

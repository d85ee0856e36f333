#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Replaces the file at path with data: written to a temporary file beside it (mode 0600),
// flushed to disk, then renamed over the old one, so a reader sees the old or the new file and
// a failure leaves the old one intact. A symbolic link is followed, not replaced.
// Throws IniWriteError on any failure.
void writeFileAtomically(const QString& path, const QByteArray& data);

// Reads a whole file. Returns false when it exists but cannot be read; a missing file reads
// as empty and returns true.
bool readWholeFile(const QString& path, QByteArray& data);

}

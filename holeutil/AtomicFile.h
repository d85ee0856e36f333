#pragma once

#include <QByteArray>
#include <QString>

namespace lurno {

// Replaces path with data through a temporary file in the same folder, flushed to disk and
// renamed over it, so a crash or a full disk never leaves the file half-written. Creates the
// folder (mode 0700) and the file (mode 0600). On failure returns false with a reason.
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error);

}

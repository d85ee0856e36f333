#pragma once

// Helpers shared by the fuzz targets: the input as Qt bytes, fields of an input, a property
// check that stops the run, and a private scratch folder for targets that go through files.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

// A broken property: say which and abort, so libFuzzer keeps the input as a crash.
#define FUZZ_CHECK(condition)                                                                        \
    do {                                                                                             \
        if (!(condition)) {                                                                          \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                            \
        }                                                                                            \
    } while (0)

namespace fuzz {

inline QByteArray input(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The input split at sep into at most maxFields fields; the last field keeps any further seps.
inline QList<QByteArray> fields(const QByteArray& data, char sep, int maxFields)
{
    QList<QByteArray> out;
    qsizetype from = 0;
    while (out.size() + 1 < maxFields) {
        const qsizetype at = data.indexOf(sep, from);
        if (at < 0)
            break;
        out.append(data.mid(from, at - from));
        from = at + 1;
    }
    out.append(data.mid(from));
    return out;
}

// A folder of this process in memory-backed space (files there cost no disk writes, so a
// target that saves and reloads still runs thousands of inputs a second). Removed at exit.
inline const QString& scratchFolder()
{
    struct Folder {
        QString path;
        Folder()
        {
            const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                           : QDir::tempPath();
            QByteArray pattern = (base + QStringLiteral("/tarnwick-fuzz-XXXXXX")).toLocal8Bit();
            if (!mkdtemp(pattern.data()))
                std::abort();
            path = QString::fromLocal8Bit(pattern);
        }
        ~Folder() { QDir(path).removeRecursively(); }
    };
    static Folder folder;
    return folder.path;
}

// A fresh file path in the scratch folder: the file is removed first, so each input starts clean.
inline QString scratchFile(const QString& name)
{
    const QString path = scratchFolder() + u'/' + name;
    QFile::remove(path);
    return path;
}

// Writes data as the whole file at path.
inline void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        std::abort();
}

}

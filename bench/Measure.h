#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <functional>

// Runs body once to warm up, then `rounds` times, and prints the mean time of one round.
inline void measure(const char* what, int rounds, const std::function<void()>& body)
{
    body();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i)
        body();
    std::printf("%-58s %12.1f us\n", what, double(timer.nsecsElapsed()) / 1000.0 / rounds);
}

// A file of `size` bytes of filler, written a mebibyte at a time; false when it fails.
inline bool writeFilledFile(const QString& path, qint64 size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray block(1 << 20, 'x');
    for (qint64 left = size; left > 0; left -= block.size())
        f.write(block.constData(), std::min<qint64>(left, block.size()));
    return f.error() == QFile::NoError;
}

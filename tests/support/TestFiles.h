#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {

// Reproducible bytes that look random (every byte value occurs), for transfer tests.
QByteArray patternData(qsizetype size, quint32 seed);

// Writes the file, making its folder first; a failure is a test failure.
void writeTestFile(const QString& path, const QByteArray& data);

// The file's bytes, or "<missing>" when it cannot be read.
QByteArray readTestFile(const QString& path);

}

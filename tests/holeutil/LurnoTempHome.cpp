/*
 * Points the environment at a temporary folder on construction and puts the earlier values back on
 * destruction.
 */
#include "tests/holeutil/LurnoTempHome.h"

#include <QDir>
#include <QFile>

namespace lurnotest {

LurnoTempHome::LurnoTempHome()
    : oldHome_(qgetenv("HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME")), oldRuntime_(qgetenv("XDG_RUNTIME_DIR"))
{
    QDir().mkpath(configHome());
    QDir().mkpath(runtimeDir());
    // A runtime folder is expected to be open to its owner only.
    QFile::setPermissions(runtimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", dir_.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", configHome().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtimeDir().toLocal8Bit());
}

static void restore(const char* name, const QByteArray& value)
{
    // Null means the variable was not set, unlike set but empty, so it is removed again.
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

LurnoTempHome::~LurnoTempHome()
{
    restore("HOME", oldHome_);
    restore("XDG_CONFIG_HOME", oldConfig_);
    restore("XDG_RUNTIME_DIR", oldRuntime_);
}

void LurnoTempHome::writeStore(const QByteArray& text) const
{
    // The constructor makes only the config folder, not this one below it.
    QDir().mkpath(configHome() + QStringLiteral("/lurno"));
    QFile f(storePath());
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text);
}

QByteArray LurnoTempHome::readStore() const
{
    QFile f(storePath());
    // A missing store reads the same as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}

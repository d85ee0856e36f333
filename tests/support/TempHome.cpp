/*
 * Saves three environment variables, redirects them into a temporary folder and puts the old
 * values back on destruction.
 */
#include "tests/support/TempHome.h"

#include <QDir>
#include <cstdlib>

namespace testsupport {

TempHome::TempHome()
    : oldHome_(qgetenv("HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME")), oldRuntime_(qgetenv("XDG_RUNTIME_DIR"))
{
    QDir().mkpath(configHome());
    QDir().mkpath(dir_.path() + "/run");
    QFile::setPermissions(dir_.path() + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", dir_.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", configHome().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (dir_.path() + "/run").toLocal8Bit());
}

static void restore(const char* name, const QByteArray& value)
{
    // A null value means the variable was unset, so it is removed rather than left defined but
    // empty.
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

TempHome::~TempHome()
{
    // This body runs before dir_ is destroyed, so the variables stop naming the folder before it
    // is deleted.
    restore("HOME", oldHome_);
    restore("XDG_CONFIG_HOME", oldConfig_);
    restore("XDG_RUNTIME_DIR", oldRuntime_);
}

}

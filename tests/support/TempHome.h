#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// Points HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR at a fresh temporary folder for the
// lifetime of the object, so no test ever reads or writes the user's own files.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString path() const { return dir_.path(); }
    QString configHome() const { return dir_.path() + "/.config"; }

private:
    QTemporaryDir dir_;
    QByteArray oldHome_, oldConfig_, oldRuntime_;
};

}

#pragma once

#include <QString>
#include <QTemporaryDir>

namespace lurnotest {

// HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR in a fresh temporary folder while it lives: no
// test touches the user's store, autostart folder or lock.
class LurnoTempHome {
public:
    LurnoTempHome();
    ~LurnoTempHome();
    LurnoTempHome(const LurnoTempHome&) = delete;
    LurnoTempHome& operator=(const LurnoTempHome&) = delete;

    QString path() const { return dir_.path(); }
    QString configHome() const { return dir_.path() + QStringLiteral("/.config"); }
    QString runtimeDir() const { return dir_.path() + QStringLiteral("/run"); }
    QString storePath() const { return configHome() + QStringLiteral("/lurno/registry.reg"); }
    QString autostartFile() const { return configHome() + QStringLiteral("/autostart/Lurno.desktop"); }

    void writeStore(const QByteArray& text) const;
    QByteArray readStore() const;

private:
    QTemporaryDir dir_;
    QByteArray oldHome_, oldConfig_, oldRuntime_;
};

}

#pragma once

#include <QString>

namespace lurno {

// The autostart value "Lurno": on Linux an XDG autostart entry "Lurno.desktop" whose Exec
// line starts the program by its full path.
class AutostartEntry {
public:
    explicit AutostartEntry(QString folder);
    // $XDG_CONFIG_HOME/autostart (~/.config/autostart when unset).
    static QString userAutostartFolder();
    // The Exec value for a program path: always quoted, with the escapes the Desktop Entry
    // format asks for, so no path can split into other arguments.
    static QString execLine(const QString& program);

    QString filePath() const;
    bool exists() const;
    bool write(const QString& program, QString* error) const;
    bool remove(QString* error) const;

private:
    QString folder_;
};

}

#pragma once

#include <QString>
#include <QStringList>

namespace lurno {

inline const QString SettingsKey = QStringLiteral("Software\\Varkane\\Lurno");

// The settings window's values; the defaults are its controls' initial states, which the
// first run stores.
struct LurnoSettings {
    bool active = true;
    int cutAway = 0;   // 0 cut out the section, 1 keep it; -1 no item
    int maxHoles = 1;  // 1..100
    int shape = 0;     // 0 rectangle, 1 freehand, 2 ellipse, 3 round rectangle; -1 no item
    int penWidth = 2;  // 1..3
    bool solid = false;
    bool trap = true;
    bool startup = true;
    bool save = true;
    bool tray = true;
    bool play = false;
    QString sound;

    bool operator==(const LurnoSettings&) const = default;
};

struct StoredSettings {
    bool firstRun = false;   // no key, or "FirstTime" missing or 1
    LurnoSettings values;    // limited as the controls limit them
    QStringList unreadable;  // values missing or of the wrong type; they read as the default
};

class RegistryStore;

StoredSettings readSettings(const RegistryStore& store);
// The thirteen values in their order, "FirstTime" as 0.
void writeSettings(RegistryStore& store, const LurnoSettings& settings);

}

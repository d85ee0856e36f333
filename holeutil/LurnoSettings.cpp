/*
 * Carries the settings to and from named values under one store key. Reading hands back plain
 * defaults for a first run; otherwise it takes each value by itself, so a bad one costs only its
 * own setting. Writing stores "FirstTime" as 0, which ends the first-run state. The names appear
 * in both functions and must stay equal.
 */
#include "holeutil/LurnoSettings.h"

#include "holeutil/RegistryStore.h"

#include <algorithm>

namespace lurno {

namespace {

// Holds references to the store and the result, so it must not outlive either.
struct Reader {
    const RegistryStore& store;
    StoredSettings& out;

    int integer(const char* name, int fallback, int low, int high)
    {
        const std::optional<qint32> v = store.readInteger(SettingsKey, QString::fromLatin1(name));
        if (!v) {
            out.unreadable << QString::fromLatin1(name);
            return fallback;
        }
        // An out-of-range number is pulled to the nearest limit and not reported: 250 holes become
        // 100, and 0 becomes 1.
        return std::clamp<qint32>(*v, low, high);
    }
    bool flag(const char* name, bool fallback)
    {
        const std::optional<qint32> v = store.readInteger(SettingsKey, QString::fromLatin1(name));
        if (!v) {
            out.unreadable << QString::fromLatin1(name);
            return fallback;
        }
        // Any number but 0 counts as true.
        return *v != 0;
    }
};

}

StoredSettings readSettings(const RegistryStore& store)
{
    StoredSettings out;
    const LurnoSettings d;
    if (!store.keyExists(SettingsKey)) {
        out.firstRun = true;
        return out;
    }
    const std::optional<qint32> firstTime = store.readInteger(SettingsKey, QStringLiteral("FirstTime"));
    // A "FirstTime" that exists but cannot be read as an integer is not a first run, so the other
    // values are still read.
    if (!store.valueExists(SettingsKey, QStringLiteral("FirstTime")) || (firstTime && *firstTime == 1)) {
        out.firstRun = true;
        return out;
    }
    Reader r{store, out};
    LurnoSettings& s = out.values;
    s.active = r.flag("active", d.active);
    s.cutAway = r.integer("cutaway", d.cutAway, -1, 1);
    s.maxHoles = r.integer("maxholes", d.maxHoles, 1, 100);
    s.shape = r.integer("shape", d.shape, -1, 3);
    s.penWidth = r.integer("pw", d.penWidth, 1, 3);
    s.solid = r.flag("solid", d.solid);
    s.trap = r.flag("trap", d.trap);
    s.startup = r.flag("startup", d.startup);
    s.save = r.flag("save", d.save);
    s.tray = r.flag("tray", d.tray);
    s.play = r.flag("play", d.play);
    // A missing sound simply stays empty; it is listed as unreadable only when it exists but gives
    // no string.
    if (store.valueExists(SettingsKey, QStringLiteral("sound"))) {
        const std::optional<QString> sound = store.readString(SettingsKey, QStringLiteral("sound"));
        if (sound)
            s.sound = *sound;
        else
            out.unreadable << QStringLiteral("sound");
    }
    return out;
}

void writeSettings(RegistryStore& store, const LurnoSettings& s)
{
    // Flags go in as 0 or 1, and a -1 for no item as its 32-bit pattern, 4294967295.
    auto dword = [&](const char* name, int value) {
        store.writeInteger(SettingsKey, QString::fromLatin1(name), quint32(value));
    };
    store.createKey(SettingsKey);
    dword("FirstTime", 0);
    dword("active", s.active);
    dword("cutaway", s.cutAway);
    dword("maxholes", s.maxHoles);
    dword("shape", s.shape);
    dword("pw", s.penWidth);
    dword("solid", s.solid);
    dword("trap", s.trap);
    dword("startup", s.startup);
    dword("save", s.save);
    dword("tray", s.tray);
    dword("play", s.play);
    store.writeString(SettingsKey, QStringLiteral("sound"), s.sound);
}

}

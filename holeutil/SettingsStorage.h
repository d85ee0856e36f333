#pragma once

#include "holeutil/AutostartEntry.h"
#include "holeutil/LurnoSettings.h"
#include "holeutil/RegistryStore.h"

namespace lurno {

// Where lurno's settings and its autostart entry live, and the one save that writes both.
class SettingsStorage {
public:
    SettingsStorage();  // the user's own store and autostart folder
    SettingsStorage(QString storePath, QString autostartFolder);

    StoredSettings load() const;
    // Writes the values, then creates or deletes the autostart entry as "startup" says.
    // Returns an empty string, or what failed.
    QString save(const LurnoSettings& settings, const QString& programPath) const;

    const QString& storePath() const { return storePath_; }
    const AutostartEntry& autostart() const { return autostart_; }

private:
    QString storePath_;
    AutostartEntry autostart_;
};

}

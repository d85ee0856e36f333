#include "holeutil/SettingsStorage.h"

namespace lurno {

SettingsStorage::SettingsStorage()
    : SettingsStorage(RegistryStore::userStorePath(), AutostartEntry::userAutostartFolder())
{}

SettingsStorage::SettingsStorage(QString storePath, QString autostartFolder)
    : storePath_(std::move(storePath)), autostart_(std::move(autostartFolder))
{}

StoredSettings SettingsStorage::load() const
{
    RegistryStore store(storePath_);
    store.load();
    return readSettings(store);
}

QString SettingsStorage::save(const LurnoSettings& settings, const QString& programPath) const
{
    RegistryStore store(storePath_);
    store.load();  // keeps whatever else the file holds
    writeSettings(store, settings);
    QString error;
    if (!store.save(&error))
        return error;
    const bool ok = settings.startup ? autostart_.write(programPath, &error) : autostart_.remove(&error);
    return ok ? QString() : error;
}

}

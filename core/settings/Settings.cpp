/*
 * Ties the option fields to keys of the ini file through one table that both load and save walk,
 * so a field without a row is neither read nor written. Each row holds a pointer to member in a
 * variant, and std::visit picks the bool, int or text access from its type. load and save work on
 * an IniFile the caller opened, while the settingsfile helpers open one themselves on each call.
 * The interval functions turn stored seconds into milliseconds for timers.
 */
#include "core/settings/Settings.h"

#include "platform/DataFolder.h"
#include "platform/FontSetting.h"
#include "platform/IniFile.h"

#include <climits>

Settings& settings()
{
    // Built on the first call with the defaults from the class. The ini file is not read here, so
    // load() must run before stored values take effect.
    static Settings instance;
    return instance;
}

namespace settingsfile {

QString path()
{
    return platform::dataFile(kFileName);
}

const std::vector<Key>& keys()
{
    using S = Settings;
    // A new option needs a row here as well as its field, and the field's type must fit one of the
    // variant's member pointers. A trailing true marks a font text, which load() then checks by
    // parsing it.
    static const std::vector<Key> table = {
        {kMain, "Auto Refresh Enabled", &S::autoRefreshEnabled},
        {kMain, "Email", &S::email},
        {kMain, "ConnectTimeout", &S::connectTimeout},
        {kMain, "RetryDelay", &S::retryDelay},
        {kMain, "RetryCount", &S::retryCount},
        {kMain, "Directories", &S::directories},
        {kMain, "Skip", &S::skip},
        {kMain, "Skip null files", &S::skipNullFiles},
        {kMain, "Skip Empty Dirs", &S::skipEmptyDirs},
        {kMain, "Skip List Applies to Dirs", &S::skipListAppliesToDirs},
        {kMain, "Identd Server", &S::identdServer},
        {kMain, "Identd User", &S::identdUser},
        {kMain, "Identd Only", &S::identdOnly},
        {kMain, "Download Directory", &S::downloadDirectory},
        {kSounds, "Connect Sound", &S::connectSound},
        {kSounds, "Disconnect Sound", &S::disconnectSound},
        {kSounds, "Error Sound", &S::errorSound},
        {kSounds, "Queue Sound", &S::queueSound},
        {kSounds, "Connect Wav", &S::connectWav},
        {kSounds, "Disconnect Wav", &S::disconnectWav},
        {kSounds, "Error Wav", &S::errorWav},
        {kSounds, "Queue Wav", &S::queueWav},
        {kMain, "View", &S::view},
        {kMain, "File Viewer", &S::fileViewer},
        {kMain, "Proxy", &S::proxy},
        {kMain, "Proxy Host", &S::proxyHost},
        {kMain, "Proxy Port", &S::proxyPort},
        {kMain, "Status Size", &S::statusSize},
        {kMain, "Logging", &S::logging},
        {kMain, "Log Name", &S::logName},
        {kConfirm, "ExitEmptyQueue", &S::exitEmptyQueue},
        {kMain, "On Double Click", &S::onDoubleClick},
        {kMain, "On DragDrop", &S::onDragDrop},
        {kMain, "On Local Duplicate", &S::onLocalDuplicate},
        {kMain, "Wait", &S::wait},
        {kMain, "Show214", &S::show214},
        {kMain, "RestoreResume", &S::restoreResume},
        {kMain, "Item Count", &S::itemCount},
        {kMain, "CleanUp", &S::cleanUp},
        {kMain, "AutoSort", &S::autoSort},
        {kMain, "Sort", &S::sort},
        {kMain, "Owner", &S::owner},
        {kMain, "Group", &S::group},
        {kMain, "Attrib", &S::attrib},
        {kMain, "Anti-Idle", &S::antiIdle},
        {kMain, "Idle Time", &S::idleTime},
        {kMain, "Alt List", &S::altList},
        {kMain, "List Method", &S::listMethod},
        {kMain, "List Custom Text", &S::listCustomText},
        {kMain, "Show Skip", &S::showSkip},
        {kMain, "SkipColor", &S::skipColor},
        {kMain, "Use Temp", &S::useTemp},
        {kMain, "Favorites", &S::favorites},
        {kMain, "FColor", &S::fColor},
        {kMain, "Font", &S::font, true},
        {kMain, "StatusFont", &S::statusFont, true},
        {kMain, "Skip File", &S::skipFile},
        {kMain, "On Complete Idle", &S::onCompleteIdle},
        {kMain, "Delete Method", &S::deleteMethod},
        {kMain, "Dupe Match", &S::dupeMatch},
        {kMain, "Tree Style", &S::treeStyle},
        {kMain, "Status Style", &S::statusStyle},
        {kMain, "Left Tree", &S::leftTree},
        {kMain, "Right Tree", &S::rightTree},
        {kMain, "Cache", &S::cache},
    };
    return table;
}

void writeMainBool(const QString& key, bool value)
{
    // Changes one key in a newly opened file and saves it, so unsaved values of other fields in
    // settings() are not written along. The field in memory is not touched either.
    platform::IniFile ini(path());
    ini.writeBool(kMain, key, value);
    ini.save();
}

int readMainInt(const QString& key, int def)
{
    // Asks the file and not settings(), so the answer can differ from the field in memory.
    return platform::IniFile(path()).readInteger(kMain, key, def);
}

QStringList readPatternList(const QString& fileName, const QString& section)
{
    return platform::IniFile(platform::dataFile(fileName)).readList(section);
}

}

void Settings::load(const platform::IniFile& ini)
{
    // A fresh object supplies the defaults, so loading again puts a key that has gone from the
    // file back to its default instead of keeping the value in memory.
    const Settings defaults;
    for (const settingsfile::Key& key : settingsfile::keys()) {
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(this->*member)>;
                if constexpr (std::is_same_v<T, bool>)
                    this->*member = ini.readBool(key.section, key.name, defaults.*member);
                else if constexpr (std::is_same_v<T, int>)
                    this->*member = ini.readInteger(key.section, key.name, defaults.*member);
                else {
                    // Held in a local until it is checked, so the field does not take on a font
                    // text that fails to parse. An empty text passes unchecked.
                    QString text = ini.readString(key.section, key.name, defaults.*member);
                    // A font text that does not parse would break the fonts of the whole window.
                    if (key.isFont && !text.isEmpty() && !platform::StringToFont(text))
                        text = defaults.*member;
                    this->*member = text;
                }
            },
            key.field);
    }
}

void Settings::save(platform::IniFile& ini) const
{
    for (const settingsfile::Key& key : settingsfile::keys()) {
        // In this const method the member expression is a reference to const, so both must be
        // stripped from T. With only the reference removed, bool and int fields would match
        // neither test and fall through to the text branch.
        std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(this->*member)>;
                if constexpr (std::is_same_v<T, bool>)
                    ini.writeBool(key.section, key.name, this->*member);
                else if constexpr (std::is_same_v<T, int>)
                    ini.writeInteger(key.section, key.name, this->*member);
                else
                    ini.writeString(key.section, key.name, this->*member);
            },
            key.field);
    }
}

static int secondsToMs(int seconds)
{
    // A hand-edited ini may hold 0, a negative number or more seconds than fit in an int of
    // milliseconds: none of these may make a timer fire continuously.
    if (seconds <= 0)
        return 0;
    // The limit is tested before multiplying, because the product itself could overflow: with a
    // 32-bit int the limit is 2,147,483 seconds, so 3,000,000 gives 2,147,483,000 ms, while 120
    // gives 120,000.
    return seconds > INT_MAX / 1000 ? INT_MAX / 1000 * 1000 : seconds * 1000;
}

int Settings::idleIntervalMs() const
{
    return secondsToMs(idleTime);
}

int Settings::connectTimeoutMs() const
{
    return secondsToMs(connectTimeout);
}

#pragma once

#include "platform/Color.h"

#include <QString>
#include <variant>
#include <vector>

namespace platform {
class IniFile;
}

// The program's options, as kept in "_Main_", "_Sounds_" and "_Confirm_" of "Tarnwick.ini".
// Each field carries its default; the other parts of the program read these fields.
struct Settings {
    bool autoRefreshEnabled = false;          // "Auto Refresh Enabled"
    QString email = "anonymous@example.com";  // "Email": the password of anonymous logins
    int connectTimeout = 40;                  // "ConnectTimeout", seconds
    int retryDelay = 120;                     // "RetryDelay", seconds
    int retryCount = 0;                       // "RetryCount"
    int directories = 0;                      // "Directories": 0 folders first, 1 mixed
    bool skip = false;                        // "Skip": skip list enabled
    bool skipNullFiles = false;               // "Skip null files"
    bool skipEmptyDirs = false;               // "Skip Empty Dirs"
    bool skipListAppliesToDirs = false;       // "Skip List Applies to Dirs"
    bool identdServer = false;                // "Identd Server"
    QString identdUser;                       // "Identd User"
    bool identdOnly = true;                   // "Identd Only": ident server only while connecting
    QString downloadDirectory;                // "Download Directory"

    int connectSound = 0;     // "_Sounds_" "Connect Sound" (a SoundKind)
    int disconnectSound = 0;  // "_Sounds_" "Disconnect Sound"
    int errorSound = 0;       // "_Sounds_" "Error Sound"
    int queueSound = 0;       // "_Sounds_" "Queue Sound"
    QString connectWav;       // "_Sounds_" "Connect Wav"
    QString disconnectWav;    // "_Sounds_" "Disconnect Wav"
    QString errorWav;         // "_Sounds_" "Error Wav"
    QString queueWav;         // "_Sounds_" "Queue Wav"

    bool view = true;                  // "View": open viewed files with their association
    QString fileViewer = "xdg-open";   // "File Viewer"
    bool proxy = false;                // "Proxy"
    QString proxyHost;                 // "Proxy Host"
    QString proxyPort;                 // "Proxy Port" (text)
    int statusSize = 200;              // "Status Size": console line limit
    bool logging = false;              // "Logging"
    QString logName = "tarnwick.log";  // "Log Name"
    bool exitEmptyQueue = false;       // "_Confirm_" "ExitEmptyQueue"
    int onDoubleClick = 0;             // "On Double Click": 0 nothing, 1 queue, 2 transfer
    int onDragDrop = 0;                // "On DragDrop": 0 queue, 1 transfer
    int onLocalDuplicate = 0;          // "On Local Duplicate": 0 ask, 1 overwrite, 2 resume, 3 skip
    bool wait = false;                 // "Wait": file-exists dialog counts down
    bool show214 = false;              // "Show214"
    bool restoreResume = false;        // "RestoreResume"
    int itemCount = 17;                // "Item Count": menu entries per column
    bool cleanUp = false;              // "CleanUp"
    int autoSort = 0;                  // "AutoSort": 0 name .. 4 group, 5 none
    int sort = 0;                      // "Sort": 0 ascending, 1 descending
    bool owner = true;                 // "Owner" column shown
    bool group = true;                 // "Group" column shown
    bool attrib = false;               // "Attrib" column shown
    bool antiIdle = false;             // "Anti-Idle"
    int idleTime = 120;                // "Idle Time", seconds
    bool altList = false;              // "Alt List": passive mode by default
    int listMethod = 0;                // "List Method": 0 default, 1 hidden files, 2 custom
    QString listCustomText;            // "List Custom Text"
    bool showSkip = false;             // "Show Skip"
    TColor skipColor = 255;            // "SkipColor" (red)
    bool useTemp = false;              // "Use Temp"
    bool favorites = false;            // "Favorites"
    TColor fColor = 255;               // "FColor" (red)
    QString font;                      // "Font" (FontText; empty: the default font)
    QString statusFont;                // "StatusFont" (FontText)
    bool skipFile = false;             // "Skip File": existing target skipped, else overwritten
    bool onCompleteIdle = true;        // "On Complete Idle": idle, else disconnect
    bool deleteMethod = true;          // "Delete Method": non-recursive, else recursive
    bool dupeMatch = true;             // "Dupe Match": exact, else partial
    bool treeStyle = true;             // "Tree Style": tree beside the list, else above
    bool statusStyle = true;           // "Status Style": queue beside the console, else above
    bool leftTree = false;             // "Left Tree" shown
    bool rightTree = false;            // "Right Tree" shown
    bool cache = false;                // "Cache": directory cache on

    // Reads every key; a missing or malformed value gives that key's default and leaves the
    // others alone (a font text that does not parse counts as malformed).
    void load(const platform::IniFile& ini);
    // Writes every key (the preferences dialog's OK); the caller saves the file.
    void save(platform::IniFile& ini) const;

    // The idle timers' interval in milliseconds, 0 when they must not run.
    int idleIntervalMs() const;
    // The engine's time-out in milliseconds, 0 when none.
    int connectTimeoutMs() const;
};

// The program's one set of options.
Settings& settings();

namespace settingsfile {

inline constexpr const char* kFileName = "Tarnwick.ini";
inline constexpr const char* kMain = "_Main_";
inline constexpr const char* kSounds = "_Sounds_";
inline constexpr const char* kConfirm = "_Confirm_";

// Full path of "Tarnwick.ini" in the data folder.
QString path();

// One row of the key table: where a field is stored.
struct Key {
    const char* section;
    const char* name;
    std::variant<bool Settings::*, int Settings::*, QString Settings::*> field;
    bool isFont = false;
};
// Every key, in the order the program reads them.
const std::vector<Key>& keys();

// Writes one boolean key of "_Main_" and saves the file at once (the one-key menu switches).
void writeMainBool(const QString& key, bool value);
// Reads one integer key of "_Main_" from the file as it is now.
int readMainInt(const QString& key, int def);

// The name patterns of a list file ("skiplist.dat", "favorite.dat"): keys "s0", "s1", ...
// up to "s3000", read up to the first missing or empty value.
QStringList readPatternList(const QString& fileName, const QString& section);

}

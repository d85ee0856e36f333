#pragma once

#include "core/connect/ConnectRequest.h"

#include <QString>
#include <QStringList>

namespace platform {
class IniFile;
}

// One stored site: its section of "Tarnwick.ini", named by the site's display name with "]"
// as the byte 0xFF and "[" as 0xFE. "Pass" holds the password scrambled.
struct SiteRecord {
    static constexpr const char* kSiteListSection = "_Sites_";
    static constexpr int kMaxSites = 3001;  // readers never look beyond "s3000"

    QString ip;
    QString user;
    QString scrambledPass;
    QString port = QStringLiteral("21");
    QString path;
    QString localPath;
    QString notes;
    QString options = QStringLiteral("3");
    bool anonymous = false;

    // Reads the section of the site named displayName (defaults for missing keys).
    static SiteRecord read(const platform::IniFile& ini, const QString& displayName);
    // Writes every key of the site's section (the caller saves the file).
    void write(platform::IniFile& ini, const QString& displayName) const;

    // The display names listed in "_Sites_" ("s0", "s1", ... up to the first empty value, at
    // most 3001 of them), unescaped, in stored order.
    static QStringList readSiteList(const platform::IniFile& ini);

    // The connect arguments for this site, its password unscrambled. Throws ScrambleError when
    // the stored password cannot be read.
    ConnectRequest connectRequest(const QString& displayName) const;
};

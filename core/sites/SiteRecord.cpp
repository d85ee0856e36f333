#include "core/sites/SiteRecord.h"

#include "core/sites/PasswordScrambler.h"
#include "platform/IniFile.h"

SiteRecord SiteRecord::read(const platform::IniFile& ini, const QString& displayName)
{
    const QString section = platform::escapeSectionName(displayName);
    SiteRecord site;
    site.ip = ini.readString(section, QStringLiteral("IP"), QString());
    site.user = ini.readString(section, QStringLiteral("User"), QString());
    site.scrambledPass = ini.readString(section, QStringLiteral("Pass"), QString());
    site.port = ini.readString(section, QStringLiteral("Port"), QStringLiteral("21"));
    site.path = ini.readString(section, QStringLiteral("Path"), QString());
    site.localPath = ini.readString(section, QStringLiteral("LocalPath"), QString());
    site.notes = ini.readString(section, QStringLiteral("Notes"), QString());
    site.options = ini.readString(section, QStringLiteral("Options"), QStringLiteral("3"));
    site.anonymous = ini.readBool(section, QStringLiteral("Anonymous"), false);
    return site;
}

void SiteRecord::write(platform::IniFile& ini, const QString& displayName) const
{
    const QString section = platform::escapeSectionName(displayName);
    ini.writeString(section, QStringLiteral("IP"), ip);
    ini.writeString(section, QStringLiteral("User"), user);
    ini.writeString(section, QStringLiteral("Pass"), scrambledPass);
    ini.writeString(section, QStringLiteral("Port"), port);
    ini.writeString(section, QStringLiteral("Path"), path);
    ini.writeString(section, QStringLiteral("LocalPath"), localPath);
    ini.writeString(section, QStringLiteral("Notes"), notes);
    ini.writeString(section, QStringLiteral("Options"), options);
    ini.writeBool(section, QStringLiteral("Anonymous"), anonymous);
}

QStringList SiteRecord::readSiteList(const platform::IniFile& ini)
{
    QStringList names;
    for (int n = 0; n < kMaxSites; ++n) {
        const QString value = ini.readString(QString::fromLatin1(kSiteListSection),
                                             QStringLiteral("s") + QString::number(n), QString());
        if (value.isEmpty())
            break;
        names << platform::unescapeSectionName(value);
    }
    return names;
}

ConnectRequest SiteRecord::connectRequest(const QString& displayName) const
{
    return ConnectRequest{displayName, ip, port, user, ScramblePassword(false, scrambledPass), options, path};
}

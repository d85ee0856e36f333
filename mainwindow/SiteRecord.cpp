#include "mainwindow/SiteRecord.h"

#include "mainwindow/PasswordScrambler.h"
#include "platform/IniFile.h"

namespace {

const QString kSiteList = QStringLiteral("_Sites_");
constexpr int kMaxSites = 3001;

}

SiteRecord SiteRecord::read(const platform::IniFile& ini, const QString& displayName)
{
    const QString section = platform::escapeSectionName(displayName);
    SiteRecord site;
    site.ip = ini.readString(section, QStringLiteral("IP"), QString());
    site.user = ini.readString(section, QStringLiteral("User"), QString());
    site.scrambledPass = ini.readString(section, QStringLiteral("Pass"), QString());
    // The fallbacks "21" here and "3" for the options match the initial values of a new
    // SiteRecord, so change them together.
    site.port = ini.readString(section, QStringLiteral("Port"), QStringLiteral("21"));
    site.path = ini.readString(section, QStringLiteral("Path"), QString());
    site.localPath = ini.readString(section, QStringLiteral("LocalPath"), QString());
    site.notes = ini.readString(section, QStringLiteral("Notes"), QString());
    site.options = ini.readString(section, QStringLiteral("Options"), QStringLiteral("3"));
    site.anonymous = ini.readBool(section, QStringLiteral("Anonymous"), false);
    return site;
}

QStringList SiteRecord::readSiteList(const platform::IniFile& ini)
{
    QStringList names;
    for (int n = 0; n < kMaxSites; ++n) {
        const QString value = ini.readString(kSiteList, QStringLiteral("s") + QString::number(n), QString());
        if (value.isEmpty())
            break;
        names << platform::unescapeSectionName(value);
    }
    return names;
}

ConnectRequest SiteRecord::connectRequest(const QString& displayName) const
{
    // The values go in by position and several neighbours are strings, so a swapped pair would
    // still compile. The false argument selects unscrambling.
    return ConnectRequest{displayName, ip, port, user, ScramblePassword(false, scrambledPass), options, path};
}

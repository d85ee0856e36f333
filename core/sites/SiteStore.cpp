#include "core/sites/SiteStore.h"

#include "platform/IniFile.h"

#include <utility>

namespace {

const QString kSites = QString::fromLatin1(SiteRecord::kSiteListSection);

// The program's own sections of "Tarnwick.ini"; a site of that name would overwrite settings.
const char* const kReservedSections[] = {"_Main_", "_Sounds_",   "_Confirm_",  "_Sites_",
                                         "_Skip_", "_favorite_", "_Commands_", "_CusWindow_"};

QString listKey(int n)
{
    return QStringLiteral("s") + QString::number(n);
}

QStringList storedSections(const platform::IniFile& ini)
{
    return ini.readList(kSites, SiteRecord::kMaxSites);
}

}

SiteStore::SiteStore(QString iniPath) : iniPath_(std::move(iniPath)) {}

QString SiteStore::refusalText(Refusal refusal, const QString& name)
{
    switch (refusal) {
    case Refusal::None: return QString();
    case Refusal::EmptyName: return QStringLiteral("Enter a site name first.");
    case Refusal::ReservedName:
        return QStringLiteral("The name %1 is used by the program's own settings; choose another name.").arg(name);
    case Refusal::ListFull:
        return QStringLiteral("The site list is full (%1 sites); delete a site first.").arg(SiteRecord::kMaxSites);
    case Refusal::NameTaken:
        return QStringLiteral("A site named %1 already exists; delete it first or choose another name.").arg(name);
    }
    return QString();
}

QString SiteStore::foldedSectionName(const QString& name)
{
    QString folded = name;
    for (QChar& c : folded)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return folded;
}

bool SiteStore::sameSectionName(const QString& a, const QString& b)
{
    return a.size() == b.size() && foldedSectionName(a) == foldedSectionName(b);
}

int SiteStore::indexOf(const QStringList& sections, const QString& section)
{
    for (int i = 0; i < sections.size(); ++i)
        if (sameSectionName(sections[i], section))
            return i;
    return -1;
}

SiteStore::Refusal SiteStore::checkName(const QString& displayName)
{
    if (displayName.trimmed().isEmpty())
        return Refusal::EmptyName;
    const QString section = platform::escapeSectionName(displayName);
    for (const char* reserved : kReservedSections)
        if (sameSectionName(section, QString::fromLatin1(reserved)))
            return Refusal::ReservedName;
    return Refusal::None;
}

QStringList SiteStore::names() const
{
    return SiteRecord::readSiteList(platform::IniFile(iniPath_));
}

SiteRecord SiteStore::read(const QString& displayName) const
{
    return SiteRecord::read(platform::IniFile(iniPath_), displayName);
}

SiteStore::Refusal SiteStore::save(const QString& displayName, const SiteRecord& site)
{
    if (const Refusal r = checkName(displayName); r != Refusal::None)
        return r;
    platform::IniFile ini(iniPath_);
    const QString section = platform::escapeSectionName(displayName);
    const QStringList sections = storedSections(ini);
    if (indexOf(sections, section) < 0) {
        // Written where no reader would look, the site would be lost: refuse instead.
        if (sections.size() >= SiteRecord::kMaxSites)
            return Refusal::ListFull;
        ini.writeString(kSites, listKey(int(sections.size())), section);
    }
    site.write(ini, displayName);
    ini.save();
    return Refusal::None;
}

void SiteStore::remove(const QString& displayName)
{
    platform::IniFile ini(iniPath_);
    const QString section = platform::escapeSectionName(displayName);
    QStringList sections = storedSections(ini);
    const int at = indexOf(sections, section);
    if (at >= 0) {
        sections.removeAt(at);
        ini.writeList(kSites, sections);
    }
    ini.eraseSection(section);
    ini.save();
}

SiteStore::Refusal SiteStore::rename(const QString& oldName, const QString& newName, const SiteRecord& site)
{
    if (const Refusal r = checkName(newName); r != Refusal::None)
        return r;
    platform::IniFile ini(iniPath_);
    const QString oldSection = platform::escapeSectionName(oldName);
    const QString newSection = platform::escapeSectionName(newName);
    QStringList sections = storedSections(ini);
    const bool sameSite = sameSectionName(oldSection, newSection);
    if (!sameSite && indexOf(sections, newSection) >= 0)
        return Refusal::NameTaken;
    // The new name takes the old one's key (a site never saved is added); erasing first lets a
    // change of letter case store the section under its new spelling.
    if (const int at = indexOf(sections, oldSection); at >= 0)
        sections[at] = newSection;
    else if (sections.size() >= SiteRecord::kMaxSites)
        return Refusal::ListFull;
    else
        sections.append(newSection);
    ini.writeList(kSites, sections);
    ini.eraseSection(oldSection);
    if (!sameSite)
        ini.eraseSection(newSection);  // leftovers of a site deleted earlier
    site.write(ini, newName);
    ini.save();
    return Refusal::None;
}

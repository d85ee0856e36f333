// Site records of "Tarnwick.ini": every site the list names reads, gives its connect arguments
// or a clear ScrambleError, and writes back to a record that reads the same; the site list
// written with the ini writer reads back name for name.

#include "FuzzSupport.h"

#include "core/sites/PasswordScrambler.h"
#include "core/sites/SiteRecord.h"
#include "platform/IniFile.h"

namespace {

// A line break inside a value becomes a blank when written (it would split the line), by design.
bool writable(const QString& text)
{
    return !text.contains(u'\r') && !text.contains(u'\n');
}

bool writable(const SiteRecord& r)
{
    for (const QString* field : {&r.ip, &r.user, &r.scrambledPass, &r.port, &r.path, &r.localPath, &r.notes, &r.options})
        if (!writable(*field))
            return false;
    return true;
}

// The site manager refuses the program's own section names; the list section is the one here.
bool storableName(const QString& name)
{
    return writable(name)
           && platform::foldAsciiCase(platform::escapeSectionName(name).trimmed()) != QLatin1String("_sites_");
}

bool same(const SiteRecord& a, const SiteRecord& b)
{
    return a.ip == b.ip && a.user == b.user && a.scrambledPass == b.scrambledPass && a.port == b.port
           && a.path == b.path && a.localPath == b.localPath && a.notes == b.notes && a.options == b.options
           && a.anonymous == b.anonymous;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString source = fuzz::scratchFile(QStringLiteral("sites.ini"));
    fuzz::writeFile(source, fuzz::input(data, size));
    const platform::IniFile ini(source);
    const QStringList names = SiteRecord::readSiteList(ini);
    FUZZ_CHECK(names.size() <= SiteRecord::kMaxSites);

    const QString copy = fuzz::scratchFile(QStringLiteral("copy.ini"));
    platform::IniFile writer(copy);
    QList<std::pair<QString, SiteRecord>> written;
    QStringList listed;
    for (const QString& name : names.mid(0, 64)) {
        const SiteRecord record = SiteRecord::read(ini, name);
        try {
            const ConnectRequest request = record.connectRequest(name);
            FUZZ_CHECK(request.siteName == name && request.host == record.ip);
        } catch (const ScrambleError&) {
        }
        if (!storableName(name))
            continue;
        listed.append(platform::escapeSectionName(name));
        if (!writable(record))
            continue;
        record.write(writer, name);
        written.append({name, record});
    }
    writer.writeList(QString::fromLatin1(SiteRecord::kSiteListSection), listed);
    writer.save();

    const platform::IniFile reread(copy);
    for (const auto& [name, record] : std::as_const(written))
        FUZZ_CHECK(same(SiteRecord::read(reread, name), record));
    QStringList expectedNames;
    for (const QString& escaped : std::as_const(listed))
        expectedNames.append(platform::unescapeSectionName(escaped));
    FUZZ_CHECK(SiteRecord::readSiteList(reread) == expectedNames);
    return 0;
}

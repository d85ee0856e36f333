// The site manager's operations with the largest site list the ini holds (3000 sites, nine
// keys each): each Save, Rename and Delete rewrites the whole file once, and opening the window
// lists every site. Also opening quick connect with a full history.
#include "Measure.h"

#include "core/sites/HistoryFile.h"
#include "core/sites/PasswordScrambler.h"
#include "core/sites/SiteStore.h"
#include "dialogs/TFrmSite.h"
#include "platform/IniFile.h"

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString ini = dir.path() + "/Tarnwick.ini";
    SiteStore store(ini);
    {
        platform::IniFile seed(ini);
        QStringList names;
        for (int i = 0; i < 3000; ++i) {
            const QString name = QStringLiteral("site[%1]").arg(i);
            names << platform::escapeSectionName(name);
            SiteRecord site;
            site.ip = QStringLiteral("h%1").arg(i);
            site.scrambledPass = ScramblePassword(true, "secret");
            site.write(seed, name);
        }
        seed.writeList("_Sites_", names);
        seed.save();
    }

    measure("parse the ini (3000 sites)", 10, [&] { platform::IniFile parsed(ini); });
    measure("list the sites (3000 listed)", 10, [&] { store.names(); });
    // The time includes parsing the file again. Nothing is saved, so the ini stays as seeded for
    // the next measurements.
    measure("rewrite the list in memory (3000 listed)", 10, [&] {
        platform::IniFile parsed(ini);
        parsed.writeList("_Sites_", parsed.readList("_Sites_"));
    });
    SiteRecord site;
    site.ip = "127.0.0.1";
    site.scrambledPass = ScramblePassword(true, "secret");
    measure("save one site (3000 listed)", 20, [&] { store.save("site[1500]", site); });
    int n = 0;
    // Each round renames twice and ends with the name it began with, so later rounds find site[10]
    // again; the figure covers both renames.
    measure("rename one site and back (3000 listed)", 10, [&] {
        store.rename("site[10]", "moved", site);
        store.rename("moved", "site[10]", site);
        ++n;
    });
    // Saving the site again restores the list to 3000 entries, so each round deletes from a full
    // list. The figure covers both calls.
    measure("delete and save again (3000 listed)", 10, [&] {
        store.remove("site[20]");
        store.save("site[20]", site);
    });
    measure("open the site manager (3000 listed)", 10, [&] {
        TFrmSite window(nullptr);
        // The path must be set before LoadSiteList, so that the window lists the seeded sites.
        window.iniPath = ini;
        window.LoadSiteList();
    });

    const QString history = dir.path() + "/History.dat";
    QStringList entries;
    for (int i = 0; i < 15; ++i)
        entries << QStringLiteral("host%1.example:user:password:21:/pub/dir").arg(i);
    // Creates the history file that the load below reads.
    HistoryFile::add(history, entries, "newest.example:u:p:21:/");
    measure("load a full quick-connect history", 200, [&] { HistoryFile::load(history); });
    measure("write a full quick-connect history", 50, [&] { HistoryFile::add(history, entries, "x:u:p:21:/"); });
    // n counts the rename rounds, so the exit code is 0 only if that measurement ran.
    return n > 0 ? 0 : 1;
}

// Preferences dialog speed with full skip and favourites lists: opening it (all controls filled,
// both lists read and sorted) and its OK (one settings save, both list files rewritten, the
// settings loaded again).
#include "bench/Measure.h"
#include "dialogs/TForm5.h"
#include "mainwindow/TForm1.h"
#include "platform/Application.h"
#include "platform/DataFolder.h"
#include "platform/IniFile.h"

#include <QTemporaryDir>

namespace {

void writeList(const QString& file, const QString& section, int entries)
{
    platform::IniFile ini(platform::dataFile(file));
    QStringList values;
    for (int i = 0; i < entries; ++i)
        values.append(QString("*pattern%1*").arg((i * 7919) % entries));  // not in order
    ini.writeList(section, values);
    ini.save();
}

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    platform::TarnwickApplication app(argc, argv);

    writeList("skiplist.dat", "_Skip_", 3000);
    writeList("favorite.dat", "_favorite_", 3000);
    TForm1 form;
    measure("open the preferences (3000 skip and 3000 favourite patterns)", 20, [&] { TForm5 dialog(&form); });
    measure("preferences OK (save, both list files, LoadSettings)", 20, [&] {
        TForm5 dialog(&form);
        dialog.OK1Click();
    });
    return 0;
}

// Preferences dialog speed with full skip and favourites lists: opening it (all controls filled,
// both lists read and sorted) and its OK (one settings save, both list files rewritten, the
// settings loaded again).
#include "bench/Measure.h"
#include "bench/PatternFiles.h"
#include "dialogs/TForm5.h"
#include "mainwindow/DialogLinks.h"
#include "mainwindow/TForm1.h"
#include "platform/DataFolder.h"
#include "platform/IniFile.h"
#include "platform/gui/Application.h"

#include <QTemporaryDir>
#include <memory>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    platform::TarnwickApplication app(argc, argv);

    writePatternFile("skiplist.dat", "_Skip_", 3000, true);
    writePatternFile("favorite.dat", "_favorite_", 3000, true);
    TForm1 form;
    measure("open the preferences (3000 skip and 3000 favourite patterns)", 20,
            [&] { std::unique_ptr<TForm5> dialog(newPreferencesDialog(form)); });
    measure("preferences OK (save, both list files, LoadSettings)", 20, [&] {
        std::unique_ptr<TForm5> dialog(newPreferencesDialog(form));
        dialog->OK1Click();
    });
    return 0;
}

// Main-window start-up speed: creating the window (layout, menus, settings), its first show,
// and re-loading the settings with full skip and favourites lists, as after the preferences' OK.
#include "bench/Measure.h"
#include "bench/PatternFiles.h"
#include "mainwindow/TForm1.h"
#include "platform/DataFolder.h"
#include "platform/IniFile.h"
#include "platform/gui/Application.h"

#include <QTemporaryDir>

#include <cstdio>
#include <functional>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    platform::TarnwickApplication app(argc, argv);

    measure("create the main window (no settings file)", 20, [] { TForm1 form; });
    measure("create and show the main window", 20, [] {
        TForm1 form;
        form.terminateProcess = [](int) {};
        form.show();
        QCoreApplication::processEvents();
    });

    writePatternFile("skiplist.dat", "_Skip_", 3001);
    writePatternFile("favorite.dat", "_favorite_", 3001);
    TForm1 form;
    measure("LoadSettings with 3001 skip and 3001 favourite patterns", 50, [&] { form.LoadSettings(); });
    return 0;
}

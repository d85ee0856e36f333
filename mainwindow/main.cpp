#include "mainwindow/TForm1.h"
#include "platform/Version.h"
#include "platform/gui/Application.h"

int main(int argc, char* argv[])
{
    platform::TarnwickApplication app(argc, argv);
    QApplication::setApplicationName(platform::kProductName);
    // Lets the desktop match the windows with the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("tarnwick"));
    auto* form = new TForm1;
    form->programState().CommandLine = QApplication::arguments().mid(1);
    form->show();
    const int result = app.exec();
    // The exit command ends the process itself; this is reached only if the loop ends otherwise.
    delete form;
    return result;
}

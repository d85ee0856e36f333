#include "holeutil/LurnoApplication.h"
#include "holeutil/LurnoShell.h"
#include "holeutil/OptionsWindow.h"
#include "holeutil/SingleInstance.h"
#include "holeutil/TerminationSignals.h"

using namespace lurno;

int main(int argc, char* argv[])
{
    LurnoApplication app(argc, argv);
    // The title stays out of applicationDisplayName, which Qt would append to every caption.
    QApplication::setApplicationName(QStringLiteral("Lurno v1.0"));
    QApplication::setQuitOnLastWindowClosed(false);
    DesktopShell shell;

    SingleInstance instance;
    switch (instance.acquire()) {
    case SingleInstance::Result::AlreadyRunning:
        shell.showMessage(nullptr, QStringLiteral("Error"), QStringLiteral("Program already loaded."),
                          QMessageBox::Critical);
        return 0;
    case SingleInstance::Result::Error:
        shell.showMessage(nullptr, QStringLiteral("Error"), QStringLiteral("Error creating mutex"),
                          QMessageBox::Critical);
        break;
    case SingleInstance::Result::Acquired: break;
    }

    OptionsWindow window(shell, SettingsStorage());
    QObject::connect(&window, &OptionsWindow::endRequested, &app, [] { QCoreApplication::exit(0); });
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &app, [] { QCoreApplication::exit(0); });

    window.show();
    window.minimizeApplication();
    const int result = app.exec();
    window.shutdown();
    return result;
}

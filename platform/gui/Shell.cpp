#include "platform/gui/Shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>

namespace platform {

namespace {

Shell* currentShell = nullptr;

}

bool DesktopShell::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool DesktopShell::openLocalFile(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopShell::startOwnExecutable(const QStringList& arguments)
{
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments);
}

bool DesktopShell::startProgram(const QString& program, const QStringList& arguments)
{
    return !program.isEmpty() && QProcess::startDetached(program, arguments);
}

Shell* shell()
{
    static DesktopShell desktop;
    return currentShell ? currentShell : &desktop;
}

void setShell(Shell* shell)
{
    currentShell = shell;
}

}

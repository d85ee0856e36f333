#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace platform {

// What the program asks of the desktop: opening addresses and files with their associated
// program, and starting programs. Injectable, because a test machine has no desktop.
class Shell {
public:
    virtual ~Shell() = default;
    virtual bool openUrl(const QUrl& url) = 0;
    virtual bool openLocalFile(const QString& path) = 0;  // a file or a folder
    // Starts the program's own executable again, detached (a new session).
    virtual bool startOwnExecutable(const QStringList& arguments) = 0;
    // Starts a program with arguments, detached. No shell sees the arguments, so a file name
    // never turns into a command.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
};

// QDesktopServices and QProcess::startDetached.
class DesktopShell : public Shell {
public:
    bool openUrl(const QUrl& url) override;
    bool openLocalFile(const QString& path) override;
    bool startOwnExecutable(const QStringList& arguments) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
};

// The current one (never null); setShell(nullptr) brings back the desktop one. Not owned.
Shell* shell();
void setShell(Shell* shell);

}

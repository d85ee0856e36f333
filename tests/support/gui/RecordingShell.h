#pragma once

#include "platform/gui/Shell.h"

#include <QList>

namespace testsupport {

// Installs itself for its lifetime and records what the program asked the desktop to do;
// every request succeeds unless `succeed` is set to false.
class RecordingShell : public platform::Shell {
public:
    RecordingShell() : previous_(platform::shell()) { platform::setShell(this); }
    ~RecordingShell() override { platform::setShell(previous_); }
    RecordingShell(const RecordingShell&) = delete;
    RecordingShell& operator=(const RecordingShell&) = delete;

    struct Started {
        QString program;  // empty for the program's own executable
        QStringList arguments;
    };

    bool openUrl(const QUrl& url) override
    {
        urls.append(url);
        return succeed;
    }
    bool openLocalFile(const QString& path) override
    {
        files.append(path);
        return succeed;
    }
    bool startOwnExecutable(const QStringList& arguments) override
    {
        started.append({{}, arguments});
        return succeed;
    }
    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        started.append({program, arguments});
        return succeed;
    }

    bool succeed = true;
    QList<QUrl> urls;
    QStringList files;
    QList<Started> started;

private:
    platform::Shell* previous_;
};

}

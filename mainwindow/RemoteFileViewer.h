#pragma once

#include "core/queue/LocalTransfer.h"

#include <QByteArray>
#include <QString>

#include <functional>

class TFtpClient;

// "View File": the remote file is downloaded into the folder for viewed files, overwriting an
// earlier copy without a question, and opened with its associated program or the chosen viewer.
namespace RemoteFileViewer {

struct Request {
    QByteArray remoteName;  // the name as the server sent it
    QString shownName;      // the same as text: the local file's name
    QString siteAddress;
    int dataConnectionMode = 0;
};

struct ViewSettings {
    QString downloadDirectory;
    bool useTemp = false;
    bool altList = false;
    bool openWithAssociation = true;  // "View"
    QString fileViewer;               // "File Viewer", used when openWithAssociation is off
};

// Downloads and opens the file (through the program's shell); the outcome of the download.
// cannotOpen hears of a downloaded file that no program could be started for, with the file
// and the program that failed (empty for the desktop's associated one).
using CannotOpen = std::function<void(const QString& file, const QString& program)>;
LocalTransfer::Outcome view(TFtpClient& ftp, const Request& request, const ViewSettings& settings,
                            const LocalTransfer::Hooks& hooks, const CannotOpen& cannotOpen = {});

}

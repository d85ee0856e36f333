#pragma once

#include "core/connect/DataConnectionMode.h"
#include "core/queue/ExistingFileDecision.h"
#include "platform/Color.h"

#include <QByteArray>
#include <QString>
#include <functional>

class TFtpClient;

// Uploads and downloads between one connection and the local disk. A download goes into a
// fresh partial file beside its target and replaces the target only after the server reported
// the transfer complete, so a failed or interrupted download leaves an existing file as it was;
// a resume appends to the file it continues, and only after the server accepted REST.
namespace LocalTransfer {

enum class Result {
    Done,     // the transfer's own reply reported it complete, with every announced byte
    Skipped,  // the local file exists and is to be kept
    Failed,   // refused, failed or cut short; the connection is still open
    Lost,     // the connection closed during the transfer
    Aborted,  // the user aborted it
};

struct Outcome {
    Result result = Result::Failed;
    QString localFile;     // where the download went (after a rename), or the uploaded file
    qint64 bytes = 0;      // the local file's size after a completed transfer
    qint64 elapsedMs = 0;  // the engine's transfer, without any question asked before it
};

struct DownloadRequest {
    QByteArray remoteFile;  // a path, or a name in the connection's current folder
    QString localFile;
    QString dataHost;
    int mode = dcmPassive;  // the side's data connection mode
    bool altList = false;
    bool noAsk = false;                 // overwrite without a question (viewing)
    bool resumeAfterReconnect = false;  // this very file was interrupted: continue it
    int onLocalDuplicate = 0;
    bool privateFile = false;  // a new file is readable by its owner only (viewing)
};

struct Hooks {
    std::function<void(const QString& text, TColor colour)> console;
    ExistingFileQuestions questions;  // exists may be left empty: the disk is asked
};

// An abort ends as Result::Aborted with a console line. Other engine errors (a data
// connection that cannot be made) pass out after the partial file has been removed.
Outcome DownloadToLocal(TFtpClient& ftp, const DownloadRequest& request, const Hooks& hooks);
Outcome UploadFromLocal(TFtpClient& ftp, const QString& localFile, const QByteArray& remoteFile,
                        const QString& dataHost, int mode, bool altList, const Hooks& hooks);

}

/*
 * Carries out one download to, or one upload from, a local file over an FTP connection and reports
 * the result as an Outcome. A download checks the path, settles what to do about an existing file,
 * picks the data connection mode and then transfers. Fresh downloads go to a partial file that
 * replaces the target only after a good reply, while resumed ones append to the target. Success is
 * read from the reply number the client holds after the call, and messages go out through the
 * optional console hook.
 */
#include "mainwindow/LocalTransfer.h"

#include "engine/TFtpClient.h"
#include "mainwindow/LocalTargetPath.h"

#include <QFile>
#include <QFileInfo>

namespace LocalTransfer {

namespace {

// A final 2xx reply means success: 226 passes, 150 or 426 does not.
bool completed(const TFtpClient& ftp)
{
    return ftp.ReplyNumber >= 200 && ftp.ReplyNumber <= 299;
}

// Tells a refused transfer on a live connection from a connection that is gone.
Result failure(const TFtpClient& ftp)
{
    return ftp.Connected() ? Result::Failed : Result::Lost;
}

void say(const Hooks& hooks, const QString& text, TColor colour)
{
    if (hooks.console)
        hooks.console(text, colour);
}

}

bool modeTransfers(int mode)
{
    return mode >= 1 && mode <= 3;
}

// Mode 1 is not passive, mode 2 is, and mode 3 is passive only with altList set.
bool passiveFor(int mode, bool altList)
{
    return mode == 2 || (mode == 3 && altList);
}

Outcome DownloadToLocal(TFtpClient& ftp, const DownloadRequest& request, const Hooks& hooks)
{
    Outcome outcome;
    outcome.localFile = request.localFile;
    const QString name = QFileInfo(request.localFile).fileName();
    if (!LocalTargetPath::isSafe(request.localFile)) {
        say(hooks, QStringLiteral("Error: Refused to write outside the local folder: ") + request.localFile, clRed);
        return outcome;
    }
    // A copy, so the default check can be filled in without changing the caller's hooks.
    ExistingFileQuestions questions = hooks.questions;
    if (!questions.exists)
        questions.exists = [](const QString& path) { return QFileInfo::exists(path); };
    const ExistingFileChoice choice = decideExistingFile(request.localFile, request.noAsk, request.resumeAfterReconnect,
                                                         request.onLocalDuplicate, questions);
    outcome.localFile = choice.localFile;
    if (!choice.download) {
        say(hooks, QStringLiteral("File Skipped: ") + name, clMaroon);
        outcome.result = Result::Skipped;
        // A skipped file reports the size of the local file already there.
        outcome.bytes = QFileInfo(choice.localFile).size();
        return outcome;
    }
    if (!modeTransfers(request.mode)) {
        say(hooks, QStringLiteral("Error: No data connection mode for ") + name, clRed);
        return outcome;
    }
    const bool passive = passiveFor(request.mode, request.altList);

    // Only a passive download can resume; it appends to the file itself.
    if (choice.resume && passive && QFileInfo(choice.localFile).isFile()) {
        // No partial file is used here, so after a failure the bytes received stay in the target.
        ftp.DownloadFile(request.remoteFile, choice.localFile, request.dataHost, true, true);
    } else {
        // Made before RETR goes out: a name the file system cannot take (too long, a missing
        // folder) fails this one file, not the transfer and the queue behind it.
        const QString partial = LocalTargetPath::partialFileName(choice.localFile);
        QFile created(partial);
        // NewOnly makes open() fail if the name is already taken, so no existing file is emptied.
        if (partial.isEmpty() || !created.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            say(hooks, QStringLiteral("Error: Cannot create file \"%1\". %2").arg(choice.localFile, created.errorString()), clRed);
            return outcome;
        }
        created.close();
        // An exception from the client must not leave the partial file behind; it is removed and
        // the exception goes on to the caller.
        try {
            ftp.DownloadFile(request.remoteFile, partial, request.dataHost, passive, false);
        } catch (...) {
            QFile::remove(partial);
            throw;
        }
        if (!completed(ftp)) {
            QFile::remove(partial);
            outcome.result = failure(ftp);
            return outcome;
        }
        if (!LocalTargetPath::commitPartialFile(partial, choice.localFile, request.privateFile)) {
            // commitPartialFile() has already removed the partial file when it returns false.
            say(hooks, QStringLiteral("Error: Cannot replace file \"%1\".").arg(choice.localFile), clRed);
            return outcome;
        }
    }
    // Matters for the resumed download, since the other branch has checked its reply before the
    // commit.
    if (!completed(ftp)) {
        outcome.result = failure(ftp);
        return outcome;
    }
    outcome.result = Result::Done;
    outcome.bytes = QFileInfo(choice.localFile).size();
    return outcome;
}

Outcome UploadFromLocal(TFtpClient& ftp, const QString& localFile, const QByteArray& remoteFile,
                        const QString& dataHost, int mode, bool altList, const Hooks& hooks)
{
    Outcome outcome;
    outcome.localFile = localFile;
    const QString name = QFileInfo(localFile).fileName();
    if (!modeTransfers(mode)) {
        say(hooks, QStringLiteral("Error: No data connection mode for ") + name, clRed);
        return outcome;
    }
    // No question about an existing remote file is asked here; the upload starts at once.
    ftp.UploadFile(localFile, remoteFile, dataHost, passiveFor(mode, altList));
    if (!completed(ftp)) {
        say(hooks, QStringLiteral("Upload failed: ") + name, clRed);
        outcome.result = failure(ftp);
        return outcome;
    }
    outcome.result = Result::Done;
    outcome.bytes = QFileInfo(localFile).size();
    return outcome;
}

}

/*
 * Carries out single downloads and uploads through the FTP client and turns the way they end into
 * one Result. Both directions go through transfer, which times the call, catches an abort and
 * writes the console message. A download first settles what to do about an existing file, then
 * either appends to it or fills a partial file that replaces the target only after a complete
 * transfer. Upload has no such staging on this side and hands the local file straight to the
 * client.
 */
#include "core/queue/LocalTransfer.h"

#include "core/queue/LocalTargetPath.h"
#include "engine/Exceptions.h"
#include "engine/TFtpClient.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace LocalTransfer {

namespace {

Result failure(const TFtpClient& ftp)
{
    // The abort is tested first, so an aborted transfer whose connection is also gone counts as
    // Aborted, not Lost.
    if (ftp.TransferAborted())
        return Result::Aborted;
    return ftp.Connected() ? Result::Failed : Result::Lost;
}

void say(const Hooks& hooks, const QString& text, TColor colour)
{
    if (hooks.console)
        hooks.console(text, colour);
}

// Runs one engine transfer and judges its end: done only on the transfer's own reply with
// every byte; an abort (raised or not) and any other end are told apart for the caller.
Result transfer(TFtpClient& ftp, const std::function<void()>& call, const QString& failedText, const QString& name,
                const Hooks& hooks, qint64& elapsedMs)
{
    QElapsedTimer clock;
    clock.start();
    Result result = Result::Done;
    try {
        call();
        // A call that returns normally is not yet a success; the client's completion flag decides.
        if (!ftp.TransferCompleted())
            result = failure(ftp);
    } catch (const EAbortError&) {
        // The exception alone does not prove an abort: with the connection closed and no abort
        // flagged, it is a lost connection. Other exception types pass through to the caller,
        // without a message or an elapsed time.
        result = ftp.Connected() || ftp.TransferAborted() ? Result::Aborted : Result::Lost;
    }
    elapsedMs = clock.elapsed();
    if (result == Result::Aborted)
        say(hooks, QStringLiteral("Transfer aborted: ") + name, clRed);
    else if (result != Result::Done)
        say(hooks, failedText + name, clRed);
    return result;
}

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
    // A copy, because hooks is const and a missing exists test is filled in with a look at the
    // real file system.
    ExistingFileQuestions questions = hooks.questions;
    if (!questions.exists)
        questions.exists = [](const QString& path) { return QFileInfo::exists(path); };
    const ExistingFileChoice choice = decideExistingFile(request.localFile, request.noAsk, request.resumeAfterReconnect,
                                                         request.onLocalDuplicate, questions);
    // The choice may name a different file, so from here on paths come from choice, while name in
    // the messages stays the requested one.
    outcome.localFile = choice.localFile;
    if (!choice.download) {
        say(hooks, QStringLiteral("File Skipped: ") + name, clMaroon);
        outcome.result = Result::Skipped;
        // A skipped file reports the size of the local file already there.
        outcome.bytes = QFileInfo(choice.localFile).size();
        return outcome;
    }
    // Tested only after the skip, so a skipped file needs no valid mode.
    if (!isDataConnectionMode(request.mode)) {
        say(hooks, QStringLiteral("Error: No data connection mode for ") + name, clRed);
        return outcome;
    }
    const bool passive = passiveFor(request.mode, request.altList);

    // Only a passive download can resume; it appends to the file itself.
    if (choice.resume && passive && QFileInfo(choice.localFile).isFile()) {
        outcome.result = transfer(
            ftp, [&] { ftp.DownloadFile(request.remoteFile, choice.localFile, request.dataHost, true, true); },
            QStringLiteral("Download failed: "), name, hooks, outcome.elapsedMs);
        // Nothing is removed here: the bytes already appended stay in the file, so a later resume
        // can build on them.
        if (outcome.result != Result::Done)
            return outcome;
    } else {
        // Made before RETR goes out: a name the file system cannot take (too long, a missing
        // folder) fails this one file, not the transfer and the queue behind it.
        const QString partial = LocalTargetPath::partialFileName(choice.localFile);
        QFile created(partial);
        // NewOnly makes the open fail if something took the name since it was picked, so no
        // foreign file is overwritten.
        if (partial.isEmpty() || !created.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            say(hooks,
                QStringLiteral("Error: Cannot create file \"%1\". %2").arg(choice.localFile, created.errorString()),
                clRed);
            return outcome;
        }
        // Closed before the transfer, since the client gets the file by name and not through this
        // handle.
        created.close();
        try {
            outcome.result = transfer(
                ftp, [&] { ftp.DownloadFile(request.remoteFile, partial, request.dataHost, passive, false); },
                QStringLiteral("Download failed: "), name, hooks, outcome.elapsedMs);
        } catch (...) {
            QFile::remove(partial);
            throw;
        }
        // Anything short of a complete download leaves the old file as it was.
        if (outcome.result != Result::Done) {
            QFile::remove(partial);
            return outcome;
        }
        // On failure commitPartialFile has already removed the partial file, so only the result is
        // left to correct: the transfer itself had set it to Done.
        if (!LocalTargetPath::commitPartialFile(partial, choice.localFile, request.privateFile)) {
            say(hooks, QStringLiteral("Error: Cannot replace file \"%1\".").arg(choice.localFile), clRed);
            outcome.result = Result::Failed;
            return outcome;
        }
    }
    // This is the size of the whole file, not of this transfer: a resume that adds 400 bytes to
    // 600 reports 1000.
    outcome.bytes = QFileInfo(choice.localFile).size();
    return outcome;
}

Outcome UploadFromLocal(TFtpClient& ftp, const QString& localFile, const QByteArray& remoteFile,
                        const QString& dataHost, int mode, bool altList, const Hooks& hooks)
{
    Outcome outcome;
    outcome.localFile = localFile;
    const QString name = QFileInfo(localFile).fileName();
    if (!isDataConnectionMode(mode)) {
        say(hooks, QStringLiteral("Error: No data connection mode for ") + name, clRed);
        return outcome;
    }
    outcome.result = transfer(
        ftp, [&] { ftp.UploadFile(localFile, remoteFile, dataHost, passiveFor(mode, altList)); },
        QStringLiteral("Upload failed: "), name, hooks, outcome.elapsedMs);
    // After any other end, bytes is left as it was; the local size is reported only for a complete
    // upload.
    if (outcome.result != Result::Done)
        return outcome;
    outcome.bytes = QFileInfo(localFile).size();
    return outcome;
}

}

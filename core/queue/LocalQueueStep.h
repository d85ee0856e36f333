#pragma once

#include "core/queue/LocalTransfer.h"
#include "core/queue/QueueEntry.h"
#include "core/queue/RunnerRules.h"

#include <QString>
#include <functional>
#include <optional>

class TFtpClient;

// The queue runner's step for one upload or download file entry: binary mode, then the
// transfer over the side's connection in the side's data connection mode, with the progress
// state switched on for its span. The runner turns the result into the entry's fate: done,
// skipped and failed entries leave the queue, a lost connection keeps the entry for the
// resumed run.
namespace LocalQueueStep {

struct Entry {
    QString localPath;      // upload: the source; download: the target
    QByteArray remotePath;  // the server's bytes; upload: the target; download: the source
    QString size;           // the queued size text, shown as the remote size when asked
    bool upload = false;
};

// The side's connection as the step uses it.
struct Connection {
    TFtpClient* ftp = nullptr;
    QString siteAddress;
    int dataConnectionMode = 0;
};

struct Options {
    bool altList = false;
    int onLocalDuplicate = 0;
    // True only for the entry a lost connection interrupted: it continues without a question.
    bool resumeInterrupted = false;
};

struct Hooks {
    std::function<void(const QString& text, TColor colour)> console;
    // The file-exists question (local file, its size, the queued remote size text).
    std::function<FileExistsAction(const QString& localFile, qint64 localSize, const QString& remoteSize)> askExists;
    std::function<std::optional<QString>(const QString& localFile)> askNewName;
    std::function<void(bool running, bool uploading)> transferRunning;  // progress state and timer
};

LocalTransfer::Outcome run(const Entry& entry, const Connection& connection, const Options& options, const Hooks& hooks);

// Which entry a lost connection interrupted. After the automatic reconnect only that entry
// continues where it stopped; any other file is asked about as usual.
class InterruptedEntry {
public:
    void note(const QueueEntry& entry, LocalTransfer::Result result);
    // True once for the interrupted entry, when the side has reconnected since.
    bool takeResume(const QueueEntry& entry, bool reconnected);

private:
    std::optional<QueueEntry> entry_;
};

// The same for a queue entry of direction 2 to 5, as the runner wants its outcome.
// options.resumeInterrupted is taken from `interrupted` (pass the reconnect flag).
LocalTransfer::Outcome runQueueEntry(const QueueEntry& entry, const Connection& connection, Options options,
                                     const Hooks& hooks, InterruptedEntry& interrupted, bool reconnected);
runner::FileOutcome fileOutcome(LocalTransfer::Result result);

}

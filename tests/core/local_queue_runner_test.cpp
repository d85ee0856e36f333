// Upload and download folder entries worked by the queue runner against real servers: the
// runner expands the folders, the local step moves the files.
#include "core/queue/ClientFxpPeer.h"
#include "core/queue/LocalQueueStep.h"
#include "core/queue/QueueModel.h"
#include "core/queue/QueueRunner.h"
#include "core/queue/QueueRunnerHost.h"
#include "engine/TFtpClient.h"
#include "platform/Wait.h"
#include "tests/core/TransferTestFiles.h"
#include "tests/support/PyftpdlibServer.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/VsftpdServer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using testsupport::PyftpdlibServer;
using testsupport::VsftpdServer;

namespace {

// The runner's surface over one real connection on the left side; the remote list of a folder
// is read from the server's disk, which is what a listing of it shows.
class LeftSiteHost : public QueueRunnerHost {
public:
    // The client must already be logged in and standing in its start folder, because the directory
    // read here is what currentDir() and remoteRows() work from. The client is held by reference
    // and must outlive this host.
    LeftSiteHost(TFtpClient& client, QString serverRoot, int mode)
        : client_(client), peer_(client, Side::Left), serverRoot_(std::move(serverRoot)), mode_(mode)
    {
        peer_.readCurrentDir();
    }

    QStringList lines;
    // Subset of lines holding the text printed in red, so a test can check errors exactly without
    // matching the ordinary progress output.
    QStringList redLines;
    QList<QueueBuilder::RemoteRow> extraRows;  // rows a hostile server adds to every listing

    bool sideBusy(Side s) const override { return busy_[sideIndex(s)]; }
    void setSideBusy(Side s, bool busy) override { busy_[sideIndex(s)] = busy; }
    void setQueueRunning(Side, bool) override {}
    // The right side is never connected and has no directory, so entries run here have to use the
    // left side.
    bool connected(Side s) const override { return s == Side::Left && client_.Connected(); }
    QString currentDir(Side s) const override { return s == Side::Left ? peer_.currentDir() : QString(); }
    FxpPeer& peer(Side) override { return peer_; }
    // Lists whatever folder the peer stands in, so the runner has to change directory before
    // asking. With an empty serverRoot_ the remote path is itself the disk path; otherwise the
    // root is put in front. The extra rows are added in every folder, nested ones included.
    QList<QueueBuilder::RemoteRow> remoteRows(Side) const override
    {
        QList<QueueBuilder::RemoteRow> rows;
        const QFileInfoList entries =
            QDir(serverRoot_ + peer_.currentDir()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
        for (const QFileInfo& info : entries)
            rows.append({info.fileName(), info.isDir() ? qkFolder : qkFile, QString::number(info.size())});
        return rows + extraRows;
    }
    bool isSkipped(const QueueBuilder::RemoteRow&) const override { return false; }
    // The raw reply goes back to the runner, which has to judge it by itself.
    QByteArray makeDirectory(Side, const QByteArray& path) override { return peer_.sendCommand("MKD " + path); }
    QByteArray changeDirectory(Side, const QByteArray& path) override { return peer_.changeDirectory(path); }
    void changeDirectoryQuietly(Side, const QByteArray& path) override { peer_.changeDirectory(path); }
    void removeDirectory(Side, const QByteArray& path) override { peer_.sendCommand("RMD " + path); }
    void refreshDirectory(Side) override {}
    void logOff(Side) override {}
    // Creates one level only and fails if the parent is missing, which is why the tests create
    // "dl" beforehand.
    bool makeLocalFolder(const QString& path) override { return QDir().mkdir(path); }
    // Hidden files are included, and symbolic links are flagged so that the expansion can tell
    // them from plain files and folders.
    QList<FolderExpansion::LocalRow> localRows(const QString& folder, Side) override
    {
        QList<FolderExpansion::LocalRow> rows;
        for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            rows.append({info.fileName(), info.isDir(), info.isSymLink(), QString::number(info.size())});
        return rows;
    }
    // Runs one file over the real connection and translates the local result into the outcome the
    // runner acts on. interrupted_ is a member because the note about a broken-off entry has to
    // survive from one call to the next.
    runner::FileOutcome transferLocalFile(const QueueEntry& entry) override
    {
        LocalQueueStep::Hooks hooks;
        hooks.console = [this](const QString& text, TColor colour) { console(text, colour); };
        return LocalQueueStep::fileOutcome(
            LocalQueueStep::runQueueEntry(entry, {&client_, "127.0.0.1", mode_}, {}, hooks, interrupted_, false).result);
    }
    bool stopRequested() const override { return stop_; }
    void setStopRequested(bool on) override { stop_ = on; }
    bool resumeAfterReconnect() const override { return false; }
    void setResumeAfterReconnect(bool) override {}
    void StopAction() override {}
    void setTransferButtons(bool) override {}
    void setStopButton(Side, bool) override {}
    // Both the runner and the local step's hook write here, so lines keeps their output in the
    // order it was produced.
    void console(const QString& text, TColor colour) override
    {
        lines << text;
        if (colour == clRed)
            redLines << text;
    }
    void errorSound() override {}
    void queueSound() override {}
    void beep() override {}
    void message(const QString& text) override { lines << text; }
    void setApplicationTitle(const QString&) override {}
    void setTrayTip(const QString&) override {}
    void setStatusPanel(int, const QString&) override {}
    void setTransferTimer(bool) override {}
    void updateStats(const QString&, int, qint64) override {}
    void writeStats() override {}
    void pump(int ms) override { platform::pumpWait(ms); }
    qint64 clockMs() const override { return QDateTime::currentMSecsSinceEpoch(); }
    // With skipping and clean-up all off, a folder has to arrive whole, so the tests can compare
    // complete file maps.
    bool skipExistingTargets() const override { return false; }
    bool skipEmptyFolders() const override { return false; }
    bool cleanUpFolders() const override { return false; }
    bool idleWhenComplete() const override { return true; }

private:
    TFtpClient& client_;
    ClientFxpPeer peer_;
    QString serverRoot_;
    int mode_;
    LocalQueueStep::InterruptedEntry interrupted_;
    bool busy_[2] = {false, false};
    bool stop_ = false;
};

enum class Kind { Vsftpd, Pyftpdlib };
struct Params {
    Kind kind;
    int mode;
};

// Starts a fresh server for each test and logs in one client, which the host then uses as the left
// side. Just one of the two server pointers is set, and the rest of the fixture tests vsftpd_ to
// tell which.
class LocalQueueRunnerTest : public ::testing::TestWithParam<Params> {
protected:
    void SetUp() override
    {
        if (GetParam().kind == Kind::Vsftpd) {
            vsftpd_ = std::make_unique<VsftpdServer>();
            ASSERT_TRUE(vsftpd_->start()) << vsftpd_->errorString().toStdString();
        } else {
            pyftpd_ = std::make_unique<PyftpdlibServer>();
            ASSERT_TRUE(pyftpd_->start()) << pyftpd_->errorString().toStdString();
        }
        client_.Host = "127.0.0.1";
        client_.Port = vsftpd_ ? vsftpd_->port() : pyftpd_->port();
        client_.UserID = vsftpd_ ? VsftpdServer::user() : PyftpdlibServer::user();
        client_.Password = vsftpd_ ? VsftpdServer::password() : PyftpdlibServer::password();
        client_.TimeOut = 10000;
        client_.OnFailure = [](bool& handled, TCmdType) { handled = true; };
        client_.Connect();
        if (vsftpd_)
            client_.ChangeDirectory("pub");
        // vsftpd's folders are its disk paths; pyftpdlib's "/" is its root folder.
        const QString diskRoot = vsftpd_ ? QString() : pyftpd_->root();
        // Built after the folder change above, since the constructor reads the current directory.
        // For vsftpd that is "pub", for pyftpdlib the root.
        host_ = std::make_unique<LeftSiteHost>(client_, diskRoot, GetParam().mode);
        remoteDir_ = host_->currentDir(Side::Left);
        // The same folder as remoteDir_, seen from the disk. Both end in a slash, so tests append
        // names directly.
        remoteDisk_ = diskRoot + remoteDir_;
    }

    // Works a single entry to its end. The queue also empties when an entry fails, so callers must
    // check the files or the log as well.
    void run(const QueueEntry& entry)
    {
        QueueModel queue;
        queue.append(entry);
        QueueRunner runner(queue, *host_);
        runner.Transfer1Click();
        EXPECT_TRUE(queue.isEmpty());
    }

    std::unique_ptr<VsftpdServer> vsftpd_;
    std::unique_ptr<PyftpdlibServer> pyftpd_;
    TFtpClient client_;
    // Declared after client_ so that it is destroyed first; it holds a reference to the client.
    std::unique_ptr<LeftSiteHost> host_;
    QString remoteDir_;
    QString remoteDisk_;
    QTemporaryDir local_;
};

// GoogleTest needs names that are unique and free of blanks and punctuation, for example
// "VsftpdActive" for dcmPort.
std::string paramName(const ::testing::TestParamInfo<Params>& info)
{
    return std::string(info.param.kind == Kind::Vsftpd ? "Vsftpd" : "Pyftpdlib")
           + (info.param.mode == dcmPort ? "Active" : "Passive");
}

}

TEST_P(LocalQueueRunnerTest, NestedFolderUpAndDownByteForByte)
{
    // The tree covers a file of several megabytes, two nested levels, an empty file and a name
    // with a blank. Each noise call has its own seed, so files with swapped contents would be
    // noticed.
    const QString up = local_.filePath("up/a");
    transfertest::writeFile(up + "/f1.bin", transfertest::noise(3 * 1024 * 1024 + 5, 1));
    transfertest::writeFile(up + "/b/f2.txt", transfertest::noise(5000, 2));
    transfertest::writeFile(up + "/b/c/empty.bin", QByteArray());
    transfertest::writeFile(up + "/b/c/with blank.bin", transfertest::noise(70000, 3));
    const QMap<QString, QByteArray> expected = transfertest::filesUnder(up);
    ASSERT_EQ(expected.size(), 4);

    // An upload names the parent as its target, and the folder "a" is created inside it. The
    // download below names the new folder itself.
    run(QueueEntry{up, remoteDir_, "0", qkFolder, qdUploadLeft});
    // Names are compared first so that a mismatch prints a short list; the contents are compared
    // as a plain bool to keep megabytes out of the output.
    EXPECT_EQ(transfertest::filesUnder(remoteDisk_ + "a").keys(), expected.keys())
        << host_->lines.join('\n').toStdString();
    EXPECT_TRUE(transfertest::filesUnder(remoteDisk_ + "a") == expected);  // byte for byte

    QDir().mkpath(local_.filePath("dl"));
    run(QueueEntry{remoteDir_ + "a/", local_.filePath("dl/a"), "0", qkFolder, qdDownloadLeft});
    EXPECT_EQ(transfertest::filesUnder(local_.filePath("dl/a")).keys(), expected.keys())
        << host_->lines.join('\n').toStdString();
    EXPECT_TRUE(transfertest::filesUnder(local_.filePath("dl/a")) == expected);
    EXPECT_FALSE(host_->lines.join('\n').contains("failed")) << host_->lines.join('\n').toStdString();
}

TEST_P(LocalQueueRunnerTest, HostileListingNameStaysInsideTheFolder)
{
    transfertest::writeFile(remoteDisk_ + "h/ok.txt", "fine");
    // A real file one level above the listed folder, so following "../x" would actually fetch
    // something and the test could not pass just because the file was missing.
    transfertest::writeFile(remoteDisk_ + "x", "evil");
    host_->extraRows = {{"../x", qkFile, "4"}, {"/x", qkFile, "4"}};
    QDir().mkpath(local_.filePath("dl"));
    run(QueueEntry{remoteDir_ + "h/", local_.filePath("dl/h"), "0", qkFolder, qdDownloadLeft});
    // Looks at the whole temporary folder rather than just dl/h: "../x" taken literally would land
    // in dl/x.
    EXPECT_EQ(transfertest::filesUnder(local_.path()).keys(), QStringList{"dl/h/ok.txt"})
        << host_->lines.join('\n').toStdString();
    // Each refused name is told, in red, never dropped without a word.
    const QString refused = "Queue: unsafe name not queued: " + remoteDir_ + "h/ [";
    // The exact list also proves that nothing else was reported in red and that the names come in
    // listing order.
    EXPECT_EQ(host_->redLines, (QStringList{refused + "../x]", refused + "/x]"}))
        << host_->lines.join('\n').toStdString();
}

TEST_P(LocalQueueRunnerTest, ALocalNameTheDiskRefusesFailsOnlyItsOwnEntry)
{
    transfertest::writeFile(remoteDisk_ + "ok.txt", "fine");
    QDir().mkpath(local_.filePath("dl"));
    // 65536 characters is far beyond what common file systems accept for one name, so creating the
    // file must fail.
    const QString tooLong = local_.filePath("dl/") + QString(64 * 1024, 'n');
    QueueModel queue;
    // Both entries fetch the same remote file, so the local name is the only difference between
    // the one that fails and the one that succeeds.
    queue.append(QueueEntry{remoteDir_ + "ok.txt", tooLong, "4", qkFile, qdDownloadLeft});
    queue.append(QueueEntry{remoteDir_ + "ok.txt", local_.filePath("dl/good.txt"), "4", qkFile, qdDownloadLeft});
    QueueRunner runner(queue, *host_);
    runner.Transfer1Click();

    EXPECT_TRUE(queue.isEmpty());
    // The comparison covers the complete folder, so a stray partial file from the first entry
    // would show up too.
    EXPECT_EQ(transfertest::filesUnder(local_.path()), (QMap<QString, QByteArray>{{"dl/good.txt", "fine"}}))
        << host_->lines.join('\n').toStdString();
    ASSERT_EQ(host_->redLines.size(), 1) << host_->lines.join('\n').toStdString();
    EXPECT_TRUE(host_->redLines[0].startsWith("Error: Cannot create file \"" + tooLong + "\"."));
    // A local create error must neither stop the queue nor, as checked next, cost the connection.
    EXPECT_FALSE(host_->lines.join('\n').contains("STOPPED")) << host_->lines.join('\n').toStdString();
    EXPECT_TRUE(client_.Connected());
}

// Both servers run in active and passive mode, so each test above runs four times.
INSTANTIATE_TEST_SUITE_P(Servers, LocalQueueRunnerTest,
                         ::testing::Values(Params{Kind::Vsftpd, dcmPort}, Params{Kind::Vsftpd, dcmPassive},
                                           Params{Kind::Pyftpdlib, dcmPort}, Params{Kind::Pyftpdlib, dcmPassive}),
                         paramName);

// Follows the note through its life: a Lost result sets it, a successful takeResume uses it up,
// and a later Done clears it.
TEST(InterruptedEntry, OnlyTheInterruptedEntryResumesAndOnlyOnce)
{
    LocalQueueStep::InterruptedEntry interrupted;
    const QueueEntry a{"/r/a", "/l/a", "1", qkFile, qdDownloadLeft};
    const QueueEntry b{"/r/b", "/l/b", "1", qkFile, qdDownloadLeft};
    // Nothing has been noted yet, so a reconnect alone does not allow a resume.
    EXPECT_FALSE(interrupted.takeResume(a, true));
    interrupted.note(a, LocalTransfer::Result::Lost);
    EXPECT_FALSE(interrupted.takeResume(b, true));   // another file after a reconnect
    EXPECT_FALSE(interrupted.takeResume(a, false));  // no reconnect yet
    // The two refusals before this left the note in place; this call takes it, so the same
    // question right after is refused.
    EXPECT_TRUE(interrupted.takeResume(a, true));
    EXPECT_FALSE(interrupted.takeResume(a, true));
    interrupted.note(a, LocalTransfer::Result::Lost);
    // The entry finished after being lost, so resuming it would continue a file that is already
    // complete.
    interrupted.note(a, LocalTransfer::Result::Done);
    EXPECT_FALSE(interrupted.takeResume(a, true));
}

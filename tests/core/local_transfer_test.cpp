// Uploads and downloads against real servers: vsftpd and pyftpdlib, started by the test.
#include "core/queue/LocalQueueStep.h"
#include "core/queue/LocalTransfer.h"
#include "engine/TFtpClient.h"
#include "tests/core/TransferTestFiles.h"
#include "tests/support/PyftpdlibServer.h"
#include "tests/support/VsftpdServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

using testsupport::PyftpdlibServer;
using testsupport::VsftpdServer;

namespace {

// A client logged in to pyftpdlib whose refused commands come back as replies.
void login(TFtpClient& client, const PyftpdlibServer& server)
{
    // OnFailure has to be in place before Connect, because the login itself sends commands that
    // can be refused.
    client.Host = server.host();
    client.Port = server.port();
    client.UserID = PyftpdlibServer::user();
    client.Password = PyftpdlibServer::password();
    client.TimeOut = 10000;
    client.OnFailure = [](bool& handled, TCmdType) { handled = true; };
    client.Connect();
}

enum class Kind { Vsftpd, Pyftpdlib };

// One combination of server and data connection mode. The fixture reads it through GetParam(), and
// paramName turns it into the test's suffix.
struct Params {
    Kind kind;
    int mode;  // dcmPort or dcmPassive
};

// gtest needs a different name for each parameter, made of letters, digits and underscores.
// Params{Kind::Vsftpd, dcmPassive} gives "VsftpdPassive". Any mode other than dcmPort reads as
// "Passive", so adding a third mode for the same server would produce the same name twice.
std::string paramName(const ::testing::TestParamInfo<Params>& info)
{
    return std::string(info.param.kind == Kind::Vsftpd ? "Vsftpd" : "Pyftpdlib")
           + (info.param.mode == dcmPort ? "Active" : "Passive");
}

// gtest builds a fresh fixture for each test and each parameter, so every run has its own server,
// login and temporary folder. After SetUp exactly one of vsftpd_ and pyftpd_ is set, and the
// helpers tell the servers apart by testing vsftpd_.
class LocalTransferTest : public ::testing::TestWithParam<Params> {
protected:
    void SetUp() override { startServer({}); }

    // The ASSERT_TRUE lines return from this method alone, which skips login() when a server did
    // not start. As this is called from SetUp, gtest then leaves out the test body too. pyOptions
    // has no effect on vsftpd.
    void startServer(PyftpdlibServer::Options pyOptions)
    {
        if (GetParam().kind == Kind::Vsftpd) {
            vsftpd_ = std::make_unique<VsftpdServer>();
            ASSERT_TRUE(vsftpd_->start()) << vsftpd_->errorString().toStdString();
        } else {
            pyftpd_ = std::make_unique<PyftpdlibServer>(pyOptions);
            ASSERT_TRUE(pyftpd_->start()) << pyftpd_->errorString().toStdString();
        }
        login();
    }

    // Needs one of the server pointers to be set: without vsftpd_ it reads pyftpd_ unchecked. The
    // new client replaces whichever one was there before.
    void login()
    {
        client = std::make_unique<TFtpClient>();
        client->Host = "127.0.0.1";
        client->Port = vsftpd_ ? vsftpd_->port() : pyftpd_->port();
        client->UserID = vsftpd_ ? VsftpdServer::user() : PyftpdlibServer::user();
        client->Password = vsftpd_ ? VsftpdServer::password() : PyftpdlibServer::password();
        client->TimeOut = 10000;
        client->OnFailure = [](bool& handled, TCmdType) { handled = true; };
        client->Connect();
        // The working directory must be the folder that serverDir() names on disk. The tests write
        // "f.bin" through the file system and then ask for the same bare name over FTP.
        client->ChangeDirectory(vsftpd_ ? "pub" : "/");
        // Binary type keeps line ends as they are. An ASCII transfer may convert them, and the
        // byte for byte comparisons would then fail.
        client->TransferType(ttBinary);
    }

    QString serverDir() const { return vsftpd_ ? vsftpd_->writableDir() : pyftpd_->root(); }

    // Runs one download with the fixture's client and hooks. The remote name is relative to the
    // directory chosen in login(), while the local name is a full path. With onLocalDuplicate at 0
    // an existing target leads to a question, which the answers list has to cover.
    LocalTransfer::Outcome download(const QByteArray& remote, const QString& local, int onLocalDuplicate = 0)
    {
        LocalTransfer::DownloadRequest request;
        request.remoteFile = remote;
        request.localFile = local;
        request.dataHost = "127.0.0.1";
        request.mode = GetParam().mode;
        request.onLocalDuplicate = onLocalDuplicate;
        return LocalTransfer::DownloadToLocal(*client, request, hooks);
    }

    LocalTransfer::Outcome upload(const QString& local, const QByteArray& remote)
    {
        return LocalTransfer::UploadFromLocal(*client, local, remote, "127.0.0.1", GetParam().mode, false, hooks);
    }

    // Members are destroyed in reverse order, so the client goes away before the server objects it
    // is connected to. Keep it declared after them.
    std::unique_ptr<VsftpdServer> vsftpd_;
    std::unique_ptr<PyftpdlibServer> pyftpd_;
    std::unique_ptr<TFtpClient> client;
    QTemporaryDir local;
    LocalTransfer::Hooks hooks;
    QStringList lines;
    // Replies for askAction, used up from the front. takeFirst() must not be called on an empty
    // list, so a test queues at least as many replies as there will be questions.
    QList<FileExistsAction> answers;
    // Replies for askNewName, used up in the same way. std::nullopt stands for a name question
    // that was cancelled.
    QList<std::optional<QString>> newNames;

    // The lambdas hold this and not copies of the lists, so a test may call this once at its start
    // and refill answers and newNames before each download.
    void scriptQuestions()
    {
        hooks.console = [this](const QString& text, TColor) { lines << text; };
        hooks.questions.askAction = [this](const QString&) { return answers.takeFirst(); };
        hooks.questions.askNewName = [this](const QString&) { return newNames.takeFirst(); };
    }
};

}

TEST_P(LocalTransferTest, FilesGoBothWaysByteForByte)
{
    scriptQuestions();
    // The sizes cover different paths: 3 * 1024 * 1024 + 17 is 3,145,745 bytes, so the last block
    // of a power-of-two buffer is a partial one; the empty file moves no data at all; the third
    // name checks that a blank survives in the command.
    const QList<QPair<QString, QByteArray>> files = {
        {"big.bin", transfertest::noise(3 * 1024 * 1024 + 17, 7)},
        {"empty.bin", QByteArray()},
        {"with blank.txt", transfertest::noise(1000, 3)},
    };
    for (const auto& [name, data] : files) {
        transfertest::writeFile(local.filePath(name), data);
        const LocalTransfer::Outcome up = upload(local.filePath(name), name.toUtf8());
        EXPECT_EQ(up.result, LocalTransfer::Result::Done) << name.toStdString();
        EXPECT_EQ(up.bytes, data.size());
        EXPECT_EQ(transfertest::readFile(serverDir() + "/" + name), data) << name.toStdString();
    }
    // The originals still lie in the temporary folder. A separate folder keeps the downloads from
    // meeting them, which would raise questions that no queued answer covers.
    QDir(local.path()).mkdir("back");
    for (const auto& [name, data] : files) {
        const LocalTransfer::Outcome down = download(name.toUtf8(), local.filePath("back/" + name));
        EXPECT_EQ(down.result, LocalTransfer::Result::Done) << name.toStdString();
        EXPECT_EQ(transfertest::readFile(local.filePath("back/" + name)), data) << name.toStdString();
    }
    // Nothing but the files themselves is left beside them.
    EXPECT_EQ(QDir(local.filePath("back")).entryList(QDir::Files | QDir::Hidden).size(), files.size());
}

TEST_P(LocalTransferTest, EachAnswerToAnExistingFile)
{
    scriptQuestions();
    const QByteArray remote = transfertest::noise(200000, 11);
    transfertest::writeFile(serverDir() + "/f.bin", remote);
    const QString target = local.filePath("f.bin");

    transfertest::writeFile(target, "old");
    // From here on each download gets its own answer, and the steps build on each other: after
    // this skip the target still holds "old", which is what the overwrite below needs.
    answers = {faSkip};
    EXPECT_EQ(download("f.bin", target).result, LocalTransfer::Result::Skipped);
    EXPECT_EQ(transfertest::readFile(target), "old");

    answers = {faOverwrite};
    EXPECT_EQ(download("f.bin", target).result, LocalTransfer::Result::Done);
    EXPECT_EQ(transfertest::readFile(target), remote);

    transfertest::writeFile(target, "old");
    answers = {faRename};
    newNames = {QString("renamed.bin")};
    const LocalTransfer::Outcome renamed = download("f.bin", target);
    EXPECT_EQ(renamed.result, LocalTransfer::Result::Done);
    // The new name is given without a folder and lands beside the original target. The outcome
    // reports the path really written, not the one requested.
    EXPECT_EQ(renamed.localFile, local.filePath("renamed.bin"));
    EXPECT_EQ(transfertest::readFile(local.filePath("renamed.bin")), remote);
    EXPECT_EQ(transfertest::readFile(target), "old");

    answers = {faRename};
    // Cancelling the name question counts as a skip, not as a failure, and nothing is written.
    newNames = {std::nullopt};
    EXPECT_EQ(download("f.bin", target).result, LocalTransfer::Result::Skipped);
    EXPECT_EQ(transfertest::readFile(target), "old");

    // Resume continues a true prefix in passive mode; active mode downloads the whole file.
    transfertest::writeFile(target, remote.left(1000));
    // The target now holds the first 1,000 of 200,000 bytes, so a resumed transfer has 199,000
    // left to fetch. Both modes must end with the same complete file.
    answers = {faResume};
    EXPECT_EQ(download("f.bin", target).result, LocalTransfer::Result::Done);
    EXPECT_EQ(transfertest::readFile(target), remote);
    // An empty list shows that the resume answer was used, so the question really was asked.
    EXPECT_TRUE(answers.isEmpty());
}

TEST_P(LocalTransferTest, RefusedDownloadLeavesTheLocalFileAndNoPartialFile)
{
    scriptQuestions();
    const QString target = local.filePath("keep.bin");
    transfertest::writeFile(target, "precious");
    answers = {faOverwrite};
    EXPECT_EQ(download("no-such-file", target).result, LocalTransfer::Result::Failed);
    EXPECT_EQ(transfertest::readFile(target), "precious");
    // QDir::Hidden makes the listing include names that start with a dot, so a partial file under
    // such a name would be noticed as well.
    EXPECT_EQ(QDir(local.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.bin"});
    // The connection goes on working.
    transfertest::writeFile(serverDir() + "/ok.bin", "ok");
    // Assigning replaces the whole list, so an answer the failed download may not have used cannot
    // reach this one.
    answers = {faOverwrite};
    EXPECT_EQ(download("ok.bin", target).result, LocalTransfer::Result::Done);
    EXPECT_EQ(transfertest::readFile(target), "ok");
}

TEST_P(LocalTransferTest, FailedUploadIsReportedInRed)
{
    scriptQuestions();
    TColor colour = clBlack;
    // Replaces the console hook from scriptQuestions() with one that also records the colour. Each
    // line overwrites it, so colour belongs to lines.last(). It starts as clBlack so that red can
    // only come from a call.
    hooks.console = [&](const QString& text, TColor c) {
        lines << text;
        colour = c;
    };
    transfertest::writeFile(local.filePath("u.bin"), "data");
    EXPECT_EQ(upload(local.filePath("u.bin"), "no/such/folder/u.bin").result, LocalTransfer::Result::Failed);
    // Has to be an ASSERT: last() on an empty list is not allowed.
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.last(), "Upload failed: u.bin");
    EXPECT_EQ(colour, clRed);
}

TEST_P(LocalTransferTest, NamesThatLeaveTheFolderAreRefused)
{
    scriptQuestions();
    transfertest::writeFile(serverDir() + "/x", "evil");
    // "dl" must exist, or the path "dl/../x" could not be opened and the download would fail for a
    // different reason than the refusal.
    QDir(local.path()).mkdir("dl");
    // The path resolves to "x" beside "dl", one level above the folder it starts in. That is still
    // inside the temporary folder, so a file written by mistake would be found by the next check
    // and removed with the folder.
    EXPECT_EQ(download("x", local.filePath("dl") + "/../x").result, LocalTransfer::Result::Failed);
    EXPECT_FALSE(QFile::exists(local.filePath("x")));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("Error: Refused to write outside the local folder: "));
}

TEST_P(LocalTransferTest, ViewedFilesAreOverwrittenWithoutAskingAndPrivate)
{
    scriptQuestions();
    transfertest::writeFile(serverDir() + "/v.txt", "view me");
    const QString target = local.filePath("v.txt");
    // The values are matched to the fields by position, so a field inserted into DownloadRequest
    // shifts everything after it. No answers are queued: the second download below finds an
    // existing file and has to replace it without a question.
    LocalTransfer::DownloadRequest request{"v.txt", target, "127.0.0.1", GetParam().mode, false, true, false, 0, true};
    EXPECT_EQ(LocalTransfer::DownloadToLocal(*client, request, hooks).result, LocalTransfer::Result::Done);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    // The mask drops the file type bits from st_mode. 0600 leaves reading and writing to the owner
    // and nothing to group and others, whatever umask the test runs under.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    transfertest::writeFile(serverDir() + "/v.txt", "second");
    EXPECT_EQ(LocalTransfer::DownloadToLocal(*client, request, hooks).result, LocalTransfer::Result::Done);
    EXPECT_EQ(transfertest::readFile(target), "second");
}

// Each TEST_P above runs once for each of these four combinations, under names such as
// Servers/LocalTransferTest.FailedUploadIsReportedInRed/PyftpdlibActive.
INSTANTIATE_TEST_SUITE_P(Servers, LocalTransferTest,
                         ::testing::Values(Params{Kind::Vsftpd, dcmPort}, Params{Kind::Vsftpd, dcmPassive},
                                           Params{Kind::Pyftpdlib, dcmPort}, Params{Kind::Pyftpdlib, dcmPassive}),
                         paramName);

// A server that goes away in the middle of a download leaves the old local file as it was.
TEST(LocalTransferDrop, ServerLostMidwayKeepsTheOldFile)
{
    PyftpdlibServer server({.downloadLimit = 256 * 1024});
    ASSERT_TRUE(server.start()) << server.errorString().toStdString();
    transfertest::writeFile(server.root() + "/big.bin", transfertest::noise(2 * 1024 * 1024, 5));
    TFtpClient client;
    login(client, server);
    client.TransferType(ttBinary);
    bool stopped = false;
    // Stops the server from inside the transfer, once more than 100,000 of the 2,097,152 bytes
    // have arrived. The flag keeps later packets from stopping it a second time.
    client.OnPacketRecvd = [&](TBlockSock* data) {
        if (!stopped && data->BytesRecvd() > 100000) {
            stopped = true;
            server.stop();
        }
    };

    QTemporaryDir local;
    const QString target = local.filePath("big.bin");
    transfertest::writeFile(target, "the old file");
    // The same values as in the test of viewed files, with the last field left at its default. The
    // hooks passed below are empty, so the existing file must not lead to a question.
    LocalTransfer::DownloadRequest request{"big.bin", target, "127.0.0.1", 2, false, true, false, 0};
    LocalTransfer::Outcome outcome;
    try {
        outcome = LocalTransfer::DownloadToLocal(client, request, {});
    } catch (const std::exception&) {
        outcome.result = LocalTransfer::Result::Lost;  // an engine error passes out: fine as well
    }
    // Without this check the test could pass on a download that failed before the server was
    // stopped.
    EXPECT_TRUE(stopped);
    EXPECT_NE(outcome.result, LocalTransfer::Result::Done);
    EXPECT_EQ(transfertest::readFile(target), "the old file");
    EXPECT_EQ(QDir(local.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"big.bin"});
}

// The queue's step for upload and download entries, with full paths into nested folders.
TEST(LocalQueueStepTest, EntriesWithPathsAskWithTheQueuedSizeAndReportLostConnections)
{
    PyftpdlibServer server;
    ASSERT_TRUE(server.start()) << server.errorString().toStdString();
    QDir(server.root()).mkpath("a/b");
    TFtpClient client;
    login(client, server);

    QTemporaryDir local;
    const QByteArray data = transfertest::noise(70000, 9);
    transfertest::writeFile(local.filePath("f.bin"), data);
    QStringList progress;
    QString askedRemoteSize;
    LocalQueueStep::Hooks hooks;
    // Notes each call as two digits, running and then upload: "11" is an upload starting and "00"
    // the transfer ending.
    hooks.transferRunning = [&](bool on, bool up) { progress << QString("%1%2").arg(on).arg(up); };
    hooks.askExists = [&](const QString&, qint64, const QString& remoteSize) {
        askedRemoteSize = remoteSize;
        return faOverwrite;
    };
    for (int mode : {dcmPort, dcmByAltList}) {  // active; passive through "Alt List"
        const LocalQueueStep::Connection side{&client, "127.0.0.1", mode};
        const LocalQueueStep::Options options{true, 0, false};
        // Cleared in each round, so the comparison below sees the notices of that round's upload
        // alone. The download runs after that comparison.
        progress.clear();
        const LocalTransfer::Outcome up = LocalQueueStep::run({local.filePath("f.bin"), "/a/b/f.bin", "70,000", true},
                                                              side, options, hooks);
        EXPECT_EQ(up.result, LocalTransfer::Result::Done);
        EXPECT_EQ(transfertest::readFile(server.root() + "/a/b/f.bin"), data);
        EXPECT_EQ(progress, (QStringList{"11", "00"}));

        QDir(local.path()).mkpath("dl/b");
        transfertest::writeFile(local.filePath("dl/b/f.bin"), "older");
        const LocalTransfer::Outcome down = LocalQueueStep::run(
            {local.filePath("dl/b/f.bin"), "/a/b/f.bin", "70,000", false}, side, options, hooks);
        EXPECT_EQ(down.result, LocalTransfer::Result::Done);
        EXPECT_EQ(down.bytes, data.size());
        EXPECT_EQ(transfertest::readFile(local.filePath("dl/b/f.bin")), data);
        // The size text reaches the question exactly as it was queued, with its comma.
        EXPECT_EQ(askedRemoteSize, "70,000");
    }

    // The client is not told, so the loss only shows while the next step runs. x.bin does not
    // exist locally, so no question comes first. The step must report Lost as its result; an
    // exception passing out would fail this test.
    server.stop();
    const LocalQueueStep::Connection side{&client, "127.0.0.1", dcmPassive};
    const LocalTransfer::Outcome lost = LocalQueueStep::run({local.filePath("x.bin"), "/a/b/f.bin", "1", false}, side,
                                                            {}, hooks);
    EXPECT_EQ(lost.result, LocalTransfer::Result::Lost);
    EXPECT_FALSE(QFile::exists(local.filePath("x.bin")));
}

/*
 * Drives FxpFileTransfer between two scripted servers and checks the commands sent, the outcome
 * and what the user is told. Rig holds both peers, which write to one shared journal, so the order
 * of commands across the two connections can be compared as a single list. Answers have to be
 * queued by command word before the transfer runs. Lines after a reply wait in pending_ until they
 * are read, which lets a test delay a completion, leave it out or close the connection in its
 * place.
 */
#include "core/TextUtils.h"
#include "core/queue/FolderExpansion.h"
#include "core/queue/FxpFileTransfer.h"
#include "core/queue/FxpPeer.h"
#include "core/queue/QueueBuilder.h"
#include "core/queue/QueueModel.h"

#include <QMap>
#include <deque>
#include <gtest/gtest.h>

namespace {

// A server that answers from a script: each command (by its first word) takes the next
// answer given for it; the first line of an answer is the reply, the rest arrive later and are
// read line by line. A read with nothing left means the server went away.
class ScriptedPeer : public FxpPeer {
public:
    ScriptedPeer(QString tag, QStringList& journal, Side side) : tag_(std::move(tag)), journal_(journal), side_(side) {}

    void answer(const QByteArray& word, QList<QByteArray> lines) { script_[word].push_back(std::move(lines)); }
    // Replaces what is queued for the word, where answer adds behind it. PASV needs this, because
    // Rig's constructor has already queued a 227 that would be taken first.
    void answerOnly(const QByteArray& word, QList<QByteArray> lines) { script_[word] = {std::move(lines)}; }

    bool connected() const override { return connected_; }
    QByteArray sendCommand(const QByteArray& c) override
    {
        // Unread lines of earlier answers are dropped here, while transaction leaves them in
        // place.
        pending_.clear();
        return run(c);
    }
    QByteArray transaction(const QByteArray& c) override { return run(c); }
    bool writeCommand(const QByteArray& c) override
    {
        // The script advances at the time of writing, but the reply is left for readLine. run has
        // by then queued the later lines, so the reply goes to the front: for 150 and 226, run
        // leaves 226 pending and 150 is put before it.
        const QByteArray reply = run(c);
        if (!connected_)
            return false;
        pending_.push_front(reply);
        return true;
    }
    bool writeAbort() override { return writeCommand("ABOR"); }
    QByteArray readLine(int timeoutMs) override
    {
        // An empty result can mean two things, and connected() tells them apart. With a positive
        // time-out the peer is merely silent; with zero or less the wait could end just by losing
        // the connection, so it is marked lost.
        if (pending_.empty()) {
            if (timeoutMs > 0)
                return {};  // nothing within the time-out, the server still there
            connected_ = false;
            return {};
        }
        QByteArray line = pending_.front();
        pending_.pop_front();
        // As a later line, this marker closes the connection when it is reached, so the lines
        // before it still arrive.
        if (line == "<close>") {
            connected_ = false;
            return {};
        }
        return line;
    }
    QByteArray changeDirectory(const QByteArray& folder) override
    {
        const QByteArray reply = run("CWD " + folder);
        // A refused change keeps the old folder, as on a real server.
        if (reply.startsWith('2'))
            currentDir_ = QString::fromUtf8(folder);
        return reply;
    }
    QString currentDir() const override { return currentDir_; }
    QString siteAddress() const override { return address_; }
    bool normalFxp() const override { return normalFxp_; }
    bool listsName(const QString& name) const override { return listed_.contains(name); }
    QString siteName() const override { return tag_; }
    Side side() const override { return side_; }
    void setPartner(FxpPeer* p) override { partner_ = p; }
    void log(const QString&) override {}

    QString currentDir_ = "/d/";
    QString address_ = "127.0.0.1";
    bool normalFxp_ = false;
    QStringList listed_;
    FxpPeer* partner_ = nullptr;
    QList<QByteArray> sent_;  // the command lines exactly as they went out
    // Points to Rig's stopped flag. While it is null, a "<stop>" answer just gives an empty reply.
    bool* stopFlag = nullptr;

private:
    QByteArray run(const QByteArray& command)
    {
        // The journal is meant for reading: fromUtf8 replaces a byte that is not valid UTF-8, such
        // as a lone 0xE9. Tests of exact bytes look at sent_ instead.
        journal_ << tag_ + ">" + QString::fromUtf8(command);
        sent_.append(command);
        // "TYPE I" is looked up as TYPE, so arguments play no part in choosing the answer.
        const QByteArray word = command.split(' ').first();
        auto it = script_.find(word);
        // A word without answers left succeeds with 200, so commands such as CWD or ABOR need a
        // script just where their reply matters.
        if (it == script_.end() || it->empty())
            return "200 OK\r\n";
        QList<QByteArray> lines = it->front();
        it->pop_front();
        // Closing in place of the reply leaves nothing pending: the command went out and no answer
        // came back.
        if (lines.isEmpty() || lines.front() == "<close>") {
            connected_ = false;
            return {};
        }
        // Done before the stop marker is looked at, so that {"<stop>", "150 ..."} leaves the 150
        // to be read after the stop.
        for (qsizetype i = 1; i < lines.size(); ++i)
            pending_.push_back(lines[i]);
        if (lines.front() == "<stop>") {  // the user stops while the answer is awaited
            if (stopFlag)
                *stopFlag = true;
            return {};
        }
        return lines.front();
    }

    QString tag_;
    QStringList& journal_;
    Side side_;
    bool connected_ = true;
    QMap<QByteArray, std::deque<QList<QByteArray>>> script_;
    std::deque<QByteArray> pending_;
};

struct Rig {
    // Must stay above the peers, which keep a reference to it: members are built from top to
    // bottom and destroyed in reverse.
    QStringList journal;
    ScriptedPeer src{"S", journal, Side::Left};
    ScriptedPeer dst{"D", journal, Side::Right};
    QStringList console;
    int beeps = 0;
    QStringList messages;
    bool stopped = false;

    Rig()
    {
        src.stopFlag = &stopped;
        dst.stopFlag = &stopped;
        // These match the folders of the default paths in run, so a test sees no CWD unless it
        // changes them.
        src.currentDir_ = "/pub/";
        dst.currentDir_ = "/in/";
        // Unlike the addresses in the 227 replies, these are what PORT has to carry. From
        // (10,0,0,5,4,1) only 4,1 is kept, which is port 4*256+1 = 1025, giving PORT
        // 127,0,0,2,4,1.
        src.address_ = "127.0.0.2";
        dst.address_ = "127.0.0.3";
        // Fresh data ports in the 227 replies; their addresses are never used.
        src.answer("PASV", {"227 Entering Passive Mode (10,0,0,5,4,1).\r\n"});
        dst.answer("PASV", {"227 Entering Passive Mode (10,0,0,6,8,2).\r\n"});
    }

    // The usual sequence of two transfer commands and their completions.
    void completes()
    {
        // The 150 is the reply to the command; the 226 stays pending until the wait for completion
        // reads it.
        src.answer("RETR", {"150 Opening.\r\n", "226 Transfer complete.\r\n"});
        dst.answer("STOR", {"150 Ok to send data.\r\n", "226 Transfer complete.\r\n"});
    }

    FxpFileTransfer::Result run(FxpFileTransfer::Options options = {})
    {
        // The space in the name shows in the journal that it goes out whole and unquoted.
        return run("/pub/a b.bin", "/in/a b.bin", options);
    }

    FxpFileTransfer::Result run(const QByteArray& source, const QByteArray& target,
                                FxpFileTransfer::Options options = {})
    {
        FxpFileTransfer::Host host;
        // The colour becomes six hex digits in the order blue, green, red, so a red failure line
        // reads "0000ff|Transfer failed: a b.bin".
        host.console = [this](const QString& t, TColor c) {
            console << QString("%1|%2").arg(c, 6, 16, QChar('0')).arg(t);
        };
        host.beep = [this] { ++beeps; };
        host.errorSound = [] {};
        // Read afresh on each call, so a "<stop>" answer takes effect in the middle of a transfer.
        host.stopRequested = [this] { return stopped; };
        host.message = [this](const QString& t) { messages << t; };
        // Time stands still, so no limit measured with this clock can run out; a wait has to end
        // through what the peers answer.
        host.clockMs = [] { return qint64(0); };
        FxpFileTransfer t(src, dst, host);
        return t.run(source, target, options);
    }
};

using runner::FileOutcome;

}

TEST(FxpFileTransfer, PassiveSourceGetsPortOnDestinationAndStorFirst)
{
    Rig rig;
    rig.completes();
    const auto r = rig.run();
    EXPECT_EQ(r.outcome, FileOutcome::Transferred);
    EXPECT_TRUE(r.countsForCleanUp);
    // The passive source supplies the port and the destination connects to it. STOR goes before
    // RETR, so a refused STOR leaves no transfer to undo at the source.
    EXPECT_EQ(rig.journal, (QStringList{"S>TYPE I", "D>TYPE I", "S>PASV", "D>PORT 127,0,0,2,4,1", "D>STOR a b.bin",
                                        "S>RETR a b.bin"}));
    EXPECT_EQ(rig.src.partner_, nullptr);  // the partnership ends with the file
}

TEST(FxpFileTransfer, NamesThatAreNotUtf8GoBackAsTheyWereListed)
{
    // A Latin-1 folder queued from the list, expanded, and its Latin-1 file moved: every
    // command carries the listed bytes, never their UTF-8 re-encoding.
    QueueModel queue;
    QueueBuilder::RemoteRequest request;
    request.sourceDir = "/pub/";
    request.targetFolder = "/in/";
    // The row holds the name twice: as text to show and as the listed bytes. 0xE9 alone is not
    // valid UTF-8, so the bytes could not be recovered by encoding the text again.
    ASSERT_EQ(QueueBuilder::queueRemoteRows(queue, {{"d\u00e9p", qkFolder, "", "d\xe9p"}}, request).size(), 1);
    const QueueEntry folder = queue.at(0);
    EXPECT_EQ(folder.source, QString("/pub/d\u00e9p"));  // shown as Latin-1
    EXPECT_EQ(folder.sourceWire(), QByteArray("/pub/d\xe9p"));

    const auto plan = FolderExpansion::planRemote(folder, {{"caf\u00e9.txt", qkFile, "1", "caf\xe9.txt"}}, false,
                                                  IncludeTrailingSlash(folder.sourceWire()), "/in/", {}, queue);
    // The folder to create is built from the bytes, since a re-encoded name would make a different
    // folder on the server.
    EXPECT_EQ(plan.folderToMake, QByteArray("/in/d\xe9p"));
    ASSERT_EQ(plan.entries.size(), 1);
    const QueueEntry file = plan.entries[0];
    EXPECT_EQ(file.source, QString("/pub/d\u00e9p/caf\u00e9.txt"));

    Rig rig;
    rig.completes();
    // Both peers start one level above the file's folders, so each must change folder first. The
    // paths are split at the last slash: the folder goes into CWD and the bare name into STOR or
    // RETR.
    EXPECT_EQ(rig.run(file.sourceWire(), file.targetWire()).outcome, FileOutcome::Transferred);
    EXPECT_EQ(rig.dst.sent_.first(), QByteArray("CWD /in/d\xe9p/"));
    EXPECT_EQ(rig.src.sent_.first(), QByteArray("CWD /pub/d\xe9p/"));
    EXPECT_TRUE(rig.dst.sent_.contains("STOR caf\xe9.txt"));
    EXPECT_TRUE(rig.src.sent_.contains("RETR caf\xe9.txt"));
}

TEST(FxpFileTransfer, NormalMethodPutsDestinationIntoPassiveWithRetrNotHeldBehindStor)
{
    Rig rig;
    rig.src.normalFxp_ = true;
    rig.completes();
    EXPECT_EQ(rig.run().outcome, FileOutcome::Transferred);
    EXPECT_EQ(rig.journal, (QStringList{"S>TYPE I", "D>TYPE I", "D>PASV", "S>PORT 127,0,0,3,8,2", "D>STOR a b.bin",
                                        "S>RETR a b.bin"}));
}

TEST(FxpFileTransfer, PortRefusedWith500SwapsRolesOnce)
{
    Rig rig;
    rig.dst.answer("PORT", {"500 Illegal PORT command.\r\n"});
    rig.completes();
    EXPECT_EQ(rig.run().outcome, FileOutcome::Transferred);
    EXPECT_EQ(rig.journal, (QStringList{"S>TYPE I", "D>TYPE I", "S>PASV", "D>PORT 127,0,0,2,4,1", "D>PASV",
                                        "S>PORT 127,0,0,3,8,2", "D>STOR a b.bin", "S>RETR a b.bin"}));
}

TEST(FxpFileTransfer, FailureTable)
{
    struct Case {
        const char* name;
        std::function<void(Rig&)> script;
        FileOutcome outcome;
        QStringList lastCommands;  // the journal's end
    };
    const Case cases[] = {
        {"second PORT also refused",
         [](Rig& r) {
             // The first 500 causes the swap and the second, from the other side, ends the file,
             // so the roles cannot go back and forth without end.
             r.dst.answer("PORT", {"500 No.\r\n"});
             r.src.answer("PORT", {"500 No.\r\n"});
         },
         FileOutcome::Failed,
         {"D>PASV", "S>PORT 127,0,0,3,8,2"}},
        {"PORT 501 ends the file without a swap",
         [](Rig& r) { r.dst.answer("PORT", {"501 Rejected data connection to foreign address.\r\n"}); },
         FileOutcome::Failed,
         {"S>PASV", "D>PORT 127,0,0,2,4,1"}},
        {"PASV refused ends the file, no endless wait",
         [](Rig& r) { r.src.answerOnly("PASV", {"502 Not here.\r\n"}); },
         FileOutcome::Failed,
         {"D>TYPE I", "S>PASV"}},
        {"TYPE I refused stops the queue",
         [](Rig& r) { r.src.answer("TYPE", {"500 Unknown type.\r\n"}); },
         FileOutcome::Stopped,
         {"S>TYPE I"}},
        {"destination TYPE I refused stops too",
         [](Rig& r) { r.dst.answer("TYPE", {"504 No.\r\n"}); },
         FileOutcome::Stopped,
         {"S>TYPE I", "D>TYPE I"}},
        {"STOR refused: RETR never goes out",
         [](Rig& r) { r.dst.answer("STOR", {"553 Could not create file.\r\n"}); },
         FileOutcome::Failed,
         {"D>PORT 127,0,0,2,4,1", "D>STOR a b.bin"}},
        {"426 in the source wait",
         [](Rig& r) {
             // The destination reports success, yet one failed side is enough to fail the file.
             r.src.answer("RETR", {"150 Opening.\r\n", "426 Failure writing network stream.\r\n"});
             r.dst.answer("STOR", {"150 Ok.\r\n", "226 Done.\r\n"});
         },
         FileOutcome::Failed,
         {"D>STOR a b.bin", "S>RETR a b.bin"}},
        {"source lost in its wait: the entry stays",
         [](Rig& r) {
             // RETR is accepted and the connection goes while the completion is awaited. A lost
             // server gives Stopped rather than Failed, which keeps the entry for another try.
             r.src.answer("RETR", {"150 Opening.\r\n", "<close>"});
             r.dst.answer("STOR", {"150 Ok.\r\n", "226 Done.\r\n"});
         },
         FileOutcome::Stopped,
         {"D>STOR a b.bin", "S>RETR a b.bin"}},
        {"destination silent after the source completed",
         [](Rig& r) {
             r.src.answer("RETR", {"150 Opening.\r\n", "226 Done.\r\n"});
             // Nothing follows the 150, so reads come back empty while the peer stays connected.
             // The wait has to give up by itself and send ABOR, or the destination would be left
             // with an open transfer.
             r.dst.answer("STOR", {"150 About to open data connection.\r\n"});
         },
         FileOutcome::Failed,
         {"D>STOR a b.bin", "S>RETR a b.bin", "D>ABOR"}},
        {"RETR refused after STOR was accepted: the destination is aborted",
         [](Rig& r) {
             r.src.answer("RETR", {"550 No such file.\r\n"});
             r.dst.answer("STOR", {"150 Ok to send data.\r\n"});
             // An abort during a transfer brings two replies: 426 for the broken transfer and 226
             // for ABOR itself. Both must be read, or the second would be taken as the answer to a
             // later command.
             r.dst.answer("ABOR", {"426 Aborted.\r\n", "226 ABOR done.\r\n"});
         },
         FileOutcome::Failed,
         {"D>STOR a b.bin", "S>RETR a b.bin", "D>ABOR"}},
        {"destination lost in its wait: the entry stays too",
         [](Rig& r) {
             r.src.answer("RETR", {"150 Opening.\r\n", "226 Done.\r\n"});
             r.dst.answer("STOR", {"150 Ok.\r\n", "<close>"});
         },
         FileOutcome::Stopped,
         {"D>STOR a b.bin", "S>RETR a b.bin"}},
        {"multi-line completion ends only on its last line",
         [](Rig& r) {
             // In FTP a hyphen after the code opens a multi-line reply, and the same code followed
             // by a space closes it. Stopping at "226-Statistics" would leave two lines behind.
             // The 250 below is accepted as a completion too.
             r.src.answer("RETR", {"150 Opening.\r\n", "226-Statistics\r\n", " 1 file\r\n", "226 Done.\r\n"});
             r.dst.answer("STOR", {"150 Ok.\r\n", "250 Done.\r\n"});
         },
         FileOutcome::Transferred,
         {"D>STOR a b.bin", "S>RETR a b.bin"}},
        {"a stale completion before the TYPE I reply sends TYPE I again",
         [](Rig& r) {
             r.src.answer("TYPE", {"226 Old transfer done.\r\n"});
             r.src.answer("TYPE", {"200 Binary.\r\n"});
             r.completes();
         },
         FileOutcome::Transferred,
         {"S>TYPE I", "S>TYPE I", "D>TYPE I", "S>PASV"}},
    };
    for (const Case& c : cases) {
        Rig rig;
        c.script(rig);
        const auto r = rig.run();
        EXPECT_EQ(r.outcome, c.outcome) << c.name;
        const QStringList& j = rig.journal;
        // Only presence is checked here, because the stale completion case names commands from the
        // start of the journal. Failures are compared with its exact end, which also proves that
        // nothing was sent afterwards.
        if (c.outcome == FileOutcome::Transferred) {
            for (const QString& cmd : c.lastCommands)
                EXPECT_TRUE(j.contains(cmd)) << c.name << " " << cmd.toStdString();
        } else {
            // Keeps the start position given to mid from going negative when too few commands were
            // sent.
            ASSERT_GE(j.size(), c.lastCommands.size()) << c.name;
            EXPECT_EQ(j.mid(j.size() - c.lastCommands.size()), c.lastCommands)
                << c.name << ": " << j.join(", ").toStdString();
        }
        if (c.outcome == FileOutcome::Failed) {
            EXPECT_TRUE(rig.console.contains(QString("0000ff|Transfer failed: a b.bin"))) << c.name;
        }
    }
}

TEST(FxpFileTransfer, DestinationFailureInItsWaitBeeps)
{
    Rig rig;
    rig.src.answer("RETR", {"150 Opening.\r\n", "226 Done.\r\n"});
    // The source has already completed, so this late 452 alone fails the file and causes the
    // single beep.
    rig.dst.answer("STOR", {"150 Ok.\r\n", "452 Disk full.\r\n"});
    EXPECT_EQ(rig.run().outcome, FileOutcome::Failed);
    EXPECT_EQ(rig.beeps, 1);
}

TEST(FxpFileTransfer, FolderChangesAndTheirFailures)
{
    // Permanent and temporary refusals are treated alike, and so is 421, although that code
    // announces a closing connection.
    for (const char* code : {"550 No such folder.\r\n", "450 Busy.\r\n", "421 Bye.\r\n"}) {
        Rig rig;
        rig.dst.currentDir_ = "/elsewhere/";
        rig.dst.answer("CWD", {code});
        const auto r = rig.run();
        EXPECT_EQ(r.outcome, FileOutcome::Skipped) << code;
        EXPECT_FALSE(r.countsForCleanUp);
        // The destination's folder is changed first, so its refusal ends the file before the
        // source receives a command.
        EXPECT_EQ(rig.journal, QStringList{"D>CWD /in/"});
        EXPECT_EQ(rig.console, QStringList{"000080|File Skipped: a b.bin"});
    }
    Rig rig;
    rig.dst.currentDir_ = "/elsewhere/";
    rig.src.currentDir_ = "/other/";
    rig.completes();
    EXPECT_EQ(rig.run().outcome, FileOutcome::Transferred);
    // With both sides elsewhere, the two folder changes come before TYPE I.
    EXPECT_EQ(rig.journal.mid(0, 3), (QStringList{"D>CWD /in/", "S>CWD /pub/", "S>TYPE I"}));
}

TEST(FxpFileTransfer, ExistingTargetIsSkippedUnlessResuming)
{
    Rig rig;
    rig.dst.listed_ = {"A B.bin", "a b.bin"};
    // The first flag makes a listed target a reason to skip. With the second set as well, as in
    // the last part of this test, the same target is transferred.
    FxpFileTransfer::Options skip{true, false};
    const auto r = rig.run(skip);
    EXPECT_EQ(r.outcome, FileOutcome::Skipped);
    // The target is already there, so this skip counts, unlike the one after a refused folder
    // change.
    EXPECT_TRUE(r.countsForCleanUp);
    // The listing is enough to decide, so nothing is sent to either server.
    EXPECT_TRUE(rig.journal.isEmpty());
    EXPECT_EQ(rig.console, QStringList{"000080|File Skipped: a b.bin"});  // maroon: the right site

    // Names are compared exactly as listed.
    Rig other;
    other.dst.listed_ = {"A B.bin"};
    other.completes();
    EXPECT_EQ(other.run(skip).outcome, FileOutcome::Transferred);

    Rig resumed;
    resumed.dst.listed_ = {"a b.bin"};
    resumed.completes();
    EXPECT_EQ(resumed.run({true, true}).outcome, FileOutcome::Transferred);
}

TEST(FxpFileTransfer, UnknownFolderStopsWithAMessage)
{
    Rig rig;
    // An empty folder means it is not known, so there is nothing to compare the file's path with.
    // The run stops before its first command.
    rig.src.currentDir_.clear();
    EXPECT_EQ(rig.run().outcome, FileOutcome::Stopped);
    EXPECT_EQ(rig.messages, QStringList{"Unable to determine Current directory"});
    EXPECT_TRUE(rig.journal.isEmpty());
}

// A stop while a transfer command's answer is awaited still reaches the servers given one: a
// destination that took STOR is aborted and RETR never goes out; once RETR went out too, both
// are aborted and what they answer decides.
TEST(FxpFileTransfer, StopWhileATransferCommandIsAnsweredAbortsTheServersThatGotOne)
{
    {
        Rig rig;
        // The stop comes before the 150 is read, so the destination has taken STOR and may be
        // waiting for data; ABOR releases it.
        rig.dst.answer("STOR", {"<stop>", "150 Ok to send data.\r\n"});
        rig.dst.answer("ABOR", {"426 Aborted.\r\n", "226 ABOR done.\r\n"});
        EXPECT_EQ(rig.run().outcome, FileOutcome::Stopped);
        EXPECT_EQ(rig.journal.mid(rig.journal.size() - 2), QStringList({"D>STOR a b.bin", "D>ABOR"}))
            << rig.journal.join(", ").toStdString();
    }
    {
        Rig rig;
        rig.dst.answer("STOR", {"150 Ok to send data.\r\n"});
        // By now both servers hold a transfer command, so both get ABOR, the source first. Their
        // 426 replies confirm the break and the outcome is Stopped.
        rig.src.answer("RETR", {"<stop>"});
        rig.src.answer("ABOR", {"426 Aborted.\r\n", "226 ABOR done.\r\n"});
        rig.dst.answer("ABOR", {"426 Aborted.\r\n", "226 ABOR done.\r\n"});
        EXPECT_EQ(rig.run().outcome, FileOutcome::Stopped);
        EXPECT_EQ(rig.journal.mid(rig.journal.size() - 3), QStringList({"S>RETR a b.bin", "S>ABOR", "D>ABOR"}))
            << rig.journal.join(", ").toStdString();
        EXPECT_TRUE(rig.console.contains(QString("0000ff|Transfer aborted: a b.bin")))
            << rig.console.join("\n").toStdString();
    }
    {
        // PASV on the destination: STOR and RETR go out together, RETR's answer read first.
        Rig rig;
        rig.src.normalFxp_ = true;
        rig.src.answer("RETR", {"<stop>"});
        rig.dst.answer("STOR", {"150 Ok to send data.\r\n"});
        // The 226 says the transfer had finished before ABOR arrived, and the 225 answers ABOR
        // itself. With the same from both sides the file is complete, so it counts as Transferred
        // despite the stop.
        rig.src.answer("ABOR", {"226 Transfer complete.\r\n", "225 No transfer to ABOR.\r\n"});
        rig.dst.answer("ABOR", {"226 Transfer complete.\r\n", "225 No transfer to ABOR.\r\n"});
        EXPECT_EQ(rig.run().outcome, FileOutcome::Transferred) << rig.journal.join(", ").toStdString();
        EXPECT_TRUE(rig.journal.contains("S>ABOR")) << rig.journal.join(", ").toStdString();
        EXPECT_TRUE(rig.journal.contains("D>ABOR")) << rig.journal.join(", ").toStdString();
    }
}

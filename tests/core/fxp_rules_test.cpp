/*
 * Checks the decision rules behind site-to-site transfers and the queue runner against tables of
 * inputs and expected verdicts, with no server or socket involved. The first five tests cover the
 * FXP rules: which role listens and which is commanded first, how reply lines are judged, and how
 * a PORT argument is built. The last two cover the runner: what work and which sides an entry
 * needs, then whether the entry and its folder are removed. The tests share no state, so their
 * order does not matter.
 */
#include "core/queue/FxpRules.h"
#include "core/queue/RunnerRules.h"

#include <gtest/gtest.h>

using namespace fxp;

TEST(FxpRules, PassiveSideAndCommandOrder)
{
    // The flag selects the normal method, in which the destination listens; without it the source
    // does.
    EXPECT_EQ(firstPasvRole(false), Role::Source);
    EXPECT_EQ(firstPasvRole(true), Role::Destination);
    // The side that was sent PORT always gets its command first.
    EXPECT_EQ(firstCommandRole(Role::Source), Role::Destination);
    EXPECT_EQ(firstCommandRole(Role::Destination), Role::Source);
}

TEST(FxpRules, PortReplyTable)
{
    // The three 500 rows differ in one input each: a swap needs the source listening and no
    // earlier swap. The 501 row has that same state and still ends the file, so the rule hangs on
    // the code 500, not on any 5xx.
    const struct {
        const char* reply;
        Role pasv;
        bool swapped;
        PortVerdict verdict;
    } cases[] = {
        {"200 PORT command successful.", Role::Source, false, PortVerdict::Accepted},
        {"500 Illegal PORT command.", Role::Source, false, PortVerdict::SwapRoles},
        {"500 Illegal PORT command.", Role::Source, true, PortVerdict::EndFile},        // only once
        {"500 Illegal PORT command.", Role::Destination, false, PortVerdict::EndFile},  // normal method
        {"501 Rejected data connection to foreign address.", Role::Source, false, PortVerdict::EndFile},
        {"421 Timeout.", Role::Source, false, PortVerdict::EndFile},
    };
    for (const auto& c : cases)
        EXPECT_EQ(judgePortReply(QByteArray(c.reply), c.pasv, c.swapped), c.verdict) << c.reply;
}

TEST(FxpRules, ReplyLineTables)
{
    // The same line means different things to different waits. A 226 ends a transfer, is read past
    // while waiting for PASV, and is a leftover while waiting for TYPE. The "226-" row is not yet
    // the end for the completion wait, but TYPE already sees it as stale.
    const struct {
        const char* line;
        LineVerdict completion;
        LineVerdict pasv;
        TypeVerdict type;
    } cases[] = {
        {"226 Transfer complete.\r\n", LineVerdict::Done, LineVerdict::ReadOn, TypeVerdict::StaleCompletion},
        {"226-More to say\r\n", LineVerdict::ReadOn, LineVerdict::ReadOn, TypeVerdict::StaleCompletion},
        {"250 OK\r\n", LineVerdict::Done, LineVerdict::ReadOn, TypeVerdict::ReadOn},
        {"150 Opening BINARY mode data connection.\r\n", LineVerdict::ReadOn, LineVerdict::ReadOn, TypeVerdict::ReadOn},
        {"426 Failure writing network stream.\r\n", LineVerdict::Failed, LineVerdict::Failed, TypeVerdict::Refused},
        {"502 Command not implemented.\r\n", LineVerdict::Failed, LineVerdict::Failed, TypeVerdict::Refused},
        {"227 Entering Passive Mode (127,0,0,1,4,1).\r\n", LineVerdict::ReadOn, LineVerdict::Done, TypeVerdict::ReadOn},
        {"200 Switching to Binary mode.\r\n", LineVerdict::ReadOn, LineVerdict::ReadOn, TypeVerdict::Accepted},
        {" continued text\r\n", LineVerdict::ReadOn, LineVerdict::ReadOn, TypeVerdict::ReadOn},
    };
    for (const auto& c : cases) {
        const QByteArray line(c.line);
        EXPECT_EQ(judgeCompletionLine(line), c.completion) << c.line;
        EXPECT_EQ(judgePasvLine(line), c.pasv) << c.line;
        EXPECT_EQ(judgeTypeLine(line), c.type) << c.line;
    }
}

TEST(FxpRules, FolderChangeFailsOnAnyErrorCode)
{
    EXPECT_FALSE(folderChangeFailed("250 Directory successfully changed."));
    EXPECT_TRUE(folderChangeFailed("550 Failed to change directory."));
    // Temporary 4xx codes count as failures just like permanent 5xx ones.
    EXPECT_TRUE(folderChangeFailed("450 Busy."));
    EXPECT_TRUE(folderChangeFailed("421 Closing."));
    EXPECT_TRUE(folderChangeFailed(""));  // nothing came back: the connection is gone
}

TEST(FxpRules, PortArgumentFromOwnAddress)
{
    // The port is split into high and low byte: 1025 = 4 * 256 + 1 gives "4,1".
    EXPECT_EQ(portArgument("127.0.0.1", 1025), QString("127,0,0,1,4,1"));
    EXPECT_EQ(portArgument("10.20.30.40", 65535), QString("10,20,30,40,255,255"));
    // Leading zeros are dropped ("001" becomes 1), and 256 gives "1,0".
    EXPECT_EQ(portArgument("192.168.001.2", 256), QString("192,168,1,2,1,0"));
    // Port 21 is valid, so the address alone must cause each refusal.
    for (const char* bad : {"", "127.0.0", "127.0.0.256", "a.b.c.d", "1.2.3.4.5", "::1", "1.2.3.-4", "1.2.3. 4"})
        EXPECT_FALSE(portArgument(QString::fromLatin1(bad), 21).has_value()) << bad;
    EXPECT_FALSE(portArgument("127.0.0.1", 0).has_value());
    EXPECT_FALSE(portArgument("127.0.0.1", 70000).has_value());
}

TEST(RunnerRules, WorkAndSidesByDirectionAndKind)
{
    using runner::Work;
    // Directions 0 and 1 use both sides, 2 and 3 the left, 4 and 5 the right. Kind 3 is a file; 1
    // and 2 both count as folders.
    const struct {
        int direction;
        int kind;
        Work work;
        bool left;
        bool right;
    } cases[] = {
        {0, 3, Work::FxpFile, true, true},         {1, 1, Work::FxpFolder, true, true},
        {1, 2, Work::FxpFolder, true, true},       {2, 3, Work::UploadFile, true, false},
        {3, 1, Work::DownloadFolder, true, false}, {4, 1, Work::UploadFolder, false, true},
        {5, 3, Work::DownloadFile, false, true},
    };
    for (const auto& c : cases) {
        QueueEntry e{"/a", "/b", "1", c.kind, QueueDirection(c.direction)};
        EXPECT_EQ(runner::workFor(e), c.work) << c.direction << c.kind;
        const auto sides = runner::sidesUsed(QueueDirection(c.direction));
        EXPECT_EQ(sides.left, c.left);
        EXPECT_EQ(sides.right, c.right);
    }
    // A direction outside the table must give Unknown, not fall through to some real transfer.
    EXPECT_EQ(runner::workFor(QueueEntry{"/a", "/b", "", 3, QueueDirection(9)}), Work::Unknown);
}

TEST(RunnerRules, EntryFateAndCleanUp)
{
    using runner::FileOutcome;
    EXPECT_TRUE(runner::removesEntry(FileOutcome::Transferred));
    EXPECT_TRUE(runner::removesEntry(FileOutcome::Skipped));
    EXPECT_TRUE(runner::removesEntry(FileOutcome::Failed));
    // A stopped entry stays in the queue, while a failed one is removed and the queue goes on.
    EXPECT_FALSE(runner::removesEntry(FileOutcome::Stopped));
    EXPECT_TRUE(runner::stopsQueue(FileOutcome::Stopped));
    EXPECT_FALSE(runner::stopsQueue(FileOutcome::Failed));

    runner::CleanUpState s{"/dst/a/", Side::Right, 0};
    EXPECT_TRUE(runner::cleanUpApplies(s, true, "/dst/", true));
    EXPECT_FALSE(runner::cleanUpApplies(s, true, "/dst/a/", true));  // a folder inside keeps it
    EXPECT_TRUE(runner::cleanUpApplies(s, true, "", false));
    EXPECT_FALSE(runner::cleanUpApplies(s, false, "/dst/", true));
    // One counted file is enough to keep the folder; the same call passed above with a count of 0.
    s.fileCount = 1;
    EXPECT_FALSE(runner::cleanUpApplies(s, true, "", false));
    // Without a folder path there is nothing to clean up, even though the other arguments match
    // the accepted case.
    EXPECT_FALSE(runner::cleanUpApplies({"", Side::Right, 0}, true, "", false));
}

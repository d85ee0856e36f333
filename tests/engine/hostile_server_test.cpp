// TFtpClient against servers that never stop sending: every wait ends, no buffer grows past
// its bound.
#include "engine/Exceptions.h"
#include "engine/TFtpClient.h"
#include "tests/support/MessageOf.h"
#include "tests/support/ScriptedFtpServer.h"
#include "tests/support/ScriptedLogin.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

using testsupport::ScriptedFtpServer;
using testsupport::messageOf;

namespace {

// What the user does while the endless reply runs; none: the bound has to end it.
enum class Act { None, Abort, Disconnect };

// One case: the line the server repeats without end, what the user does meanwhile, and the message
// CurrentDirectory() must raise. The name also becomes the test's suffix.
struct EndlessReply {
    const char* name;
    QByteArray line;
    Act act;
    std::string raised;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw
// fields.
void PrintTo(const EndlessReply& r, std::ostream* os)
{
    *os << r.name;
}

// Compared as a whole, so the wording and both limits must match the engine's message exactly.
const std::string kTooLong = "Error: reply longer than 10000 lines or 1048576 bytes, connection closed";

class EndlessReplyTest : public ::testing::TestWithParam<EndlessReply> {};

TEST_P(EndlessReplyTest, PwdEndsAndTheBufferStaysBounded)
{
    const EndlessReply& t = GetParam();
    ScriptedFtpServer s;
    // Each expect() takes one client command: user, password, then PWD, which is answered by the
    // flood.
    s.send("220 hi\r\n").expect().send("331 pw\r\n").expect().send("230 in\r\n").expect().flood(t.line);
    ASSERT_TRUE(s.start());
    TFtpClient c;
    ASSERT_TRUE(testsupport::connectToScripted(c, s));
    c.ReportLevel = 2;
    int lines = 0, linesAfterAct = 0;
    qint64 maxBuffered = 0;
    bool acted = false;
    QElapsedTimer sinceAct;
    c.OnStatus = [&](TBlockSock*, const QString& text) {
        // Sampled before the filter below, so other status lines count towards the peak too.
        maxBuffered = qMax(maxBuffered, c.bufferedBytes());
        if (!text.startsWith("257-"))
            return;
        ++lines;
        // Adds 1 only once acted is set. The hundredth line itself is not counted, because the
        // flag is raised after this.
        linesAfterAct += acted;
        // The count only grows, so the action runs once, even though the nested Disconnect()
        // reports further lines through this same handler.
        if (lines == 100 && t.act != Act::None) {
            // Inside the wait, as the window's Abort and Disconnect handlers run.
            acted = true;
            sinceAct.start();
            if (t.act == Act::Abort)
                c.Abort();
            else
                EXPECT_EQ(messageOf([&] { c.Disconnect(); }), kTooLong);
        }
    };
    EXPECT_EQ(messageOf([&] { c.CurrentDirectory(); }), t.raised);
    if (t.act != Act::None) {
        ASSERT_TRUE(acted);
        EXPECT_LT(sinceAct.elapsed(), 2000);
    }
    if (t.act == Act::Abort) {
        EXPECT_LE(linesAfterAct, 1) << "no line is handed out after Abort";
        // Abort ends the wait but leaves the control connection open, unlike the bound and
        // Disconnect.
        EXPECT_TRUE(c.Connected());
    } else {
        EXPECT_FALSE(c.Connected());
        // At most the PWD's bound, and the QUIT's after it.
        EXPECT_LE(lines, 2 * TBlockSock::MaxReplyLines + 2);
        EXPECT_EQ(c.bufferedBytes(), 0) << "released";
    }
    EXPECT_LE(maxBuffered, TBlockSock::MaxBufferedBytes);
}

// At 39 bytes a line, 10000 lines make 390000 bytes, so the line limit is reached before the byte
// limit.
const QByteArray kShortLine = "257-\"/endless\" is one of many folders\r\n";
// At 1006 bytes a line, 1048576 bytes are passed after about 1043 lines, so here the byte limit
// comes first.
const QByteArray kLongLine = "257-" + QByteArray(1000, 'x') + "\r\n";

INSTANTIATE_TEST_SUITE_P(
    Hostile, EndlessReplyTest,
    ::testing::Values(EndlessReply{"LinesBound", kShortLine, Act::None, kTooLong},
                      EndlessReply{"BytesBound", kLongLine, Act::None, kTooLong},
                      EndlessReply{"Abort", kShortLine, Act::Abort, "Socket readln aborted"},
                      EndlessReply{"Disconnect", kShortLine, Act::Disconnect, "Socket readln aborted"}),
    [](const ::testing::TestParamInfo<EndlessReply>& info) { return std::string(info.param.name); });

// The engine's LIST over PORT with data that never ends: the cap or Abort ends it, the data
// connection goes at once and the next command gets its own reply.
TEST(EndlessListing, TheCapOrAbortEndsItAndTheDataConnectionGoes)
{
    for (const bool abort : {false, true}) {
        SCOPED_TRACE(abort ? "Abort" : "cap");
        ScriptedFtpServer s;
        s.send("220 hi\r\n").expect().send("331 pw\r\n").expect().send("230 in\r\n");
        s.expect().send("200 PORT ok\r\n").expect().send("150 Here it comes\r\n");
        // The 426 follows the data flood, which ends only when the client drops the data
        // connection.
        s.floodData("-rw-r--r-- 1 u g 5 Jan 1 2020 endless.txt\r\n").send("426 Transfer aborted\r\n");
        s.expect().send("200 NOOP ok\r\n").hold();
        ASSERT_TRUE(s.start());
        TFtpClient c;
        ASSERT_TRUE(testsupport::connectToScripted(c, s));
        const qint64 cap = 4 << 20;
        if (!abort)
            c.MaxListingBytes = cap;
        qint64 listed = 0, maxBuffered = 0;
        int linesAfterAbort = 0;
        bool aborted = false, abortClosedData = false;
        QElapsedTimer sinceAbort;
        c.OnListItem = [&](const QByteArray& line) {
            // The handler gets lines without their "\r\n", so 2 is added to count what was sent.
            listed += line.size() + 2;
            linesAfterAbort += aborted;
            maxBuffered = qMax(maxBuffered, c.DataSocket()->bufferedBytes());
            // The started timer doubles as a flag: it is valid from the first pass on, so the
            // abort is scheduled once although more lines arrive before it fires.
            if (abort && listed > (1 << 20) && !sinceAbort.isValid()) {
                sinceAbort.start();
                // A zero timer makes Abort run from the event loop inside the wait, not inside
                // this callback. The state of the data socket is read straight after, because the
                // socket is gone once ListDirectory() has ended.
                QTimer::singleShot(0, &c, [&] {
                    aborted = true;
                    sinceAbort.restart();
                    c.Abort();
                    abortClosedData = !c.DataSocket()->Connected();
                });
            }
        };
        EXPECT_EQ(messageOf([&] { c.ListDirectory(""); }),
                  abort ? "Socket readln aborted" : "List Error: listing too large");
        EXPECT_EQ(c.DataSocket(), nullptr);
        EXPECT_LE(maxBuffered, TBlockSock::MaxBufferedBytes);
        if (abort) {
            ASSERT_TRUE(aborted);
            EXPECT_TRUE(abortClosedData);
            EXPECT_LT(sinceAbort.elapsed(), 2000);
            EXPECT_LE(linesAfterAbort, 1);
        } else {
            EXPECT_LE(listed, cap);
            // A line takes 43 bytes, so 97541 lines make 4194263, which is 41 below the cap, and
            // one more would pass it. The margin of 100 allows for such an incomplete last line.
            EXPECT_GT(listed, cap - 100);
            // The cut transfer's "426" was read: the next command gets its own reply.
            c.SendCommand("NOOP");
            EXPECT_TRUE(c.LastReply.startsWith("200 NOOP ok"));
        }
        EXPECT_TRUE(c.Connected());
    }
}

}  // namespace

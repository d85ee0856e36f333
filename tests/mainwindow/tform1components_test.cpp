/*
 * Runs the real main window with its ident server, version check and tray icon, and judges them
 * mostly by the lines they leave in the status console. Network tests talk to sockets on the
 * loopback address, with ports set on the components before use. The ident tests need a fixed
 * order: write the settings, create the window, redirect the server, then show the window, because
 * showing is what starts the listener. Waiting is done by pumping events, since the components
 * work from the event loop of the test's own thread.
 */
#include "tests/mainwindow/FormFixture.h"

#include "components/TarnIdent.h"
#include "components/TarnTcpVer.h"
#include "components/TrayIcon.h"
#include "components/WinConsole.h"
#include "mainwindow/StatusWriter.h"
#include "tests/support/FreePort.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/gui/FakeUi.h"
#include "tests/support/gui/RecordingShell.h"

#include <QFile>
#include <QSystemTrayIcon>
#include <QTcpSocket>

#include <sys/socket.h>
#include <unistd.h>

namespace {

using testsupport::pumpUntil;

// The availability probe of TTrayIcon is static and outlives a window, so the destructor resets
// it; otherwise the answer faked by one test would reach the next.
struct Components : FormFixture {
    ~Components() override { TTrayIcon::setAvailabilityProbe({}); }

    // The window as created, with its ident server on a free loopback port (never 113).
    TForm1& createWithLoopbackIdent()
    {
        create();
        form->TarnIDENT1()->setAddress("127.0.0.1");
        // Port 0 lets the system pick a free port, which a test then reads from listeningPort().
        // It has to be set before the window is shown.
        form->TarnIDENT1()->setPort(0);
        return *form;
    }
    // Events queued by showing are processed before this returns, so callers can check their
    // effects at once. A failed wait is recorded with EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    TForm1& showNow()
    {
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents();
        return *form;
    }

    QStringList consoleLines() const
    {
        QStringList lines;
        for (int i = 0; i < form->wcStatus()->LineCount(); ++i)
            lines << form->wcStatus()->GetLine(i);
        return lines;
    }
    // Index of the first console line equal to text, -1 when none.
    int lineIndex(const QString& text) const { return int(consoleLines().indexOf(text)); }
    // The index must be valid. lineIndex gives -1 for a missing line, which is why callers assert
    // on it first.
    TColor lineColor(int index) const { return form->wcStatus()->model().line(index).Attributes.front().second.fore; }
};

struct IdentAtShow {
    const char* identdOnly;
    const char* identdServer;
    bool listens;
};

// Of the four combinations only "0" with "1" may listen. System and user are set as soon as the
// window is created, but the listener must wait until it is shown.
TEST_F(Components, IdentServerListensAtShowOnlyWhenSwitchedOnForAllTheTime)
{
    const IdentAtShow cases[] = {
        {"0", "1", true},
        {"0", "0", false},  // switched off: no listener, whatever "Identd Only" says
        {"1", "1", false},  // only around connecting
        {"1", "0", false},
    };
    for (const IdentAtShow& c : cases) {
        SCOPED_TRACE(std::string("Identd Only ") + c.identdOnly + ", Identd Server " + c.identdServer);
        writeIni({{"_Main_", "Identd Only", c.identdOnly},
                  {"_Main_", "Identd Server", c.identdServer},
                  {"_Main_", "Identd User", "fred"}});
        createWithLoopbackIdent();
        EXPECT_EQ(form->TarnIDENT1()->System(), "UNIX");
        EXPECT_EQ(form->TarnIDENT1()->User(), "fred");
        EXPECT_FALSE(form->TarnIDENT1()->Enabled());  // never before the window is shown
        showNow();
        EXPECT_EQ(form->TarnIDENT1()->Enabled(), c.listens);
        // The window is gone before the next round writes other settings and builds a new one.
        form.reset();
    }
}

// The reply repeats the two ports of the query and adds the system and the user from the settings.
// The query itself leaves a line with the address it came from.
TEST_F(Components, IdentQueryIsAnsweredAndWrittenToTheConsole)
{
    writeIni({{"_Main_", "Identd Only", "0"}, {"_Main_", "Identd Server", "1"}, {"_Main_", "Identd User", "fred"}});
    createWithLoopbackIdent();
    showNow();
    ASSERT_TRUE(form->TarnIDENT1()->Enabled());

    QTcpSocket query;
    query.connectToHost("127.0.0.1", form->TarnIDENT1()->listeningPort());
    ASSERT_TRUE(pumpUntil([&] { return query.state() == QAbstractSocket::ConnectedState; }));
    query.write("6191, 23\r\n");
    QByteArray reply;
    // TCP may deliver the reply in pieces, so they are gathered until the line feed arrives.
    ASSERT_TRUE(pumpUntil([&] {
        reply += query.readAll();
        return reply.endsWith('\n');
    }));
    EXPECT_EQ(reply, "6191, 23 : USERID : UNIX : fred\r\n");

    const int line = lineIndex("Ident Request: 127.0.0.1");
    ASSERT_GE(line, 0) << consoleLines().join('|').toStdString();
    EXPECT_EQ(lineColor(line), StatusColor::Notice);
}

TEST_F(Components, IdentPortInUseIsARedConsoleLine)
{
    quint16 port = 0;
    // This socket holds the port until the window has been shown, so the ident server's own
    // attempt to listen must fail.
    const int taken = testsupport::listenOnLoopback(1, &port);
    writeIni({{"_Main_", "Identd Only", "0"}, {"_Main_", "Identd Server", "1"}});
    create();
    form->TarnIDENT1()->setAddress("127.0.0.1");
    form->TarnIDENT1()->setPort(port);
    showNow();
    ::close(taken);
    // A failed start leaves the server switched off, and the reason appears as a red line that
    // names the port.
    EXPECT_FALSE(form->TarnIDENT1()->Enabled());
    const int line = lineIndex(QString("Ident Server Error: Unable To Listen on %1").arg(port));
    ASSERT_GE(line, 0) << consoleLines().join('|').toStdString();
    EXPECT_EQ(lineColor(line), StatusColor::Error);
}

TEST_F(Components, WinsockLineIsTheFirstConsoleLine)
{
    createWithLoopbackIdent();
    showNow();
    ASSERT_GE(form->wcStatus()->LineCount(), 1);
    EXPECT_TRUE(form->wcStatus()->GetLine(0).startsWith("POSIX sockets")) << form->wcStatus()->GetLine(0).toStdString();
    EXPECT_EQ(lineColor(0), StatusColor::Plain);
}

// A version server for one request: reads it up to its blank line and answers with body.
std::unique_ptr<testsupport::LoopbackPeer> versionServer(const QByteArray& body, QByteArray* request)
{
    // The body is copied into the handler, but request is only a pointer, so the caller's buffer
    // must outlive the peer.
    return std::make_unique<testsupport::LoopbackPeer>([body, request](int fd) {
        char buf[512];
        // The request can arrive in several parts; its header is complete at the first empty line.
        // If the client closes or an error occurs before that, the peer gives no answer.
        while (!request->contains("\r\n\r\n")) {
            const ssize_t got = ::recv(fd, buf, sizeof buf, 0);
            if (got <= 0)
                return;
            request->append(buf, got);
        }
        // No length is sent, so under HTTP/1.0 the end of the connection marks the end of the
        // body.
        testsupport::LoopbackPeer::sendAll(fd, "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body);
    });
}

struct UpdateReply {
    QByteArray body;
    QString line;
};

TEST_F(Components, UpdateCheckAsksTheConfiguredServerAndReportsTheAnswer)
{
    // The first row holds only while the program's own version is "1.0.57 SR1"; when that changes,
    // these rows must change with it.
    const UpdateReply cases[] = {
        {"1.0.57 SR1\r\n", "You are using the latest version."},
        {"1.0.58", "Version 1.0.58 is now available for download."},
    };
    writeIni({{"_Main_", "Update Host", "127.0.0.1"}});
    createWithLoopbackIdent();
    showNow();
    QAction* command = item("Checkfornewerbeta1");
    for (const UpdateReply& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // One window serves both rounds, so the lines of the previous check are removed to keep
        // the answer at index 4.
        form->wcStatus()->Clear();
        QByteArray request;
        auto server = versionServer(c.body, &request);
        form->TarnTCPVer1()->setPort(server->port());
        command->trigger();
        EXPECT_FALSE(command->isEnabled());  // one check at a time
        // The command is enabled again when the check ends, so its state also serves as the signal
        // to stop waiting.
        ASSERT_TRUE(pumpUntil([&] { return command->isEnabled(); }));
        // The peer writes into request, so it is dropped before the text is examined.
        server.reset();
        EXPECT_TRUE(request.startsWith("GET /~tarn/ver.txt HTTP/1.0\r\n")) << request.toStdString();
        EXPECT_TRUE(request.contains("Host: 127.0.0.1")) << request.toStdString();
        EXPECT_EQ(consoleLines(), (QStringList{"..", "..", "Requesting version information, Please Wait...", "..",
                                               c.line, "..", "Version Check Complete."}));
        EXPECT_EQ(lineColor(4), StatusColor::Plain);
    }
}

// Without an answer the console holds the four opening lines and one red reason, and no closing
// line. The command must become usable again in both cases, even when no connection was tried
// because the host is empty.
TEST_F(Components, UpdateCheckThatGetsNoAnswerSaysSoAndComesBack)
{
    struct Case {
        QString host;
        QString reason;
    };
    const Case cases[] = {
        {"", "Update check failed: no update server is set"},
        {"127.0.0.1", "Update check failed: cannot connect to 127.0.0.1"},
    };
    create();
    QAction* command = item("Checkfornewerbeta1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host.toStdString());
        // Written after the window was created, so this also shows that the host is read when the
        // check starts.
        writeIni({{"_Main_", "Update Host", c.host}});
        form->wcStatus()->Clear();
        form->TarnTCPVer1()->setPort(testsupport::freeLoopbackPort());  // nobody listens there
        command->trigger();
        ASSERT_TRUE(pumpUntil([&] { return command->isEnabled(); }));
        const QStringList lines = consoleLines();
        ASSERT_EQ(lines.size(), 5) << lines.join('|').toStdString();
        // Only the beginning is compared, which leaves room for further detail after the reason.
        EXPECT_TRUE(lines[4].startsWith(c.reason)) << lines[4].toStdString();
        EXPECT_EQ(lineColor(4), StatusColor::Error);
    }
}

// The probe claims a tray exists, so the result does not depend on the desktop running the test.
// The icon is present only while the window is hidden, and both ways back must remove it.
TEST_F(Components, HideGoesToTheTrayAndADoubleClickBringsTheWindowBack)
{
    TTrayIcon::setAvailabilityProbe([] { return true; });
    createShown();
    TTrayIcon* tray = form->TrayIcon1();
    EXPECT_EQ(tray->PopupMenu(), form->popup("PopupTray"));
    EXPECT_EQ(tray->ToolTip(), "Tarnwick");
    EXPECT_FALSE(tray->Added());

    item("Hide1")->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(tray->HiddenInTray());
    EXPECT_TRUE(tray->Added());

    // Raises Qt's own signal in place of a real click on the icon.
    emit tray->systemTrayIcon()->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(tray->HiddenInTray());
    EXPECT_FALSE(tray->Added());

    // The tray menu's Restore does the same.
    item("Hide1")->trigger();
    item("Restore1")->trigger();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(tray->Added());
}

// With no tray there would be no icon to bring a hidden window back, so Hide minimises instead. Qt
// still counts a minimised window as visible.
TEST_F(Components, HideWithoutANotificationAreaMinimises)
{
    TTrayIcon::setAvailabilityProbe([] { return false; });
    createShown();
    item("Hide1")->trigger();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->isMinimized());
    item("Restore1")->trigger();
    EXPECT_FALSE(form->isMinimized());
}

TEST_F(Components, HelpOpensTheShippedHelpPage)
{
    testsupport::FakeUi ui;
    testsupport::RecordingShell shell;
    createShown();
    item("HelpFile1")->trigger();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, "Unable to find the help file Tarnwick.html");

    // The build puts the page and the release notes beside the program.
    const QString exeFolder = QCoreApplication::applicationDirPath() + "/../../mainwindow/";
    for (const char* name : {"Tarnwick.html", "whatsnew.txt"}) {
        QFile shipped(exeFolder + name);
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << shipped.fileName().toStdString();
        EXPECT_TRUE(shipped.readAll().contains("Tarnwick")) << name;
    }
    // QFile::copy refuses to overwrite, so this also proves that the page was absent during the
    // first try.
    ASSERT_TRUE(QFile::copy(exeFolder + "Tarnwick.html", platform::dataFile("Tarnwick.html")));
    item("HelpFile1")->trigger();
    // Still the one message from before: the second try opens the page and complains about
    // nothing.
    EXPECT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(shell.files, QStringList{platform::dataFile("Tarnwick.html")});
}

}

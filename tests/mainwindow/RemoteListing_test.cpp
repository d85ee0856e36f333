// Remote listings against real servers (vsftpd, pyftpdlib) through the engine's LIST and the
// window's own passive listing, and against a scripted server for what real servers do not do.
#include "components/WinConsole.h"
#include "core/settings/Settings.h"
#include "engine/TFtpClient.h"
#include "mainwindow/RemoteListModel.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/RemoteListing.h"
#include "mainwindow/StatusPanels.h"
#include "mainwindow/TForm1.h"
#include "tests/mainwindow/RealServers.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/PyftpdlibServer.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedFtpServer.h"
#include "tests/support/ScriptedLogin.h"
#include "tests/support/TempHome.h"
#include "tests/support/VsftpdServer.h"
#include "tests/support/gui/FakeUi.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using testsupport::PyftpdlibServer;
using testsupport::VsftpdServer;

namespace {

enum class Server { Vsftpd, Pyftpdlib };
// The values are the engine's own data connection modes, so SetUp can cast a Route straight into
// SideState::DataConnectionMode.
enum class Route { Engine = dcmPort, Passive = dcmPassive };

struct Case {
    Server server;
    Route route;
};

// Builds the readable suffix of each test, for example "vsftpd_engine". gtest accepts only
// letters, digits and underscores here, and two cases must not share a name.
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return std::string(info.param.server == Server::Vsftpd ? "vsftpd" : "pyftpdlib")
           + (info.param.route == Route::Engine ? "_engine" : "_passive");
}

// Replaces the content of an existing file. The data reaches the disk when f is destroyed on
// return, so a server can list the right size straight afterwards. The ASSERT leaves only this
// helper: the calling test is marked as failed but runs on.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(data);
}

// Fixture that runs each test against a real server on the left side of the window. Files are
// created directly in the server's folder, behind the client's back, so a row for them can only
// come from a listing.
class Listing : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        // The size texts depend on the default locale: the commas in "3,221,225,472" need an
        // English one, whatever the machine uses.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The settings outlive a single test, so each one starts again from the defaults.
        settings() = Settings{};
        // A fatal failure inside SetUp makes gtest skip the test body, so the tests can rely on a
        // running server.
        ASSERT_TRUE(real.start(GetParam().server == Server::Vsftpd));
        folder = real.folder;
        // A plain pointer into real, which keeps the ownership. The tests also use it as a flag:
        // null means that the other server is running.
        vsftpd = real.vsftpd.get();
        pyftpd = real.pyftpd.get();
        QDir(folder).mkdir("sub");
        writeFile(folder + "/sub/inner.txt", "inner");
        writeFile(folder + "/name with  blanks.txt", "12345");
        writeFile(folder + "/empty", "");
        QFile big(folder + "/big.iso");
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // 3 << 30 is 3,221,225,472, more than a signed 32-bit number can hold (2,147,483,647), so
        // a size kept in an int anywhere on the way to the row would show up.
        ASSERT_TRUE(big.resize(3LL << 30));  // sparse: 3 GiB without the disk space
        big.close();
        // Makes lnk a link that points to sub. It has to appear as a link, yet it counts as a
        // folder in the summary text.
        QFile::link(folder + "/sub", folder + "/lnk");

        form.resize(900, 600);
        form.show();
        real.setLogin(client);
        // Marks engine failures as handled, so that the tests judge the outcome by their own
        // checks.
        client.OnFailure = [](bool& handled, TCmdType) { handled = true; };
        // What the connection events do after a successful CWD: list the new folder.
        client.OnSuccess = [this](TCmdType kind) {
            if (kind == ctChangeDirectory)
                form.RefreshDirectory(&client, true);
        };
        client.Connect();
        ASSERT_TRUE(client.Connected());
        // With vsftpd the tests work inside pub, so their top folder is writableDir(), while
        // pyftpdlib starts in "/". The success handler is already set, so this CWD calls
        // RefreshDirectory too.
        if (vsftpd)
            client.ChangeDirectory("pub");
        form.listing(side).attach(&client);
        // The client was connected directly and not through the window, so the state of a
        // logged-in side is filled in by hand.
        SideState& state = form.side(side);
        state.LoggedIn = true;
        state.SiteAddress = "127.0.0.1";
        // Decides who does the listing: dcmPort goes through the engine's LIST, dcmPassive through
        // the window's own passive connection.
        state.DataConnectionMode = int(GetParam().route);
    }

    // Names in the order of the rows, the parent row ".." included.
    QStringList names()
    {
        QStringList out;
        for (const ListingItem& r : form.pane(side).list->rows()->items())
            out << r.name;
        return out;
    }
    // Returns null when no row has this name, hence the ASSERT_TRUE before each use of a field.
    // The pointer leads into the model's own items, so fetch it again after a listing instead of
    // keeping it.
    const ListingItem* row(const QString& name)
    {
        const RemoteListModel* rows = form.pane(side).list->rows();
        const int i = rows->findCaption(name);
        return i < 0 ? nullptr : &rows->item(i);
    }
    // Leaves exactly one row selected. The double-click handler takes no argument and works on the
    // selection, so a row left over from an earlier step would change what it opens.
    void selectRow(const QString& name)
    {
        RemoteListView* list = form.pane(side).list;
        const int i = list->rows()->findCaption(name);
        ASSERT_GE(i, 0) << name.toStdString();
        list->selectionModel()->clearSelection();
        list->selectionModel()->select(list->rows()->index(i, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QString console()
    {
        QStringList lines;
        for (int i = 0; i < form.wcStatus()->LineCount(); ++i)
            lines << form.wcStatus()->GetLine(i);
        return lines.join('\n');
    }

    // Members are built in this order and destroyed in reverse, so the temporary home and the fake
    // dialogs exist before the form and outlive it.
    testsupport::TempHome home;
    testsupport::FakeUi ui;
    RealServer real;
    VsftpdServer* vsftpd = nullptr;
    PyftpdlibServer* pyftpd = nullptr;
    QString folder;
    TForm1 form;
    // Declared after form because its callbacks use the form: the client goes first, while the
    // form is still alive.
    TFtpClient client;
    const Side side = Side::Left;
};

TEST_P(Listing, ListsChangesFolderAndGoesUp)
{
    const QString top = vsftpd ? vsftpd->writableDir() + "/" : "/";  // what PWD shows
    ASSERT_TRUE(form.listing(side).refresh(true));
    EXPECT_TRUE(form.listing(side).lastListingComplete());
    EXPECT_EQ(form.side(side).CurrentDir, top);
    EXPECT_EQ(form.pane(side).pathBox->currentText(), top);
    EXPECT_EQ(names().first(), "..");  // folders first, parent row on top
    ASSERT_TRUE(row("sub"));
    EXPECT_EQ(row("sub")->kind, ListingKind::Folder);
    // The link keeps its own kind and is not reported as the folder it points to.
    ASSERT_TRUE(row("lnk"));
    EXPECT_EQ(row("lnk")->kind, ListingKind::Link);
    // The two blanks in a row must survive: splitting the line at white space and joining it again
    // would leave only one, and the name would no longer match the file.
    ASSERT_TRUE(row("name with  blanks.txt"));
    EXPECT_EQ(row("name with  blanks.txt")->size, 5);
    ASSERT_TRUE(row("big.iso"));
    EXPECT_EQ(row("big.iso")->size, 3LL << 30);
    EXPECT_EQ(row("big.iso")->sizeText(), "3,221,225,472");
    ASSERT_TRUE(row("empty"));
    EXPECT_EQ(row("empty")->size, 0);
    // The fixture made five entries: sub, lnk, big.iso, empty and the name with blanks. The check
    // is a lower bound, so extra lines in a server's reply do no harm.
    EXPECT_TRUE(form.side(side).rawListing.size() >= 5);
    EXPECT_FALSE(form.side(side).SideBusy);
    EXPECT_FALSE(form.side(side).ListingInProgress);
    EXPECT_EQ(form.StatusBar3()->panelText(0), "Idle.");
    EXPECT_TRUE(form.pane(side).list->isEnabled());
    // Folders are sub and lnk, files are the other three, 2 + 3 = 5. The ".." row is not counted.
    EXPECT_TRUE(form.pane(side).summaryPanel->text().startsWith("2 folder(s), 3 file(s), 5 total"));

    selectRow("sub");
    // The double click sends a CWD, and the client's success handler then lists the new folder.
    // Both are done when the call returns, so the rows can be checked at once.
    form.LlvDblClick();
    EXPECT_EQ(form.side(side).CurrentDir, top + "sub/");
    EXPECT_EQ(names(), QStringList({"..", "inner.txt"}));

    selectRow("..");
    form.LlvDblClick();
    EXPECT_EQ(form.side(side).CurrentDir, top);
    EXPECT_TRUE(row("sub"));

    // The path box: Enter changes to the typed folder.
    form.pane(side).pathBox->setEditText(top + "sub");
    form.item("ToolButton2")->setEnabled(true);
    form.LcbKeyPress();
    EXPECT_EQ(form.side(side).CurrentDir, top + "sub/");
    // The folder just entered stands first in the path box's list.
    EXPECT_EQ(form.pane(side).pathBox->itemText(0), top + "sub/");

    // The user's refresh lists again from the server.
    writeFile(folder + "/sub/new.txt", "n");
    // new.txt was written after the last listing of sub, so its row proves that the server was
    // asked again.
    form.ToolButton7Click();
    EXPECT_TRUE(row("new.txt"));
}

TEST_P(Listing, AFolderOfThousandsIsListedCompletely)
{
    QDir(folder).mkdir("many");
    // The number is padded to four digits, so sorting by name gives the same order as counting:
    // "file 0000.dat" comes first and "file 2999.dat" last.
    for (int i = 0; i < 3000; ++i)
        writeFile(QString("%1/many/file %2.dat").arg(folder).arg(i, 4, 10, QChar('0')), "x");
    // No refresh call is needed: the success handler lists the folder after the CWD.
    client.ChangeDirectory("many");
    EXPECT_TRUE(form.listing(side).lastListingComplete());
    // 3000 files and the ".." row.
    ASSERT_EQ(form.pane(side).list->rows()->count(), 3001);
    EXPECT_EQ(form.side(side).rawListing.size() >= 3000, true);
    EXPECT_EQ(names()[1], "file 0000.dat");
    EXPECT_EQ(names().last(), "file 2999.dat");
}

TEST_P(Listing, CacheReplaysUntilARefreshRenewsIt)
{
    // Works as a switch. The check below makes sure that it went on and not off.
    form.CacheDirectories1Click();
    ASSERT_TRUE(form.item("CacheDirectories1")->isChecked());
    ASSERT_TRUE(form.listing(side).refresh(true));
    EXPECT_EQ(form.listing(side).cache().records().size(), 1u);
    // Written after the folder was cached, so the row tells a replay (missing) from a new listing
    // (present).
    writeFile(folder + "/later.txt", "x");

    ASSERT_TRUE(form.listing(side).refresh(true));  // from the cache: the new file is not there
    EXPECT_TRUE(console().contains("List (cached)"));
    EXPECT_TRUE(console().contains("List Complete."));
    EXPECT_FALSE(row("later.txt"));
    EXPECT_TRUE(row("big.iso"));

    ASSERT_TRUE(form.listing(side).refresh(false));  // from the server, and the cache renewed
    EXPECT_TRUE(row("later.txt"));
    ASSERT_TRUE(form.listing(side).refresh(true));
    EXPECT_TRUE(row("later.txt"));
    // Renewing replaced the folder's record and did not add a second one.
    EXPECT_EQ(form.listing(side).cache().records().size(), 1u);

    form.ClearCache1Click();
    EXPECT_TRUE(form.listing(side).cache().records().empty());
}

// Both servers with both routes: four cases, each running the three tests above.
INSTANTIATE_TEST_SUITE_P(Servers, Listing,
                         ::testing::Values(Case{Server::Vsftpd, Route::Engine}, Case{Server::Vsftpd, Route::Passive},
                                           Case{Server::Pyftpdlib, Route::Engine},
                                           Case{Server::Pyftpdlib, Route::Passive}),
                         caseName);

}  // namespace

namespace {

// Own passive listings against a scripted server: the replies real servers do not send on cue.
class ScriptedListing : public ::testing::Test {
protected:
    // Opens no connection yet: a test first writes its whole script, and connect() then starts the
    // server.
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        settings() = Settings{};
        form.resize(900, 600);
        form.show();
    }
    // Logs in and answers PWD; the script goes on from the next command.
    testsupport::ScriptedFtpServer& loginAndPwd()
    {
        // Each expect() takes one client command and the send() after it is the answer. The last
        // expect() already takes the command that follows PWD, so a caller must go on with a
        // send().
        return server.send("220 hi\r\n")
            .expect()
            .send("331 pw\r\n")
            .expect()
            .send("230 ok\r\n")
            .expect()
            .send("257 \"/pub\" is the folder\r\n")
            .expect();
    }
    // ... and answers TYPE A; the test's script goes on from PASV.
    testsupport::ScriptedFtpServer& login() { return loginAndPwd().send("200 Type set to A\r\n"); }
    // ... or, for the engine's own listing, answers PORT and LIST with 150.
    testsupport::ScriptedFtpServer& listOverPortUntilData()
    {
        // The engine's route sends PORT straight after PWD, with no TYPE in between, which is why
        // this does not build on login().
        return loginAndPwd().send("200 PORT ok\r\n").expect().send("150 Here it comes\r\n");
    }
    // ... then answers PASV with its data listener and LIST with 150.
    testsupport::ScriptedFtpServer& listUntilData()
    {
        // The listener has to be open before the 227 goes out, because its port is filled in for
        // {pasv}.
        return login()
            .listenData()
            .expect()
            .send("227 Entering Passive Mode ({pasv}).\r\n")
            .expect()
            .send("150 Here it comes\r\n");
    }
    // Call this after the script is complete and before any refresh. It sets the passive mode, so
    // a test for the engine's route must change DataConnectionMode afterwards.
    void connect()
    {
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(testsupport::connectToScripted(client, server));
        form.listing(Side::Right).attach(&client);
        // Half a second without data ends a listing, which keeps the tests with a silent server
        // short.
        form.listing(Side::Right).inactivityLimitMs = 500;
        SideState& state = form.side(Side::Right);
        state.LoggedIn = true;
        state.SiteAddress = "127.0.0.1";
        state.DataConnectionMode = dcmPassive;
    }
    QStringList names()
    {
        QStringList out;
        for (const ListingItem& r : form.pane(Side::Right).list->rows()->items())
            out << r.name;
        return out;
    }
    // However a listing ends, the right side must be usable again: both busy flags cleared, the
    // refresh button enabled and its status panel, number 1, back to "Idle.".
    void expectIdleAfterwards()
    {
        EXPECT_FALSE(form.side(Side::Right).SideBusy);
        EXPECT_FALSE(form.side(Side::Right).ListingInProgress);
        EXPECT_TRUE(form.item("ToolButton15")->isEnabled());
        EXPECT_EQ(form.StatusBar3()->panelText(1), "Idle.");
    }

    testsupport::TempHome home;
    testsupport::FakeUi ui;
    testsupport::ScriptedFtpServer server;
    TForm1 form;
    TFtpClient client;
};

TEST_F(ScriptedListing, KeepsTheLastLineAndReadsTheFinalReply)
{
    // The second line has no line end. It is complete only because the connection closes, and must
    // not be lost with the rest of the buffer.
    listUntilData()
        .sendData("-rw-r--r-- 1 u g 5 Jan 1 2020 a.txt\r\n-rw-r--r-- 1 u g 7 Jan 1 2020 last line")
        .send("226 Transfer complete\r\n")
        .expect()
        .send("200 NOOP ok\r\n")
        .hold();
    connect();
    settings().listMethod = 1;
    form.CacheDirectories1Click();
    ASSERT_TRUE(form.listing(Side::Right).refresh(true));
    EXPECT_TRUE(form.listing(Side::Right).lastListingComplete());
    EXPECT_EQ(names(), QStringList({"..", "a.txt", "last line"}));
    // The raw listing holds the server's two lines; ".." is added for the view only.
    EXPECT_EQ(form.side(Side::Right).rawListing.size(), 2);
    EXPECT_EQ(form.listing(Side::Right).cache().records().size(), 1u);
    const QList<QByteArray> sent = server.commands();
    EXPECT_TRUE(sent.contains("LIST -al"));
    // The listing's "226" was taken: the next command gets its own reply.
    client.SendCommand("NOOP");
    // Had the listing left its 226 unread, NOOP would pick that up as its reply.
    EXPECT_TRUE(client.LastReply.startsWith("200 NOOP ok"));
    expectIdleAfterwards();
}

TEST_F(ScriptedListing, AListingCutOffIsShownButNotCached)
{
    listUntilData()
        .sendData("-rw-r--r-- 1 u g 5 Jan 1 2020 a.txt\r\n")
        .send("426 Connection closed; transfer aborted\r\n")
        .hold();
    connect();
    form.CacheDirectories1Click();
    // True even though the transfer failed: refresh() reports that the listing was run, and
    // lastListingComplete() whether it came through whole.
    ASSERT_TRUE(form.listing(Side::Right).refresh(true));
    EXPECT_FALSE(form.listing(Side::Right).lastListingComplete());
    EXPECT_EQ(names(), QStringList({"..", "a.txt"}));
    // A cached partial listing would later be replayed as if it were the full folder.
    EXPECT_TRUE(form.listing(Side::Right).cache().records().empty());
    expectIdleAfterwards();
}

TEST_F(ScriptedListing, RefusedPasvSaysThePortIsNotDefined)
{
    login().expect().send("500 PASV not understood\r\n").hold();
    connect();
    ASSERT_TRUE(form.listing(Side::Right).refresh(true));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, "List Error: Port Not Defined");
    EXPECT_EQ(names(), QStringList({".."}));
    expectIdleAfterwards();
}

TEST_F(ScriptedListing, ADataConnectionThatNeverEndsDoesNotHang)
{
    // The server promises data with its 150, then sends nothing and closes nothing. Only the
    // inactivity limit can end this.
    listUntilData().hold();
    connect();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(form.listing(Side::Right).refresh(true));
    // Far above the 500 ms limit, to leave room for a slow machine.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(form.listing(Side::Right).lastListingComplete());
    expectIdleAfterwards();
}

TEST_F(ScriptedListing, ASecondRefreshInsideARunningListingIsRefused)
{
    listUntilData().hold();
    connect();
    // Starts as true, so a false afterwards shows both that the timer fired and that the inner
    // call was refused.
    bool nestedResult = true;
    // refresh() handles events while it waits, so the timer fires inside it, well before the 500
    // ms limit ends the listing.
    QTimer::singleShot(50, [&] {
        nestedResult = form.listing(Side::Right).refresh(false);
        form.ToolButton15Click();  // the user's refresh: ignored while the side is in use
    });
    ASSERT_TRUE(form.listing(Side::Right).refresh(true));
    EXPECT_FALSE(nestedResult);
    int lists = 0;
    for (const QByteArray& c : server.commands())
        lists += c.startsWith("LIST");
    // Neither the inner call nor the button sent a command of its own.
    EXPECT_EQ(lists, 1);
    expectIdleAfterwards();
}

TEST_F(ScriptedListing, LeadingBlankFolderIsAbsoluteOnDoubleClickAndRelativeOnEnter)
{
    // Of the two blanks before "spacey", the first separates the columns and the second belongs to
    // the name. The two 250 replies answer the two CWDs further down.
    listUntilData()
        .sendData("drwxr-xr-x 2 u g 1 Jan 1 2020  spacey\r\n")
        .send("226 Transfer complete\r\n")
        .expect()
        .send("250 ok\r\n")
        .expect()
        .send("250 ok\r\n")
        .hold();
    connect();
    ASSERT_TRUE(form.listing(Side::Right).refresh(true));
    RemoteListView* list = form.pane(Side::Right).list;
    const int row = list->rows()->findCaption(" spacey");
    ASSERT_GE(row, 0);
    list->selectionModel()->select(list->rows()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    form.RlvDblClick();
    form.item("ToolButton10")->setEnabled(true);
    form.RlvKeyPress();
    const QList<QByteArray> sent = server.commands();
    ASSERT_GE(sent.size(), 2);
    // The double click joins CurrentDir "/pub/" and " spacey". Enter on the row sends the bare
    // name, so "CWD" is followed by two blanks there.
    EXPECT_EQ(sent[sent.size() - 2], "CWD /pub/ spacey");
    EXPECT_EQ(sent.last(), "CWD  spacey");
}

TEST_F(ScriptedListing, UnknownFolderIsListedButNeverCached)
{
    // Written out in full because PWD must fail here, while the shared helpers answer it with 257.
    server.send("220 hi\r\n")
        .expect()
        .send("331 pw\r\n")
        .expect()
        .send("230 ok\r\n")
        .expect()
        .send("550 No current folder\r\n")
        .expect()
        .send("200 Type set to A\r\n");
    server.listenData()
        .expect()
        .send("227 Entering Passive Mode ({pasv}).\r\n")
        .expect()
        .send("150 Here it comes\r\n")
        .sendData("-rw-r--r-- 1 u g 5 Jan 1 2020 a.txt\r\n")
        .send("226 Transfer complete\r\n")
        .hold();
    connect();
    form.CacheDirectories1Click();
    ASSERT_TRUE(form.listing(Side::Right).refresh(true));
    EXPECT_TRUE(form.side(Side::Right).CurrentDir.isEmpty());
    EXPECT_EQ(names(), QStringList({"..", "a.txt"}));
    // Without a known path there is no folder to file the listing under, although it came through
    // whole.
    EXPECT_TRUE(form.listing(Side::Right).cache().records().empty());
    QStringList lines;
    for (int i = 0; i < form.wcStatus()->LineCount(); ++i)
        lines << form.wcStatus()->GetLine(i);
    EXPECT_TRUE(lines.contains("Error: Unable to determine Current Directory"));
}

TEST_F(ScriptedListing, DataConnectionGoesToTheSiteNotToThePasvAddress)
{
    // The reply names 127.0.0.2; the data listener stands on the site's own 127.0.0.1 only.
    QTcpServer data;
    ASSERT_TRUE(data.listen(QHostAddress("127.0.0.1")));
    // Runs in the test's own thread, so it is called while refresh() handles events.
    // disconnectFromHost() still sends the written row before it closes.
    QObject::connect(&data, &QTcpServer::newConnection, [&] {
        QTcpSocket* peer = data.nextPendingConnection();
        peer->write("-rw-r--r-- 1 u g 5 Jan 1 2020 redirected.txt\r\n");
        peer->disconnectFromHost();
    });
    const int port = data.serverPort();
    login()
        .expect()
        .send("227 Entering Passive Mode (127,0,0,2," + QByteArray::number(port / 256) + ","
              + QByteArray::number(port % 256) + ")\r\n")
        .expect()
        .send("150 Here it comes\r\n")
        .sleep(300)
        .send("226 Transfer complete\r\n")
        .hold();
    connect();
    ASSERT_TRUE(form.listing(Side::Right).refresh(true));
    EXPECT_EQ(names(), QStringList({"..", "redirected.txt"}));
    EXPECT_TRUE(form.listing(Side::Right).lastListingComplete());
}

TEST_F(ScriptedListing, AnAbortDuringThePathUpdateListsNothing)
{
    // PWD gets no answer, so refresh() is still waiting for the path when the timer fires.
    server.send("220 hi\r\n").expect().send("331 pw\r\n").expect().send("230 ok\r\n").hold();
    connect();
    // The Abort button: the listing's own cancel, then the engine's.
    QTimer::singleShot(100, &form, [this] {
        form.listing(Side::Right).cancel();
        client.Abort();
    });
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(form.listing(Side::Right).refresh(true));
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_TRUE(testsupport::pumpUntil([&] { return server.commands().size() >= 3; }));
    // The first two commands belong to the login. After them only PWD may follow: no TYPE, PASV or
    // LIST once the user has cancelled.
    EXPECT_EQ(server.commands().mid(2), QList<QByteArray>({"PWD"}));
    EXPECT_EQ(names(), QStringList({".."}));
    expectIdleAfterwards();
}

TEST_F(ScriptedListing, AbortEndsTheEnginesListingAndItsDataConnectionAtOnce)
{
    listOverPortUntilData();
    server.floodData("-rw-r--r-- 1 u g 5 Jan 1 2020 endless.txt\r\n").hold();
    connect();
    // connect() chose the passive mode; this switches to the engine's LIST, which the script
    // expects.
    form.side(Side::Right).DataConnectionMode = dcmPort;
    QElapsedTimer sinceAbort;
    QTimer::singleShot(300, &form, [&] {
        sinceAbort.start();
        form.listing(Side::Right).cancel();  // the Abort button's part for the listing
    });
    ASSERT_TRUE(form.listing(Side::Right).refresh(true));  // no error of its own
    // The timer is invalid until it is started, so this shows that the abort really happened
    // during the listing.
    ASSERT_TRUE(sinceAbort.isValid());
    EXPECT_LT(sinceAbort.elapsed(), 1000);
    EXPECT_EQ(client.DataSocket(), nullptr);
    // The server's sends fail at once: its flood ends and stays ended.
    qint64 flooded = -1;
    // Reads the counter every 100 ms until two readings agree. The start value of -1 matches no
    // count, so at least two readings are needed.
    EXPECT_TRUE(testsupport::pumpUntil(
        [&] {
            const qint64 now = server.flooded();
            const bool still = now == flooded;
            flooded = now;
            platform::pumpWait(100);
            return still;
        },
        1000));
    // The flood had begun, so the abort cut off a transfer that was running.
    EXPECT_GT(flooded, 0);
    EXPECT_FALSE(form.listing(Side::Right).lastListingComplete());
    // Only the data connection is given up; the session stays usable.
    EXPECT_TRUE(client.Connected());
    expectIdleAfterwards();
}

// A listing past the cap, over the engine's LIST (PORT) and the own passive listing: the pane
// shows only "..", as after any failed listing, what came is given back, and the cut
// transfer's reply is read, so the next command gets its own.
class CutOffListing : public ScriptedListing, public ::testing::WithParamInterface<bool> {};

TEST_P(CutOffListing, IsDroppedAndSaysSo)
{
    // True stands for the engine's LIST over PORT, false for the window's own passive listing.
    const bool engine = GetParam();
    const QByteArray row = "-rw-r--r-- 1 u g 5 Jan 1 2020 endless.txt\r\n";
    if (engine)
        listOverPortUntilData();
    else
        listUntilData();
    server.floodData(row).send("426 Connection closed; transfer aborted\r\n").expect().send("200 NOOP ok\r\n").hold();
    connect();
    if (engine)
        form.side(Side::Right).DataConnectionMode = dcmPort;
    // 1 << 20 is 1,048,576 bytes. A row has 43 bytes with its line end, so the cap is passed after
    // about 24,400 rows.
    form.listing(Side::Right).maxListingBytes = 1 << 20;
    form.CacheDirectories1Click();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(form.listing(Side::Right).refresh(true));
    EXPECT_LT(clock.elapsed(), 5000);
    // More was sent than the cap allows, so the listing was ended by the cap and not by a server
    // that stopped early.
    EXPECT_GT(server.flooded(), 1 << 20);
    EXPECT_FALSE(form.listing(Side::Right).lastListingComplete());
    EXPECT_EQ(names(), QStringList({".."}));
    EXPECT_TRUE(form.side(Side::Right).rawListing.isEmpty());
    EXPECT_TRUE(form.listing(Side::Right).cache().records().empty());
    int errors = 0;
    // Each comparison adds 0 or 1, so the sum counts the matching lines; the message must appear
    // once and not for every block that arrives past the cap.
    for (int i = 0; i < form.wcStatus()->LineCount(); ++i)
        errors += form.wcStatus()->GetLine(i) == "List Error: listing too large";
    EXPECT_EQ(errors, 1);
    client.SendCommand("NOOP");
    EXPECT_TRUE(client.LastReply.startsWith("200 NOOP ok"));
    expectIdleAfterwards();
}

INSTANTIATE_TEST_SUITE_P(Routes, CutOffListing, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "EngineList" : "PassiveList");
});

// The result is appended directly to "LIST", so it brings its own leading blank: method 1 gives
// "LIST -al". Method 2 puts the user's text after " -", even when that text is empty. Method 0 and
// an unknown one such as 7 add nothing.
TEST(ListParameters, ByListMethod)
{
    EXPECT_EQ(RemoteListing::listParameters(0, "x"), QByteArray());
    EXPECT_EQ(RemoteListing::listParameters(1, "x"), QByteArray(" -al"));
    EXPECT_EQ(RemoteListing::listParameters(2, "lR"), QByteArray(" -lR"));
    EXPECT_EQ(RemoteListing::listParameters(2, ""), QByteArray(" -"));
    EXPECT_EQ(RemoteListing::listParameters(7, "x"), QByteArray());
}

}  // namespace

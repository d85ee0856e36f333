/*
 * Logs the main form's two sides in to local FTP servers by way of the command line, the site
 * menu, the deferred-connect timer and a direct ConnectSite call. Stored sites are written to the
 * settings before the form is created. Each test then acts on the form and reads the result from
 * side state, captions, panels and toolbar items, polling with waitUntil where it arrives later.
 */
#include "tests/mainwindow/FormFixture.h"

#include "components/TarnIdent.h"
#include "components/TrayIcon.h"
#include "core/connect/SideConnector.h"
#include "core/sites/PasswordScrambler.h"
#include "engine/TFtpClient.h"
#include "mainwindow/StatusPanels.h"
#include "platform/Wait.h"
#include "tests/support/PyftpdlibServer.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QTimer>

namespace {

struct TForm1Connect : FormFixture {
    static void storeSite(const QString& name, const testsupport::PyftpdlibServer& server, const QString& path = {})
    {
        // The escaped name is both the s0 value and the section header, because a name such as
        // L[1] holds the brackets that delimit an ini section. Every call writes the key s0, so a
        // test gets one stored site.
        const QString section = platform::escapeSectionName(name);
        writeIni({{"_Sites_", "s0", section},
                  {section, "IP", server.host()},
                  {section, "Port", QString::number(server.port())},
                  {section, "User", server.user()},
                  {section, "Pass", ScramblePassword(true, server.password())},
                  {section, "Options", "21"},
                  {section, "Path", path}});
    }

    QString caption(Side s) const { return form->pane(s).captionPanel->text(); }
    QString panel(Side s) const { return form->StatusBar3()->panelText(sideIndex(s)); }
};

}

TEST_F(TForm1Connect, CommandLineConnectsBothPanesAndTheButtonsFollow)
{
    testsupport::PyftpdlibServer left, right;
    ASSERT_TRUE(left.start()) << left.errorString().toStdString();
    ASSERT_TRUE(right.start()) << right.errorString().toStdString();
    QDir(right.root()).mkpath("pub");
    storeSite("L[1]", left);

    create();
    form->programState().CommandLine = {"L[1];127.0.0.1:tester:secret:" + QString::number(right.port()), ":/pub"};
    form->show();
    ASSERT_TRUE(waitUntil([&] { return form->side(Side::Right).LoggedIn; }, 10000));

    // Only the right login is waited for, so this also demands that the left one is complete no
    // later than the right.
    EXPECT_TRUE(form->side(Side::Left).LoggedIn);
    EXPECT_EQ(caption(Side::Left), "L[1]");
    EXPECT_EQ(caption(Side::Right), "127.0.0.1");
    EXPECT_EQ(panel(Side::Left), "Idle.");
    EXPECT_EQ(panel(Side::Right), "Idle.");
    for (const char* name : {"ToolButton1", "ToolButton9"})
        EXPECT_FALSE(item(name)->isEnabled()) << name;
    for (const char* name : {"ToolButton2", "ToolButton10", "ToolButton7", "ToolButton15"})
        EXPECT_TRUE(item(name)->isEnabled()) << name;
    EXPECT_EQ(form->side(Side::Left).NormalFxp, 1);
    EXPECT_EQ(form->side(Side::Right).StartPath, "/pub");  // the two arguments joined

    // Gives the tip a text that the logoff has to replace, so an untouched default can't pass the
    // check below.
    form->setTrayTip("Tarnwick - a transfer of the left side");
    form->ToolButton2Click();  // QUIT; the server closes
    ASSERT_TRUE(waitUntil([&] { return !form->FtpClient(Side::Left).Connected(); }, 5000));
    EXPECT_EQ(panel(Side::Left), "Logged Off");
    EXPECT_EQ(form->TrayIcon1()->ToolTip(), "Tarnwick");  // no stale transfer named there
    EXPECT_EQ(caption(Side::Left), QString());
    EXPECT_TRUE(item("ToolButton1")->isEnabled());
    EXPECT_FALSE(item("ToolButton2")->isEnabled());
    EXPECT_TRUE(form->side(Side::Right).LoggedIn);  // the other side is left alone
}

TEST_F(TForm1Connect, SiteMenuConnectsTheSideItWasOpenedOn)
{
    testsupport::PyftpdlibServer server;
    ASSERT_TRUE(server.start()) << server.errorString().toStdString();
    storeSite("<Work> Server A", server);
    createShown();

    form->ToolButton9MouseDown();  // the right Connect button
    QMenu* menu = form->popup("PopSite");
    ASSERT_NE(menu, nullptr);
    const auto actions = menu->actions();
    ASSERT_EQ(actions.size(), 3);  // Quick Connect, separator, the group
    ASSERT_NE(actions[2]->menu(), nullptr);
    // The group comes from the angle brackets at the front of the stored name, while the pane's
    // caption keeps the whole name.
    EXPECT_EQ(actions[2]->text(), "Work");
    actions[2]->menu()->actions().at(0)->trigger();

    EXPECT_TRUE(form->side(Side::Right).LoggedIn);
    EXPECT_FALSE(form->side(Side::Left).LoggedIn);
    EXPECT_EQ(caption(Side::Right), "<Work> Server A");

    form->ToolButton12Click();  // Abort on a connected, idle side: only ABOR
    EXPECT_TRUE(form->FtpClient(Side::Right).Connected());
    EXPECT_TRUE(item("ToolButton15")->isEnabled());
}

TEST_F(TForm1Connect, SiteMenuWithGroupsBuiltForEveryPress)
{
    testsupport::PyftpdlibServer server;
    ASSERT_TRUE(server.start()) << server.errorString().toStdString();
    storeSite("<Work> Server A", server);
    createShown();

    // Each press rebuilds the menu; the group of the last press is the only one and it works.
    for (int press = 0; press < 3; ++press)
        form->ToolButton1MouseDown();
    QMenu* menu = form->popup("PopSite");
    const auto actions = menu->actions();
    ASSERT_EQ(actions.size(), 3);
    ASSERT_NE(actions[2]->menu(), nullptr);
    // Counts submenus by ownership: a group from an earlier press that had left the actions but
    // still belonged to the menu would raise this above 1.
    EXPECT_EQ(menu->findChildren<QMenu*>().size(), 1);
    actions[2]->menu()->actions().at(0)->trigger();
    EXPECT_TRUE(form->side(Side::Left).LoggedIn);
    EXPECT_EQ(caption(Side::Left), "<Work> Server A");
}

TEST_F(TForm1Connect, TimerConnectRunsTheSiteManagersHandOff)
{
    testsupport::PyftpdlibServer server;
    ASSERT_TRUE(server.start()) << server.errorString().toStdString();
    storeSite("S", server);
    createShown();
    form->connector().requestDeferredConnect(Side::Left, "S");
    // The login can't have happened yet: the timer fires only once the wait below runs the event
    // loop.
    EXPECT_TRUE(form->TimerConnect()->isActive());
    ASSERT_TRUE(waitUntil([&] { return form->side(Side::Left).LoggedIn; }, 5000));
    EXPECT_FALSE(form->TimerConnect()->isActive());
    EXPECT_EQ(caption(Side::Left), "S");
}

// With "Identd Only" the ident server listens only while a side connects, up to its login.
TEST_F(TForm1Connect, IdentServerRunsOnlyAroundTheLogin)
{
    testsupport::PyftpdlibServer server;
    ASSERT_TRUE(server.start()) << server.errorString().toStdString();
    writeIni({{"_Main_", "Identd Server", "1"}, {"_Main_", "Identd Only", "1"}});
    createShown();
    TTarnIDENT* ident = form->TarnIDENT1();
    EXPECT_FALSE(ident->Enabled());  // not from the start with "Identd Only"
    ident->setAddress("127.0.0.1");
    // Port 0 lets the system pick a free port, so the test needs no rights to the standard ident
    // port.
    ident->setPort(0);
    bool listeningDuringLogin = false;
    QTimer sampler;
    // Enabled() is false both before and after the connect, so only a look from inside ConnectSite
    // can see the listener. The timer fires while that call processes events, and the |= keeps one
    // true sample from being lost to later false ones.
    QObject::connect(&sampler, &QTimer::timeout, [&] { listeningDuringLogin |= ident->Enabled(); });
    sampler.start(1);
    form->ConnectSite(Side::Left,
                      {"s", server.host(), QString::number(server.port()), server.user(), server.password(), "3", ""});
    sampler.stop();
    EXPECT_TRUE(form->side(Side::Left).LoggedIn);
    EXPECT_TRUE(listeningDuringLogin);
    EXPECT_FALSE(ident->Enabled());
}

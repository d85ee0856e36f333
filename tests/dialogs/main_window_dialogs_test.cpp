/*
 * Runs the quick connect dialog and the site manager from the main window against a real local FTP
 * server. Quick connect is answered by a FakeUi callback that fills in the dialog, while the site
 * manager is a modeless window driven directly. Both end in an asynchronous login, so the tests
 * pump events until the side reports LoggedIn.
 */
#include "tests/mainwindow/FormFixture.h"

#include "core/sites/HistoryFile.h"
#include "core/sites/PasswordScrambler.h"
#include "dialogs/TFrmSite.h"
#include "dialogs/TfrmQuick.h"
#include "engine/TFtpClient.h"
#include "mainwindow/ModelessWindows.h"
#include "platform/Wait.h"
#include "tests/support/PyftpdlibServer.h"
#include "tests/support/gui/FakeUi.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

namespace {

struct MainWindowDialogs : FormFixture {
    testsupport::FakeUi ui;
    testsupport::PyftpdlibServer server;

    void SetUp() override
    {
        ASSERT_TRUE(server.start()) << server.errorString().toStdString();
        // These two are static and outlive a dialog, so a server left by an earlier test could
        // otherwise be connected here.
        TfrmQuick::QuickIP.clear();
        TfrmQuick::QuickOptions.clear();
    }
};

}

TEST_F(MainWindowDialogs, QuickConnectConnectsTheSideTheMenuWasOpenedOn)
{
    TForm1& f = createShown();
    ui.answerDialog(std::function<int(QDialog*)>([&](QDialog* dialog) {
        auto* quick = qobject_cast<TfrmQuick*>(dialog);
        EXPECT_NE(quick, nullptr);
        quick->FormShow();
        quick->cbHost->setEditText(server.host());
        quick->tPort->setText(QString::number(server.port()));
        quick->tUser->setText(server.user());
        quick->tPass->setText(server.password());
        quick->bConnectClick();
        return quick->result();
    }));
    // The mouse press has to come before the menu click: it settles which side QuickConnect1Click
    // will connect.
    f.ToolButton9MouseDown();  // the right Connect button
    f.QuickConnect1Click();
    ASSERT_TRUE(waitUntil([&] { return f.side(Side::Right).LoggedIn; }, 10000));
    EXPECT_FALSE(f.FtpClient(Side::Left).Connected());
    EXPECT_EQ(f.pane(Side::Right).captionPanel->text(), server.host());
    const QStringList history = HistoryFile::load(platform::dataFile("History.dat"));
    ASSERT_EQ(history.size(), 1);
    EXPECT_TRUE(history[0].startsWith(server.host() + ":" + server.user() + ":"));

    // Close connects nothing.
    ui.answerDialog(QDialog::Rejected);
    f.ToolButton1MouseDown();
    f.QuickConnect1Click();
    // Gives the event loop 50 ms, so that a connection wrongly started would have a chance to show
    // before the check.
    platform::pumpWait(50);
    EXPECT_FALSE(f.FtpClient(Side::Left).Connected());
}

TEST_F(MainWindowDialogs, SiteManagerDoubleClickConnectsAFreeSideThroughTheTimer)
{
    // Brackets would clash with the ini section syntax, so the name is stored escaped; the dialog
    // and the caption show it as S[1] again.
    const QString section = platform::escapeSectionName("S[1]");
    writeIni({{"_Sites_", "s0", section},
              {section, "IP", server.host()},
              {section, "Port", QString::number(server.port())},
              {section, "User", server.user()},
              {section, "Pass", ScramblePassword(true, server.password())}});
    TForm1& f = createShown();
    f.SiteManager1Click();
    auto* manager = qobject_cast<TFrmSite*>(f.modeless().window(ModelessKind::SiteManager));
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->LSite->count(), 1);
    manager->LSite->setCurrentRow(0);
    EXPECT_EQ(manager->tSiteName->text(), "S[1]");
    manager->LSiteDblClick();
    EXPECT_FALSE(manager->isVisible());
    // The double click has merely started the timer. The connection begins once waitUntil lets
    // events run, and it takes the left side, as both are free.
    EXPECT_TRUE(f.TimerConnect()->isActive());
    ASSERT_TRUE(waitUntil([&] { return f.side(Side::Left).LoggedIn; }, 10000));
    EXPECT_EQ(f.pane(Side::Left).captionPanel->text(), "S[1]");
}

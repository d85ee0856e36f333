// The whole road in the window: a stored site is connected from the command line, the login
// lists its start folder, and the list browses on, through both listing routes.
#include "tests/mainwindow/FormFixture.h"

#include "core/sites/PasswordScrambler.h"
#include "engine/TFtpClient.h"
#include "mainwindow/RemoteListModel.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/RemoteListing.h"
#include "platform/Wait.h"
#include "tests/support/PyftpdlibServer.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

namespace {

struct ListingAfterLogin : FormFixture, ::testing::WithParamInterface<const char*> {
    bool waitUntil(const std::function<bool()>& done, int ms = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms)
            platform::pumpWait(20);
        return done();
    }
    bool listed(const QString& name) { return form->pane(Side::Left).list->rows()->findCaption(name) >= 0; }
};

TEST_P(ListingAfterLogin, LoginListsTheStartFolderAndTheListBrowses)
{
    testsupport::PyftpdlibServer server;
    ASSERT_TRUE(server.start()) << server.errorString().toStdString();
    QDir(server.root()).mkpath("pub/deeper");
    QFile f(server.root() + "/pub/a.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("abc");
    f.close();
    const QString section = platform::escapeSectionName("Site");
    writeIni({{"_Sites_", "s0", section},
              {section, "IP", server.host()},
              {section, "Port", QString::number(server.port())},
              {section, "User", server.user()},
              {section, "Pass", ScramblePassword(true, server.password())},
              {section, "Options", GetParam()},
              {section, "Path", "/pub"}});
    create();
    form->programState().CommandLine = {"Site"};
    form->show();
    ASSERT_TRUE(waitUntil([&] { return listed("a.txt"); })) << form->side(Side::Left).CurrentDir.toStdString();
    EXPECT_EQ(form->side(Side::Left).CurrentDir, "/pub/");
    EXPECT_TRUE(listed("deeper"));
    EXPECT_TRUE(form->listing(Side::Left).lastListingComplete());
    ASSERT_TRUE(waitUntil([&] { return !form->side(Side::Left).SideBusy; }));

    // Double click on ".." goes up and lists the parent.
    RemoteListView* list = form->pane(Side::Left).list;
    list->selectionModel()->select(list->rows()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    form->LlvDblClick();
    ASSERT_TRUE(waitUntil([&] { return form->side(Side::Left).CurrentDir == "/" && listed("pub"); }));

    // Into a folder by double click (the CWD's success lists it).
    const int pub = list->rows()->findCaption("pub");
    list->selectionModel()->clearSelection();
    list->selectionModel()->select(list->rows()->index(pub, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    form->LlvDblClick();
    ASSERT_TRUE(waitUntil([&] { return form->side(Side::Left).CurrentDir == "/pub/" && listed("a.txt"); }));

    // Disconnecting clears the list and the side's cache.
    form->ToolButton2Click();
    ASSERT_TRUE(waitUntil([&] { return !form->FtpClient(Side::Left).Connected(); }, 5000));
    EXPECT_EQ(list->rows()->count(), 0);
    EXPECT_TRUE(form->listing(Side::Left).cache().records().empty());
}

// "11": active data connections (the engine's LIST); "21": passive (the window's own listing).
INSTANTIATE_TEST_SUITE_P(Modes, ListingAfterLogin, ::testing::Values("11", "21"),
                         [](const auto& info) { return std::string(info.param[0] == '1' ? "engine" : "passive"); });

}  // namespace

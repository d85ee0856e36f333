// The attributes dialog on the offscreen platform: boxes from the listing, the mode number,
// and the "SITE CHMOD" batches a scripted server answers.
#include "dialogs/TFrmAttrib.h"

#include "components/WinConsole.h"
#include "core/settings/Settings.h"
#include "engine/TFtpClient.h"
#include "mainwindow/DialogLinks.h"
#include "mainwindow/RemoteListModel.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/RemoteListing.h"
#include "mainwindow/TForm1.h"
#include "tests/support/ScriptedFtpServer.h"
#include "tests/support/ScriptedLogin.h"
#include "tests/support/TempHome.h"
#include "tests/support/gui/FakeUi.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The raw name starts as the UTF-8 bytes of the shown name; a test that needs the two to differ
// overwrites rawName afterwards.
ListingItem row(const QString& name, const QString& attributes, int kind = ListingKind::File)
{
    ListingItem item;
    item.name = name;
    item.rawName = name.toUtf8();
    item.attributes = attributes;
    item.kind = kind;
    return item;
}

class AttributesDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The form member is already constructed when SetUp runs, so this reset reaches a living
        // form and undoes settings changed by an earlier test.
        settings() = Settings{};
        form.SetActiveSide(Side::Left);
    }
    void fill(std::vector<ListingItem> rows)
    {
        // The parent entry takes row 0, so the rows a test passes in start at index 1 and
        // select({1}) means the first of them.
        std::vector<ListingItem> all{ListingItem::parentRow()};
        for (ListingItem& r : rows)
            all.push_back(std::move(r));
        list()->rows()->appendRows(std::move(all));
    }
    RemoteListView* list() { return form.pane(Side::Left).list; }
    void select(std::initializer_list<int> rows)
    {
        // Each index is added to the selection, so the old one has to go first; otherwise
        // select({2}) after select({0, 1, 2}) would still leave row 1 as the first file.
        list()->selectionModel()->clearSelection();
        for (int r : rows)
            list()->selectionModel()->select(list()->rows()->index(r, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Reads boxes 1 to 9 as read, write and execute for owner, group and others. "-rw-r--r--"
    // gives 110 100 100, which is 644 in octal.
    QString checked(const TFrmAttrib& d) const
    {
        QString s;
        for (int i = 1; i <= 9; ++i)
            s += d.CheckBox(i)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
    bool consoleHas(const QString& text) const
    {
        const TWinConsole* console = form.wcStatus();
        for (int i = 0; i < console->LineCount(); ++i)
            if (console->GetLine(i).contains(text))
                return true;
        return false;
    }

    // Members are built in this order, so the temporary home and the scripted user interface exist
    // before the form is constructed and outlive it.
    testsupport::TempHome home;
    testsupport::FakeUi ui;
    TForm1 form;
};

TEST_F(AttributesDialog, OpensWithTheFirstSelectedRowsPermissions)
{
    fill({row("a.txt", "-rw-r--r--"), row("sub", "drwsr-xr-t", ListingKind::Folder)});
    form.remoteCommandState().SelectionFromList = true;
    TFrmAttrib dialog(&form, activeSideAttributes(form));
    EXPECT_EQ(dialog.windowTitle(), "File Attributes");
    EXPECT_EQ(dialog.Panel1()->text(), "000");
    EXPECT_TRUE(dialog.Button2()->isDefault());
    EXPECT_EQ(dialog.Button2()->text(), "&OK");
    EXPECT_EQ(dialog.Button1()->text(), "&Cancel");

    select({0, 1, 2});  // the parent entry is passed over
    dialog.FormShow();
    EXPECT_EQ(checked(dialog), "110100100");
    EXPECT_EQ(dialog.Panel1()->text(), "644");

    TFrmAttrib folder(&form, activeSideAttributes(form));
    select({2});
    folder.FormShow();
    EXPECT_EQ(checked(folder), "110101100");  // "s" and "t" leave Execute clear
    EXPECT_EQ(folder.Panel1()->text(), "654");
}

TEST_F(AttributesDialog, BoxesAndNumberStayInStep)
{
    TFrmAttrib dialog(&form, activeSideAttributes(form));
    form.remoteCommandState().SelectionFromList = false;  // a tree: all boxes start clear
    dialog.FormShow();
    EXPECT_EQ(dialog.Panel1()->text(), "0");
    dialog.CheckBox(4)->setChecked(true);
    dialog.CheckBox(6)->setChecked(true);
    dialog.CheckBox(7)->click();
    dialog.CheckBox(9)->click();
    EXPECT_EQ(dialog.Panel1()->text(), "55");  // owner clear: two digits
    for (int i = 1; i <= 3; ++i)
        dialog.CheckBox(i)->click();
    EXPECT_EQ(dialog.Panel1()->text(), "755");
    dialog.CheckBox(1)->setChecked(false);
    EXPECT_EQ(dialog.Panel1()->text(), "355");
}

TEST_F(AttributesDialog, CancelSendsNothing)
{
    fill({row("a.txt", "-rw-r--r--")});
    select({1});
    form.remoteCommandState().SelectionFromList = true;
    TFrmAttrib dialog(&form, activeSideAttributes(form));
    dialog.FormShow();
    dialog.Button1()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// A logged-in left side on a scripted server, its list filled by the test.
class ScriptedChmod : public AttributesDialog {
protected:
    void login() { server.send("220 hi\r\n").expect().send("331 pw\r\n").expect().send("230 ok\r\n"); }
    void connect()
    {
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(testsupport::connectToScripted(client, server));
        form.listing(Side::Left).attach(&client);
        form.side(Side::Left).LoggedIn = true;
    }
    // Opens the dialog through the window's command; the dialog's script ticks the boxes.
    void chmod(const std::function<void(TFrmAttrib&)>& tick)
    {
        ui.answerDialog([&](QDialog* d) {
            auto* dialog = qobject_cast<TFrmAttrib*>(d);
            EXPECT_TRUE(dialog);
            if (!dialog)
                return int(QDialog::Rejected);
            tick(*dialog);
            dialog->Button2()->click();
            return dialog->result();
        });
        form.Attributes1Click();
        ASSERT_EQ(ui.dialogs.size(), 1);
    }
    QList<QByteArray> chmodsSent() const
    {
        QList<QByteArray> out;
        for (const QByteArray& c : server.commands())
            if (c.startsWith("SITE"))
                out << c;
        return out;
    }

    testsupport::ScriptedFtpServer server;
    TFtpClient client;
};

TEST_F(ScriptedChmod, RefusedChmodIsReportedAsAFailure)
{
    login();
    server.expect().send("550 a.txt: Operation not permitted.\r\n").hold();
    connect();
    fill({row("a.txt", "-rw-r--r--")});
    select({1});
    chmod([](TFrmAttrib& d) { EXPECT_EQ(d.Panel1()->text(), "644"); });
    EXPECT_EQ(chmodsSent(), QList<QByteArray>{"SITE CHMOD 644 a.txt"});
    EXPECT_TRUE(consoleHas("Chmod failed: a.txt"));
    EXPECT_FALSE(consoleHas("changed"));
    // Nothing changed, so nothing is listed again; the side is free.
    EXPECT_FALSE(server.commands().contains("PWD"));
    EXPECT_FALSE(form.side(Side::Left).SideBusy);
}

TEST_F(ScriptedChmod, ServerWithoutSiteChmodEndsTheBatchAtTheFirstReply)
{
    login();
    // One SITE command has a reply here. If the batch went on to "b", that command would use up
    // the NOOP reply and the last check would be out of step.
    server.expect().send("500 Unknown SITE command.\r\n").expect().send("200 NOOP ok\r\n").hold();
    connect();
    fill({row("a", "-rw-r--r--"), row("b", "-rw-r--r--"), row("c", "-rw-r--r--")});
    select({1, 2, 3});
    chmod([](TFrmAttrib& d) {
        // Taking owner read (400) and write (200) from 644 leaves 044, which is sent without its
        // leading zero as "44".
        d.CheckBox(1)->setChecked(false);
        d.CheckBox(2)->setChecked(false);
    });
    EXPECT_EQ(chmodsSent(), QList<QByteArray>{"SITE CHMOD 44 a"});
    EXPECT_TRUE(consoleHas("Chmod 44: 0 of 3 changed"));
    // The connection is still in step: the next command gets its own reply.
    client.SendCommand("NOOP");
    EXPECT_TRUE(client.LastReply.startsWith("200 NOOP ok"));
}

TEST_F(ScriptedChmod, ANameThatCannotBeSentRefusesTheWholeBatch)
{
    login();
    server.expect().send("200 NOOP ok\r\n").hold();
    connect();
    ListingItem evil = row("evil", "-rw-r--r--");
    // Sent as it stands, the line break would end the SITE command and make the rest a second
    // command. The batch must therefore stop before "good" too, although that name could be sent.
    evil.rawName = "evil\r\nDELE keep.txt";
    fill({row("good", "-rw-r--r--"), evil});
    select({1, 2});
    chmod([](TFrmAttrib&) {});
    // The exchange gives the server a known last command, so an empty list of SITE commands means
    // none went out before it.
    client.SendCommand("NOOP");
    EXPECT_TRUE(chmodsSent().isEmpty());
    EXPECT_FALSE(server.commands().contains("DELE keep.txt"));
    EXPECT_TRUE(consoleHas("Chmod refused: \"evil\""));
}

TEST_F(ScriptedChmod, NoSelectedRowSendsNothing)
{
    login();
    server.expect().send("200 NOOP ok\r\n").hold();
    connect();
    fill({row("a", "-rwxrwxrwx")});
    select({0});  // only the parent entry
    // The one file in the list has 777, yet the number is 0: without a usable selected row, the
    // boxes start clear.
    chmod([](TFrmAttrib& d) { EXPECT_EQ(d.Panel1()->text(), "0"); });
    client.SendCommand("NOOP");
    EXPECT_TRUE(chmodsSent().isEmpty());
}

TEST_F(ScriptedChmod, ALostConnectionStopsTheBatchAndSaysHowFarItGot)
{
    login();
    // The first command is accepted and the second is read but not answered. So "a" counts as
    // changed, "b" fails and "c" is not sent.
    server.expect().send("200 SITE CHMOD successful.\r\n").expect().close();
    connect();
    form.side(Side::Left).ListingInProgress = false;
    fill({row("a", "-rw-r--r--"), row("b", "-rw-r--r--"), row("c", "-rw-r--r--")});
    select({1, 2, 3});
    chmod([](TFrmAttrib&) {});
    EXPECT_EQ(chmodsSent(), QList<QByteArray>({"SITE CHMOD 644 a", "SITE CHMOD 644 b"}));
    EXPECT_TRUE(consoleHas("Chmod failed: b"));
    EXPECT_TRUE(consoleHas("Chmod 644: 1 of 3 changed"));
    // The side must be released on the failure path as well, or it would stay marked busy after
    // the lost connection.
    EXPECT_FALSE(form.side(Side::Left).SideBusy);
}

}

/*
 * Tests the quick connect dialog together with the history file it writes and the stored sites it
 * offers. Pressing Connect hands the address and options over in the static QuickIP and
 * QuickOptions and normally records the connection. The tests then open a fresh dialog to see what
 * comes back, or read the file raw or through HistoryFile::load. A temporary home folder and reset
 * settings keep the tests apart.
 */
#include "core/settings/Settings.h"
#include "core/sites/HistoryFile.h"
#include "core/sites/PasswordScrambler.h"
#include "core/sites/SiteStore.h"
#include "dialogs/TfrmQuick.h"
#include "platform/TextCodec.h"
#include "tests/support/TempHome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Gives the lines as they stand in the file, still scrambled, whereas HistoryFile::load returns
// them readable and leaves out the corrupt ones.
QStringList fileLines(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return platform::decodeTextFile(f.readAll());
}

struct QuickConnect : ::testing::Test {
    // Declared before the dialog and therefore destroyed after it, so the folder exists for as
    // long as the dialog does.
    testsupport::TempHome home;
    std::unique_ptr<TfrmQuick> d;

    QuickConnect()
    {
        // Settings and the two static fields are shared by the whole process, so they are put back
        // before each test.
        settings() = Settings{};
        settings().email = "me@example.org";
        TfrmQuick::QuickIP.clear();
        TfrmQuick::QuickOptions.clear();
    }

    // Replaces the dialog of the previous call and destroys it, so a reference from an earlier
    // open() is no longer valid after the next one. FormShow is called by hand because the window
    // is not really shown.
    TfrmQuick& open()
    {
        d = std::make_unique<TfrmQuick>(nullptr);
        d->FormShow();
        return *d;
    }

    // Types a server and its fields, then Connect.
    void connect(const QString& server, const QString& user = "u", const QString& pass = "p",
                 const QString& port = "21", const QString& dir = "")
    {
        TfrmQuick& q = open();
        q.cbHost->setEditText(server);
        q.tUser->setText(user);
        q.tPass->setText(pass);
        q.tPort->setText(port);
        q.tDir->setText(dir);
        q.bConnectClick();
        EXPECT_EQ(q.result(), QDialog::Accepted);
    }

    // Needs a dialog, so open() or connect() must have run first.
    QString historyPath() const { return d->historyPath; }

    // Saves a site with fixed login data; a test chooses just the name, the address and the
    // anonymous flag. An empty address is accepted.
    static void storeSite(const QString& name, const QString& ip, bool anonymous = false)
    {
        SiteRecord site;
        site.ip = ip;
        site.user = "stored";
        site.scrambledPass = ScramblePassword(true, "storedpw");
        site.port = "2121";
        site.path = "/pub";
        site.options = "21";
        site.anonymous = anonymous;
        ASSERT_EQ(SiteStore(settingsfile::path()).save(name, site), SiteStore::Refusal::None);
    }
};

}

TEST_F(QuickConnect, HistoryKeepsNewestFirstScrambledAndComesBackWhole)
{
    connect("first.example", "ann", "pw1", "21", "/a");
    connect("second.example", "bob", "pw2", "2121", "/x:y/z");
    const QStringList lines = fileLines(historyPath());
    ASSERT_EQ(lines.size(), 2);
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains("pw")) << "password stored in the clear";
        // An upper-case line also means that a lower-case password could not be found in it as
        // typed.
        EXPECT_EQ(line, line.toUpper());
    }
    // Neither the group nor others may read the file, since it holds passwords that are merely
    // scrambled.
    EXPECT_EQ(QFile::permissions(historyPath()) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

    TfrmQuick& q = open();
    ASSERT_EQ(q.cbHistory->count(), 2);
    EXPECT_EQ(q.cbHistory->itemText(0), "second.example");
    EXPECT_EQ(q.cbHistory->itemText(1), "first.example");
    // This key combination makes the password readable. Picking a history entry must hide it
    // again, so that a stored password is not displayed.
    QTest::keyClick(q.tPass, Qt::Key_P, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(q.tPass->echoMode(), QLineEdit::Normal);
    q.cbHistory->setCurrentIndex(0);
    q.cbHistoryClick();
    EXPECT_EQ(q.cbHost->currentText(), "second.example");
    EXPECT_EQ(q.tUser->text(), "bob");
    EXPECT_EQ(q.tPass->text(), "pw2");
    EXPECT_EQ(q.tPass->echoMode(), QLineEdit::Password);
    EXPECT_EQ(q.tPort->text(), "2121");
    EXPECT_EQ(q.tDir->text(), "/x:y/z");
}

TEST_F(QuickConnect, TheSameConnectionTwiceKeepsOneLineInItsPlace)
{
    connect("a.example");
    connect("b.example");
    const QStringList before = fileLines(historyPath());
    // The older of the two is connected again. It is not moved to the front, so b.example stays
    // first.
    connect("a.example");
    EXPECT_EQ(fileLines(historyPath()), before);  // not even rewritten
}

TEST_F(QuickConnect, HistoryShowsFifteenHoldsSixteenAndDropsTheOldest)
{
    for (int i = 1; i <= 16; ++i)
        connect(QString("h%1").arg(i));
    EXPECT_EQ(fileLines(historyPath()).size(), 16);
    TfrmQuick& q = open();
    ASSERT_EQ(q.cbHistory->count(), 15);
    EXPECT_EQ(q.cbHistory->itemText(0), "h16");
    // The list runs from h16 down to h2, which makes 15 entries; h1 is still in the file but not
    // offered. After h17 the file drops h1, so h2 becomes its last line.
    EXPECT_EQ(q.cbHistory->itemText(14), "h2");

    connect("h17");
    const QStringList lines = fileLines(historyPath());
    EXPECT_EQ(lines.size(), 16);
    EXPECT_EQ(HistoryFile::split(ScramblePassword(false, lines.last())).server, "h2");
}

TEST_F(QuickConnect, ACorruptLineIsSkippedAndAnEmptyLineEndsTheHistory)
{
    // The dialog is opened just to learn where the history file lies.
    const QString path = open().historyPath;
    const QStringList lines{
        ScramblePassword(true, "good1:u:p:21:"), "not hex at all", "A", ScramblePassword(true, "good2:u:p:21:"), "",
        ScramblePassword(true, "after:u:p:21:")};
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(platform::encodeTextFile(lines));
    f.close();
    EXPECT_EQ(HistoryFile::load(path), QStringList({"good1:u:p:21:", "good2:u:p:21:"}));
    EXPECT_TRUE(HistoryFile::load(path + ".missing").isEmpty());
}

TEST_F(QuickConnect, SplitShiftsFieldsAfterAColonButKeepsThePathWhole)
{
    // The first four colons separate the fields and the rest is the path. The extra colon in us:er
    // therefore pushes er into the password and pw into the port, while /a:b keeps its colon.
    const HistoryFile::Fields f = HistoryFile::split("h:us:er:pw:21:/a:b");
    EXPECT_EQ(f.server, "h");
    EXPECT_EQ(f.user, "us");
    EXPECT_EQ(f.password, "er");
    EXPECT_EQ(f.port, "pw");
    EXPECT_EQ(f.path, "21:/a:b");
    EXPECT_EQ(HistoryFile::split("short").server, "short");
    EXPECT_EQ(HistoryFile::join({"h", "u", "p", "21", "/d"}), "h:u:p:21:/d");
}

TEST_F(QuickConnect, FieldsWithColonsComeBackAsTyped)
{
    // These values contain the separator itself, text that looks like an escaped colon, a lone
    // percent sign and a control character. They must come back exactly as typed, so user%3Aname
    // may not turn into user:name.
    const HistoryFile::Fields cases[] = {
        {"[::1]", "u:v", "p:w:", "2:1", "/a:b"},
        {"h", "user%3Aname", "100%", ":", ""},
        {":", "", "", "", ":"},
        {QString(QChar(1)) + "h", "u", "p", "21", "/"},
    };
    for (const HistoryFile::Fields& c : cases) {
        SCOPED_TRACE(c.server.toStdString() + " " + c.user.toStdString());
        connect(c.server, c.user, c.password, c.port, c.path);
        TfrmQuick& q = open();
        ASSERT_GE(q.cbHistory->count(), 1);
        EXPECT_EQ(q.cbHistory->itemText(0), c.server);
        q.cbHistory->setCurrentIndex(0);
        q.cbHistoryClick();
        EXPECT_EQ(q.cbHost->currentText(), c.server);
        EXPECT_EQ(q.tUser->text(), c.user.isEmpty() ? "anonymous" : c.user);
        // With an empty user the login becomes anonymous and the password is filled in by the
        // dialog, so there is no typed one to compare.
        if (!c.user.isEmpty()) {
            EXPECT_EQ(q.tPass->text(), c.password);
        }
        EXPECT_EQ(q.tPort->text(), c.port);
        EXPECT_EQ(q.tDir->text(), c.path);
    }
    // The same entry again is found in the history: nothing is written.
    const QStringList before = fileLines(historyPath());
    // This entry is by now the oldest of four, so the whole history has to be searched, and the
    // comparison must work for fields with colons too.
    connect("[::1]", "u:v", "p:w:", "2:1", "/a:b");
    EXPECT_EQ(fileLines(historyPath()), before);
}

TEST_F(QuickConnect, OptionsFollowThePasvAndFxpBoxes)
{
    struct Case {
        Qt::CheckState pasv;
        bool fxp;
        const char* expected;
    };
    // The first digit stands for the three-state box: 1 unchecked, 2 checked, 3 partially checked.
    // A ticked FXP box appends a 1, so partial with FXP gives 31.
    const Case cases[] = {{Qt::PartiallyChecked, true, "31"},
                          {Qt::Unchecked, false, "1"},
                          {Qt::Checked, false, "2"},
                          {Qt::Checked, true, "21"}};
    for (const Case& c : cases) {
        TfrmQuick& q = open();
        q.cbHost->setEditText("h");
        q.cPasvList->setCheckState(c.pasv);
        q.cFXP->setChecked(c.fxp);
        q.bConnectClick();
        EXPECT_EQ(TfrmQuick::QuickOptions, c.expected);
    }
}

TEST_F(QuickConnect, AStoredSiteGivesItsAddressAndNoHistoryEntry)
{
    storeSite("My[Site]", "10.1.2.3");
    TfrmQuick& q = open();
    ASSERT_EQ(q.cbHost->count(), 1);
    EXPECT_EQ(q.cbHost->itemText(0), "My[Site]");
    q.cbHost->setCurrentIndex(0);
    q.cbHostClick();
    EXPECT_EQ(q.tUser->text(), "stored");
    EXPECT_EQ(q.tPass->text(), "storedpw");
    EXPECT_EQ(q.tPort->text(), "2121");
    EXPECT_EQ(q.tDir->text(), "/pub");
    // The site was stored with options 21, and its first digit 2 ticks the box.
    EXPECT_EQ(q.cPasvList->checkState(), Qt::Checked);
    EXPECT_FALSE(q.cFXP->isChecked());  // the second digit is not read

    // Letter case does not matter, as for every section name.
    q.cbHost->setEditText("my[site]");
    q.bConnectClick();
    EXPECT_EQ(TfrmQuick::QuickIP, "10.1.2.3");
    EXPECT_FALSE(QFile::exists(q.historyPath));

    // A stored site without an address is connected by its name and remembered.
    storeSite("noaddr", "");
    connect("noaddr");
    EXPECT_EQ(TfrmQuick::QuickIP, "noaddr");
    // One entry in total: connecting My[Site] above left none, and this one comes from noaddr.
    EXPECT_EQ(HistoryFile::load(historyPath()).size(), 1);
}

TEST_F(QuickConnect, AnonymousSitesAndAnEmptyUserLogInAsAnonymous)
{
    storeSite("anon", "10.0.0.9", true);
    TfrmQuick& q = open();
    q.cbHost->setCurrentIndex(0);
    q.cbHostClick();
    EXPECT_EQ(q.tUser->text(), "anonymous");
    EXPECT_EQ(q.tPass->text(), "me@example.org");
    q.cbHostClick();  // still checked: the stored login shows
    EXPECT_EQ(q.tUser->text(), "stored");

    connect("plain.example", "", "");
    EXPECT_EQ(d->tUser->text(), "anonymous");
    // The email from the settings serves as the password. The line ends in a colon because the
    // path is empty.
    EXPECT_EQ(HistoryFile::load(historyPath()), QStringList{"plain.example:anonymous:me@example.org:21:"});
}

TEST_F(QuickConnect, AnEmptyServerKeepsTheLastHandOff)
{
    connect("one.example");
    // A value set by hand, which the dialog would replace if it handed over its own boxes despite
    // the empty server.
    TfrmQuick::QuickOptions = "21";
    TfrmQuick& q = open();
    q.bConnectClick();
    EXPECT_EQ(q.result(), QDialog::Accepted);
    EXPECT_EQ(TfrmQuick::QuickIP, "one.example");
    EXPECT_EQ(TfrmQuick::QuickOptions, "21");
    EXPECT_EQ(HistoryFile::load(historyPath()).size(), 1);
}

TEST_F(QuickConnect, PickingAnAnonymousEntryTicksAnonymousAgain)
{
    TfrmQuick& first = open();
    first.cbHost->setEditText("anon.example");
    first.cAnon->setChecked(true);
    first.bConnectClick();
    connect("named.example", "bob", "pw");
    // Changed after the anonymous entry was stored. The password expected below is the old
    // address, so it must come from the history and not from the current settings.
    settings().email = "changed@example.org";

    TfrmQuick& q = open();
    ASSERT_EQ(q.cbHistory->count(), 2);
    struct Case {
        int index;
        bool anonymous;
        const char *user, *pass;
    };
    // Named, then anonymous, then named again: the box follows each entry, not the last pick.
    const Case cases[] = {{0, false, "bob", "pw"}, {1, true, "anonymous", "me@example.org"}, {0, false, "bob", "pw"}};
    for (const Case& c : cases) {
        q.cbHistory->setCurrentIndex(c.index);
        q.cbHistoryClick();
        EXPECT_EQ(q.cAnon->isChecked(), c.anonymous) << c.index;
        EXPECT_EQ(q.tUser->text(), c.user);
        EXPECT_EQ(q.tPass->text(), c.pass);
    }
}

#include "core/queue/SiteStats.h"
#include "core/settings/Settings.h"
#include "core/sites/PasswordScrambler.h"
#include "core/sites/SiteStore.h"
#include "dialogs/TFrmSite.h"
#include "platform/IniFile.h"
#include "tests/support/FileSizeCap.h"
#include "tests/support/TempHome.h"
#include "tests/support/gui/FakeUi.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// A file that cannot be opened reads as an empty array, so a missing file and an empty one look
// the same to the caller.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Returns void because ASSERT_TRUE can only leave a void function. A failed open ends this helper
// and marks the test failed, but the calling test runs on. Existing content is replaced.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Names come in row order, so comparing the result also checks how the dialog orders its list.
QStringList listed(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// Members are destroyed in reverse order: the window goes first, while the scripted UI and the
// temporary home are still there.
struct SiteManager : ::testing::Test {
    testsupport::TempHome home;
    testsupport::FakeUi ui;
    std::unique_ptr<TFrmSite> w;

    QString ini() const { return settingsfile::path(); }
    // Dereferences w, so it needs an earlier open().
    QString stats() const { return w->statsPath; }
    // Reads the file afresh on each call and so shows what was saved, not what the window holds.
    // "<missing>" tells an absent key from one stored empty. Sections named after a site with
    // brackets must be passed in their escaped form.
    QString value(const QString& section, const QString& key) const
    {
        return platform::IniFile(ini()).readString(section, key, "<missing>");
    }

    // Resets the global settings first, so nothing set by an earlier test leaks in; a test that
    // needs a setting assigns it after this call. The new window is built before the assignment to
    // w destroys the old one, and a reference returned by an earlier call dangles from then on.
    TFrmSite& open()
    {
        settings() = Settings{};
        w = std::make_unique<TFrmSite>(nullptr);
        w->LoadSiteList();
        return *w;
    }

    // Making the item current is enough to load the site, so callers read the boxes straight
    // afterwards. Finding two entries of the same name fails just as finding none does.
    void select(const QString& name)
    {
        const auto items = w->LSite->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        w->LSite->setCurrentItem(items[0]);
    }

    // New, fill the boxes, Save.
    void addSite(const QString& name, const QString& ip, const QString& pass = "secret")
    {
        // Has to be queued before bNewClick(), which asks for the name at once.
        ui.answerInput(name);
        w->bNewClick();
        w->tIP->setText(ip);
        w->tUser->setText("bob");
        w->tPass->setText(pass);
        w->bSaveClick();
    }
};

}

TEST_F(SiteManager, SavedSiteRoundTripsThroughTheIniWithItsPasswordScrambled)
{
    TFrmSite& f = open();
    // Brackets delimit section names in an ini file, so this name shows whether a site name can
    // carry them through saving, listing and loading.
    ui.answerInput("a[b]c");
    f.bNewClick();
    EXPECT_EQ(ui.inputs[0].title, "Add a site");
    EXPECT_EQ(ui.inputs[0].prompt, "Enter site name");
    f.tIP->setText("127.0.0.1");
    f.tPort->setText("2121");
    f.tUser->setText("bob");
    f.tPass->setText("pa:ss[w]");
    f.tPath->setText("/pub");
    f.tLpath->setText("/tmp");
    f.cPasvList->setCheckState(Qt::Checked);
    f.cFXPMethod->setChecked(true);
    // Saving trims each line and drops the empty ones at the end, then stores the line break as a
    // semicolon: this text becomes "first\nsecond" in the box and "first;second" in the file.
    f.Notes->setPlainText("  first \nsecond\n\n");
    EXPECT_TRUE(f.bSave->isEnabled());
    f.bSaveClick();
    // The Save button doubles as the mark for unsaved edits: on after a change, off once the boxes
    // match the file.
    EXPECT_FALSE(f.bSave->isEnabled());
    EXPECT_EQ(f.Notes->toPlainText(), "first\nsecond");

    // Brackets are stored as the bytes 0xFE and 0xFF, in the section and in the list.
    const QByteArray bytes = fileBytes(ini());
    // The literals are cut after each escape because b and c are hex digits: written in one piece,
    // "\xFEb" would be read as a single longer escape.
    EXPECT_TRUE(bytes.contains("[a\xFE"
                               "b\xFF"
                               "c]\r\n"));
    EXPECT_TRUE(bytes.contains("s0=a\xFE"
                               "b\xFF"
                               "c\r\n"));
    EXPECT_FALSE(bytes.contains("pa:ss")) << "password stored in the clear";
    const QString section = platform::escapeSectionName("a[b]c");
    // With false as its first argument the function turns the stored text back into the clear
    // password.
    EXPECT_EQ(ScramblePassword(false, value(section, "Pass")), "pa:ss[w]");
    // The first digit is the three-state list box, 2 for checked; the second is the FXP box, 1 for
    // on.
    EXPECT_EQ(value(section, "Options"), "21");
    EXPECT_EQ(value(section, "Notes"), "first;second");
    EXPECT_EQ(value(section, "Anonymous"), "0");
    // The mask keeps just the group and other read bits, and both must be clear because the file
    // holds logins.
    EXPECT_EQ(QFile::permissions(ini()) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

    // A fresh window lists it and shows every field again, password masked.
    open();
    // f refers to the window that open() has just destroyed, so the test goes through w from here
    // on.
    EXPECT_EQ(listed(w->LSite), QStringList{"a[b]c"});
    select("a[b]c");
    EXPECT_EQ(w->tSiteName->text(), "a[b]c");
    EXPECT_EQ(w->tIP->text(), "127.0.0.1");
    EXPECT_EQ(w->tPort->text(), "2121");
    EXPECT_EQ(w->tPass->text(), "pa:ss[w]");
    EXPECT_EQ(w->tPass->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w->tLpath->text(), "/tmp");
    EXPECT_EQ(w->Notes->toPlainText(), "first\nsecond");
    EXPECT_EQ(w->cPasvList->checkState(), Qt::Checked);
    EXPECT_TRUE(w->cFXPMethod->isChecked());
    EXPECT_FALSE(w->bSave->isEnabled());
    EXPECT_TRUE(w->bDelete->isEnabled());

    // Shift+Ctrl+P shows the password; showing the site masks it again.
    QTest::keyClick(w->tPass, Qt::Key_P, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(w->tPass->echoMode(), QLineEdit::Normal);
    // The site is already the current one; the click handler loads it again, and loading is what
    // restores the mask.
    w->LSiteClick();
    EXPECT_EQ(w->tPass->echoMode(), QLineEdit::Password);
}

TEST_F(SiteManager, OptionsAndAnonymousFollowTheStoredValues)
{
    // Written and saved before open(), because LoadSiteList() reads the list from the file.
    platform::IniFile seed(settingsfile::path());
    seed.writeString("_Sites_", "s0", "grayed");
    seed.writeString("_Sites_", "s1", "clear");
    seed.writeString("_Sites_", "s2", "odd");
    // A first digit of 3 stands for the grayed box and 1 for the cleared one. The second digit is
    // absent here and reads as off, which is why saving this site later writes "30".
    seed.writeString("grayed", "Options", "3");
    seed.writeString("clear", "Options", "1");
    seed.writeString("clear", "Anonymous", "1");
    // Must not show up in the user box: the Anonymous flag of this site puts the anonymous login
    // over it.
    seed.writeString("clear", "User", "stored");
    seed.writeString("odd", "Options", "x1");
    seed.save();
    TFrmSite& f = open();
    // Set after open(), which resets the settings, and before the select() that copies the address
    // into the password box.
    settings().email = "me@example.org";

    select("clear");
    EXPECT_EQ(f.cPasvList->checkState(), Qt::Unchecked);
    // The box turning checked fills the anonymous login.
    EXPECT_EQ(f.tUser->text(), "anonymous");
    EXPECT_EQ(f.tPass->text(), "me@example.org");
    select("odd");  // an unknown first digit leaves the box as it was
    EXPECT_EQ(f.cPasvList->checkState(), Qt::Unchecked);
    // The digits are read independently: the x in "x1" is passed over, yet the 1 behind it still
    // turns this box on.
    EXPECT_TRUE(f.cFXPMethod->isChecked());
    select("grayed");
    EXPECT_EQ(f.cPasvList->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(f.cFXPMethod->isChecked());
    f.bSaveClick();
    EXPECT_EQ(value("grayed", "Options"), "30");
    // No port was seeded for this site, so what gets stored is the default of 21.
    EXPECT_EQ(value("grayed", "Port"), "21");
}

TEST_F(SiteManager, ATypedSemicolonNeverReachesTheNotes)
{
    TFrmSite& f = open();
    f.Notes->setFocus();
    // Keys arrive one at a time, and the semicolon is dropped while its neighbours stay. Stored
    // notes use it between lines, so one typed into the text could not be told from a line break
    // afterwards.
    QTest::keyClicks(f.Notes, "a;b");
    EXPECT_EQ(f.Notes->toPlainText(), "ab");
    EXPECT_TRUE(f.bSave->isEnabled());
}

TEST_F(SiteManager, DeleteAsksThenRewritesTheListAndKeepsTheStatistics)
{
    TFrmSite& f = open();
    addSite("alpha", "h1");
    // The bracketed name sits in the middle, so rewriting the list after the delete has to escape
    // it again.
    addSite("x[1]", "h2");
    addSite("zeta", "h3");
    // Counts one login for alpha; the byte count of 0 plays no part in a login.
    SiteStats::UpdateStats(stats(), "alpha", SiteStats::Login, 0);

    select("alpha");
    ui.answerMessage(QMessageBox::No);
    f.bDeleteClick();
    EXPECT_EQ(ui.messages.last().text, "Delete Site?");
    EXPECT_EQ(ui.messages.last().icon, QMessageBox::Warning);
    // After the answer No the section must still be there, so the same delete can be tried again
    // below.
    EXPECT_EQ(value("alpha", "IP"), "h1");

    ui.answerMessage(QMessageBox::Yes);
    f.bDeleteClick();
    EXPECT_EQ(listed(f.LSite), QStringList({"x[1]", "zeta"}));
    EXPECT_EQ(value("alpha", "IP"), "<missing>");
    // The entries close up: alpha leaves s0, x[1] moves from s1 to s0 and zeta from s2 to s1. The
    // check on s2 makes sure that no stale last entry is left behind.
    EXPECT_EQ(value("_Sites_", "s0"), platform::escapeSectionName("x[1]"));
    EXPECT_EQ(value("_Sites_", "s1"), "zeta");
    EXPECT_EQ(value("_Sites_", "s2"), "<missing>");
    EXPECT_TRUE(f.tSiteName->text().isEmpty());
    // Once the shown site is gone the boxes go back to the state for a new site, with the port at
    // its default.
    EXPECT_EQ(f.tPort->text(), "21");

    // Created again under the same name, the site finds its old statistics.
    addSite("alpha", "h9");
    select("alpha");
    // This login was counted before the delete. Statistics are found by site name, so the new site
    // picks them up.
    EXPECT_EQ(f.Lstat1->text(), "1");
}

TEST_F(SiteManager, RenameMovesTheSectionTheListEntryAndTheStatistics)
{
    TFrmSite& f = open();
    addSite("old[x]", "h1");
    SiteStats::UpdateStats(stats(), "old[x]", SiteStats::Login, 0);
    SiteStats::UpdateStats(stats(), "old[x]", SiteStats::FileSent, 1234567);
    select("old[x]");
    // Left unsaved on purpose: a rename writes the boxes as they stand, so this path must turn up
    // in the new section.
    f.tPath->setText("/unsaved/edit");

    // The closing bracket comes first, so the two have to be escaped one by one and not as a pair.
    ui.answerInput("new]y[");
    f.bRenameClick();
    EXPECT_EQ(ui.inputs.last().title, "Rename");
    EXPECT_EQ(ui.inputs.last().prompt, "To");
    EXPECT_EQ(ui.inputs.last().initial, "old[x]");
    EXPECT_EQ(listed(f.LSite), QStringList{"new]y["});
    EXPECT_EQ(f.tSiteName->text(), "new]y[");
    const QString section = platform::escapeSectionName("new]y[");
    EXPECT_EQ(value("_Sites_", "s0"), section);
    EXPECT_EQ(value(section, "IP"), "h1");
    EXPECT_EQ(value(section, "Path"), "/unsaved/edit");
    EXPECT_EQ(value(platform::escapeSectionName("old[x]"), "IP"), "<missing>");

    const SiteStats::Record moved = SiteStats::read(stats(), "new]y[");
    EXPECT_EQ(moved.logins, 1);
    EXPECT_EQ(moved.sentBytes, 1234567);
    EXPECT_EQ(SiteStats::read(stats(), "old[x]").logins, 0);
    // A read of an absent section also gives zero logins, so the zero above does not prove that
    // the old section is gone; this does.
    EXPECT_FALSE(platform::IniFile(stats()).sectionExists(SiteStats::sectionName("old[x]")));
    // Loads the labels again, since the statistics are now filed under the new name.
    f.ShowSiteStats();
    EXPECT_EQ(f.Lstat5->text(), "1,234,567");

    // A change of letter case keeps the statistics and stores the new spelling.
    ui.answerInput("NEW]Y[");
    f.bRenameClick();
    EXPECT_EQ(listed(f.LSite), QStringList{"NEW]Y["});
    EXPECT_EQ(value("_Sites_", "s0"), platform::escapeSectionName("NEW]Y["));
    // Looks at the raw bytes to see the spelling of the section header itself. The closing bracket
    // is 0xFF and the opening one 0xFE, so they appear in the order of the name.
    EXPECT_TRUE(fileBytes(ini()).contains("[NEW\xFFY\xFE]"));
    EXPECT_EQ(SiteStats::read(stats(), "NEW]Y[").logins, 1);
}

TEST_F(SiteManager, RenameOntoAnotherSiteIsRefusedAndChangesNothing)
{
    TFrmSite& f = open();
    addSite("one", "h1");
    addSite("two", "h2");
    SiteStats::UpdateStats(stats(), "two", SiteStats::Login, 0);
    // Taken after both sites are stored; each refused or cancelled rename below is compared with
    // it byte for byte.
    const QByteArray before = fileBytes(ini());
    select("one");
    // Differs from "two" in letter case alone, which counts as the same name, so the rename has to
    // be refused.
    ui.answerInput("TWO");
    f.bRenameClick();
    EXPECT_TRUE(ui.messages.last().text.contains("already exists"));
    EXPECT_EQ(fileBytes(ini()), before);
    EXPECT_EQ(listed(f.LSite), QStringList({"one", "two"}));
    EXPECT_EQ(SiteStats::read(stats(), "two").logins, 1);

    // Cancel and the unchanged name do nothing either.
    ui.answerInput(std::nullopt);
    f.bRenameClick();
    ui.answerInput("one");
    f.bRenameClick();
    EXPECT_EQ(fileBytes(ini()), before);
}

TEST_F(SiteManager, RefusedNamesAndAFullListStoreNothing)
{
    TFrmSite& f = open();
    // Site names share the ini with the program's own sections. This one matches _Main_ but for
    // letter case and must be turned down before it is written there.
    addSite("_main_", "h");
    EXPECT_TRUE(ui.messages.last().text.contains("_main_"));
    EXPECT_EQ(value("_Main_", "IP"), "<missing>");
    // A refused save leaves the edits pending, so the user can still store them.
    EXPECT_TRUE(f.bSave->isEnabled());

    QStringList many;
    // The checks below count on a limit of 3001: the names run from site0 to site3000 and fill the
    // keys s0 to s3000, so a further site would land in s3001.
    for (int i = 0; i < SiteRecord::kMaxSites; ++i)
        many << QString("site%1").arg(i);
    // The list is filled behind the back of the open window, so the refusal has to come from the
    // file as it stands at the time of saving, not from what the window has loaded.
    platform::IniFile full(ini());
    full.writeList("_Sites_", many);
    full.save();
    addSite("one too many", "h");
    EXPECT_TRUE(ui.messages.last().text.contains("full"));
    EXPECT_EQ(value("one too many", "IP"), "<missing>");
    EXPECT_EQ(value("_Sites_", "s3001"), "<missing>");
    // A listed site is still saved.
    EXPECT_EQ(SiteStore(ini()).save("site3000", SiteRecord{}), SiteStore::Refusal::None);
}

TEST_F(SiteManager, SavingANameInOtherLetterCaseUpdatesTheSameSite)
{
    TFrmSite& f = open();
    addSite("Home", "h1");
    // Letter case does not make a new site. The first spelling stays in the list, no second entry
    // appears, and the later address replaces the earlier one.
    addSite("HOME", "h2");
    EXPECT_EQ(listed(f.LSite), QStringList{"Home"});
    EXPECT_EQ(value("_Sites_", "s1"), "<missing>");
    EXPECT_EQ(value("Home", "IP"), "h2");
}

TEST_F(SiteManager, ABadOrTruncatedIniStillLoadsTheRest)
{
    // Each piece is broken in its own way: a line outside any section, a password that is not hex,
    // a port without a value, and a last line cut off before its equals sign.
    writeBytes(settingsfile::path(), "garbage line\r\n[_Sites_]\r\ns0=good\r\ns1=broken\r\n[good]\r\nIP=10.0.0.1\r\n"
                                     "Pass=ZZ-not-hex\r\nPort=\r\n[broken]\r\nIP=h\r\nOpti");
    TFrmSite& f = open();
    // Stored as good, then broken; the window shows them sorted by name.
    EXPECT_EQ(listed(f.LSite), QStringList({"broken", "good"}));
    select("good");
    EXPECT_EQ(f.tIP->text(), "10.0.0.1");
    // A password that cannot be decoded is shown as an empty box, and the other fields of the site
    // still load.
    EXPECT_TRUE(f.tPass->text().isEmpty());
    select("broken");
    EXPECT_EQ(f.tIP->text(), "h");
    // The cut line leaves this site without an Options value, and the box then falls back to the
    // grayed state.
    EXPECT_EQ(f.cPasvList->checkState(), Qt::PartiallyChecked);
    // Saving keeps what the editor did not understand.
    f.bSaveClick();
    EXPECT_TRUE(fileBytes(ini()).startsWith("garbage line\r\n"));
    EXPECT_EQ(value("good", "IP"), "10.0.0.1");
}

TEST_F(SiteManager, StatisticsAreShownAndReset)
{
    TFrmSite& f = open();
    addSite("s", "h");
    // A fixed time makes the label predictable. Just its end is compared, which leaves the form of
    // the date open.
    const QDateTime when(QDate(2026, 5, 6), QTime(7, 8, 9));
    SiteStats::UpdateStats(stats(), "s", SiteStats::Login, 0, when);
    // Larger than 32 bits can hold, so the value checks the whole way from the counter through the
    // file to the grouped label.
    SiteStats::UpdateStats(stats(), "s", SiteStats::FileSent, 5000000000LL, when);
    SiteStats::UpdateStats(stats(), "s", SiteStats::FileReceived, 10, when);
    select("s");
    EXPECT_EQ(f.Lstat1->text(), "1");
    EXPECT_TRUE(f.Lstat2->text().endsWith("07:08:09"));
    EXPECT_EQ(f.Lstat3->text(), "1");
    EXPECT_EQ(f.Lstat4->text(), "1");
    EXPECT_EQ(f.Lstat5->text(), "5,000,000,000");
    EXPECT_EQ(f.Lstat6->text(), "10");
    // The labels for the totals are on the page at index 2 and are read after switching to it.
    f.PageControl1->setCurrentIndex(2);
    EXPECT_EQ(f.Lstat8->text(), "5,000,000,000");
    EXPECT_NE(f.Lstat7->text(), "none");

    ui.answerMessage(QMessageBox::Yes);
    f.bResetClick();
    EXPECT_EQ(ui.messages.last().text, "Reset Stats?");
    EXPECT_EQ(f.Lstat2->text(), "none");
    EXPECT_EQ(SiteStats::read(stats(), "s").sentBytes, 0);
    // Resetting one site clears its own figures and leaves the totals over all sites, which have
    // their own reset below.
    EXPECT_EQ(SiteStats::readTotals(stats()).bytes, 5000000000LL);

    ui.answerMessage(QMessageBox::Yes);
    f.bResetTotalClick();
    EXPECT_EQ(ui.messages.last().text, "Reset Total Stats?");
    EXPECT_EQ(f.Lstat7->text(), "none");
    EXPECT_EQ(f.Lstat8->text(), "0");
    EXPECT_EQ(SiteStats::readTotals(stats()).bytes, 0);
}

TEST_F(SiteManager, DoubleClickHandsTheSiteToAFreeSide)
{
    struct Case {
        bool leftConnected, rightConnected;
        int expectedSide;  // -1: refused
    };
    // The left side is preferred: both free gives 0, left taken gives 1, right taken gives 0, and
    // both taken gives -1, a refusal.
    const Case cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 0}, {true, true, -1}};
    for (const Case& c : cases) {
        TFrmSite& f = open();
        // The ini outlives the windows of the loop, so from the second pass on this saves the same
        // site over itself and select() still finds one entry.
        addSite("x[1]", "h");
        select("x[1]");
        f.show();
        // Stays at -1 unless connectLater is called, which is how a refusal is seen.
        int handedSide = -1;
        QString handedName;
        f.isSideConnected = [&](Side s) { return s == Side::Left ? c.leftConnected : c.rightConnected; };
        f.connectLater = [&](Side s, const QString& name) {
            handedSide = int(s);
            handedName = name;
        };
        // The scripted UI keeps its messages across passes, so a quiet pass is told by an
        // unchanged count.
        const qsizetype messagesBefore = ui.messages.size();
        f.LSiteDblClick();
        // The window hides in each case, the refused one included.
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(handedSide, c.expectedSide);
        if (c.expectedSide >= 0) {
            EXPECT_EQ(handedName, "x[1]");
            EXPECT_EQ(ui.messages.size(), messagesBefore);
        } else {
            EXPECT_EQ(ui.messages.last().text, "Close One of the FTP Connections and try again.");
        }
    }
}

TEST_F(SiteManager, LocalPathComesFromTheFolderPicker)
{
    TFrmSite& f = open();
    QStringList starts;
    // Records the folder the picker is to start in. The first call chooses one; the second returns
    // an empty string, which stands for cancel.
    f.pickFolder = [&](QWidget*, const QString& start) {
        starts << start;
        return starts.size() == 1 ? QString("/chosen") : QString();
    };
    f.bLpathClick();
    f.bLpathClick();  // cancelled: the box keeps the folder
    EXPECT_EQ(f.tLpath->text(), "/chosen");
    // The first picker starts from the empty box, the second from the folder just chosen.
    EXPECT_EQ(starts, QStringList({QString(), "/chosen"}));
}

TEST_F(SiteManager, AFailedWriteLosesNoSiteAndKeepsTheEditsToSave)
{
    TFrmSite& f = open();
    addSite("keep", "h1");
    addSite("other", "h2");  // so that what the delete would write is more than the disk takes
    select("keep");
    const QByteArray before = fileBytes(ini());
    // Held in an optional so that the cap can be lifted before the test ends.
    std::optional<testsupport::FileSizeCap> fullDisk;
    fullDisk.emplace(16);
    ui.answerInput("renamed");
    EXPECT_THROW(f.bRenameClick(), platform::IniWriteError);
    f.tIP->setText("h2");
    EXPECT_THROW(f.bSaveClick(), platform::IniWriteError);
    // The failed save must not count as done: the button stays on, so the same edit can be saved
    // once there is room.
    EXPECT_TRUE(f.bSave->isEnabled());
    ui.answerMessage(QMessageBox::Yes);
    EXPECT_THROW(f.bDeleteClick(), platform::IniWriteError);

    fullDisk.reset();
    // Three writes failed, and each has to leave the previous file whole, not cut short or half
    // replaced.
    EXPECT_EQ(fileBytes(ini()), before);
    EXPECT_EQ(listed(f.LSite), (QStringList{"keep", "other"}));
    EXPECT_EQ(f.tSiteName->text(), "keep");
}

TEST_F(SiteManager, ClickingTheShownSiteAgainDropsUnsavedEdits)
{
    open();
    addSite("s", "h1");
    // A fresh window, so the first click below picks the site and the second hits an item that is
    // already current.
    open();
    // Shown first, so that the list is laid out and the item's rectangle is where a click would
    // land.
    w->show();
    QListWidgetItem* item = w->LSite->item(0);
    const QPoint at = w->LSite->visualItemRect(item).center();
    // Item views receive their mouse events on the viewport, and the item's rectangle is in
    // viewport coordinates.
    QTest::mouseClick(w->LSite->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(w->tIP->text(), "h1");
    w->tIP->setText("edited");
    // The current item does not change here, so Qt sends no change signal; the reload has to come
    // from the click itself.
    QTest::mouseClick(w->LSite->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(w->tIP->text(), "h1");
    EXPECT_FALSE(w->bSave->isEnabled());
}

TEST_F(SiteManager, ASiteWithoutStatisticsGetsNoMadeUpFiguresOnRename)
{
    TFrmSite& f = open();
    addSite("quiet", "h");
    select("quiet");
    ui.answerInput("still quiet");
    f.bRenameClick();
    // With nothing to move, the rename must not leave a section of zeros under the new name.
    EXPECT_FALSE(platform::IniFile(stats()).sectionExists(SiteStats::sectionName("still quiet")));
    f.ShowSiteStats();
    EXPECT_EQ(f.Lstat1->text(), "0");
    EXPECT_EQ(f.Lstat2->text(), "none");

    // A stored login time that is no date is shown as it stands.
    platform::IniFile damaged(stats());
    damaged.writeString(SiteStats::sectionName("still quiet"), "Last Login", "yesterday");
    damaged.save();
    f.ShowSiteStats();
    EXPECT_EQ(f.Lstat2->text(), "yesterday");
}

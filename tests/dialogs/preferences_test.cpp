/*
 * Tests the preferences dialog inside a running main form: loading settings into controls, writing
 * them back on OK, and the effects on the form. The usual order is to write the ini and pattern
 * files, call create() so the form loads them, and then open() the dialog. OK saves and applies,
 * Cancel leaves the stored settings alone, and font and column changes act before either is
 * pressed. Tests that loop over cases drop the form at the end of a round, so the next one loads
 * its own files.
 */
#include "tests/mainwindow/FormFixture.h"

#include "components/TarnIdent.h"
#include "components/WinConsole.h"
#include "dialogs/FontSample.h"
#include "dialogs/PreferenceControls.h"
#include "dialogs/TForm5.h"
#include "mainwindow/ModelessWindows.h"
#include "mainwindow/RemoteListView.h"
#include "tests/support/gui/FakeUi.h"
#include "tests/support/gui/RecordingSound.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

struct Preferences : FormFixture {
    // Goes through the menu handler and then asks the form's modeless windows for the dialog. The
    // result is null if no such window of type TForm5 is there, and the pointer is not the
    // caller's to delete.
    TForm5* open()
    {
        form->Preferences1Click();
        return qobject_cast<TForm5*>(form->modeless().window(ModelessKind::Preferences));
    }
    // Finds a control by its object name. The default type QWidget is enough for checks such as
    // isEnabled(). A wrong name or type is reported here but still returns null, because the
    // ASSERT macros need a function returning void.
    template <class W = QWidget>
    W* control(TForm5* dialog, const char* name)
    {
        W* w = dialog->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // An unreadable file gives the text <missing>, so a file that is absent is not mistaken for
    // one that is empty.
    static QByteArray fileBytes(const QString& name)
    {
        QFile file(platform::dataFile(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Replaces the whole file. A failed ASSERT leaves just this helper, not the test that called
    // it.
    static void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(platform::dataFile(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Copies the status console line by line, so that a test can look for a message wherever it
    // stands among the others.
    QStringList consoleLines() const
    {
        QStringList lines;
        for (int i = 0; i < form->wcStatus()->LineCount(); ++i)
            lines << form->wcStatus()->GetLine(i);
        return lines;
    }
};

// One key: what the ini holds at start, what the control must show for it, the value the user
// then gives the control, and what OK must write.
struct KeyCase {
    const char* section;
    const char* key;
    const char* control;
    // The raw ini text, whereas shown and changed hold the typed value of the control: a bool for
    // a box, an int for a number or index, a QString for text.
    QString stored;
    PreferenceValue shown;
    PreferenceValue changed;
    QString written;
};

// A font is one ini value made of family, size, styles and colour. The two samples differ in all
// four parts, so a part that gets lost on the way shows up.
const QString kFontA = "\"DejaVu Sans\", 10, [Bold|Underline], [clNavy]";
const QString kFontB = "\"DejaVu Serif\", 12, [Italic], [$00123456]";

const std::vector<KeyCase>& keyCases()
{
    // Built on the first call and shared by the loops afterwards. Texts are wrapped in QString
    // because a bare literal could turn into the bool of the variant. Colours are decimal with
    // blue in the high byte: 16711680 is 0xFF0000, which is clBlue, and 0x123456 is written as
    // 1193046. Identd Only is the one row whose value stays the same.
    static const std::vector<KeyCase> cases = {
        {"_Main_", "Email", "Email", "me@example.org", QString("me@example.org"), QString("you@example.org"),
         "you@example.org"},
        {"_Main_", "Download Directory", "tFileDirectory", "/srv/in", QString("/srv/in"), QString("/srv/out"),
         "/srv/out"},
        {"_Main_", "File Viewer", "tFileViewer", "vi", QString("vi"), QString("less"), "less"},
        {"_Main_", "View", "cView", "0", false, true, "1"},
        {"_Main_", "Use Temp", "cTemp", "1", true, false, "0"},
        {"_Main_", "Log Name", "tname", "/var/log/t.log", QString("/var/log/t.log"), QString("x.log"), "x.log"},
        {"_Main_", "Logging", "cLog", "1", true, false, "0"},
        {"_Main_", "ConnectTimeout", "ConnectTimeout", "15", 15, 25, "25"},
        {"_Main_", "Status Size", "tBufferSize", "900", 900, 1000, "1000"},
        {"_Main_", "RetryDelay", "tRetryDelay", "7", 7, 9, "9"},
        {"_Main_", "RetryCount", "tRetryCount", "3", 3, 4, "4"},
        {"_Main_", "Anti-Idle", "cIdle", "1", true, false, "0"},
        {"_Main_", "Idle Time", "tidle", "45", 45, 60, "60"},
        {"_Main_", "On DragDrop", "cDragDrop", "1", 1, 0, "0"},
        {"_Main_", "On Double Click", "cDoubleClick", "2", 2, 1, "1"},
        {"_Main_", "On Local Duplicate", "cLocalDupe", "3", 3, 2, "2"},
        {"_Main_", "Wait", "cWait", "1", true, false, "0"},
        {"_Main_", "Alt List", "cAltList", "1", true, false, "0"},
        {"_Main_", "Show214", "cNfo", "1", true, false, "0"},
        {"_Confirm_", "ExitEmptyQueue", "cEmptyQueue", "1", true, false, "0"},
        {"_Main_", "RestoreResume", "cRestoreResume", "1", true, false, "0"},
        {"_Main_", "CleanUp", "cCleanup", "1", true, false, "0"},  // hidden, still written back
        {"_Main_", "List Method", "ListType", "2", 2, 1, "1"},
        {"_Main_", "List Custom Text", "tCustom", "-la", QString("-la"), QString("-al"), "-al"},
        {"_Main_", "Skip", "cSkip", "1", true, false, "0"},
        {"_Main_", "Skip null files", "SkipNullFile", "1", true, false, "0"},
        {"_Main_", "Skip Empty Dirs", "SkipEmptyDir", "1", true, false, "0"},
        {"_Main_", "Skip List Applies to Dirs", "SkipListDir", "1", true, false, "0"},
        {"_Main_", "Show Skip", "cSkipRed", "1", true, false, "0"},
        {"_Main_", "SkipColor", "gSkip", "16711680", int(clBlue), 0x123456, "1193046"},
        {"_Main_", "Favorites", "cFavorite", "1", true, false, "0"},
        {"_Main_", "FColor", "gfavorite", "32768", int(clGreen), int(clPurple), "8388736"},
        {"_Sounds_", "Connect Sound", "bConnect", "6", 6, 1, "1"},
        {"_Sounds_", "Connect Wav", "tSndConnect", "/a.wav", QString("/a.wav"), QString("/b.wav"), "/b.wav"},
        {"_Sounds_", "Disconnect Sound", "bDisconnect", "2", 2, 3, "3"},
        {"_Sounds_", "Disconnect Wav", "tSndDisconnect", "/c.wav", QString("/c.wav"), QString(""), ""},
        {"_Sounds_", "Error Sound", "bError", "5", 5, 0, "0"},
        {"_Sounds_", "Error Wav", "tSndError", "/e.wav", QString("/e.wav"), QString("/f.wav"), "/f.wav"},
        {"_Sounds_", "Queue Sound", "bQueue", "4", 4, 6, "6"},
        {"_Sounds_", "Queue Wav", "tSndQueue", "/q.wav", QString("/q.wav"), QString("/r.wav"), "/r.wav"},
        {"_Main_", "Identd Server", "Identd", "1", true, false, "0"},
        {"_Main_", "Identd User", "IdentNick", "fred", QString("fred"), QString("wilma"), "wilma"},
        {"_Main_", "Identd Only", "cIdentOnly", "1", true, true, "1"},
        {"_Main_", "Proxy", "cProxy", "1", true, false, "0"},
        {"_Main_", "Proxy Host", "tProxyIP", "proxy.lan", QString("proxy.lan"), QString("gw.lan"), "gw.lan"},
        {"_Main_", "Proxy Port", "tProxyPort", "8021", QString("8021"), QString("2121"), "2121"},
        {"_Main_", "AutoSort", "AutoSort", "5", 5, 2, "2"},
        {"_Main_", "Owner", "cOwner", "0", false, true, "1"},
        {"_Main_", "Group", "cGroup", "0", false, true, "1"},
        {"_Main_", "Attrib", "cAttrib", "1", true, false, "0"},
        {"_Main_", "Directories", "Directories", "1", 1, 0, "0"},
        {"_Main_", "Sort", "Sort", "1", 1, 0, "0"},
        {"_Main_", "Font", "pFont", kFontA, kFontA, kFontB, kFontB},
        {"_Main_", "StatusFont", "pFont2", kFontB, kFontB, kFontA, kFontA},
        {"_Main_", "Item Count", "tMenuCount", "9", 9, -3, "-3"},
    };
    return cases;
}

// Turns a value into text, so that a failed comparison prints something readable. The branch has
// to be if constexpr, as std::to_string has no overload for QString and the other branch would not
// compile. A bool is promoted to int, so true reads 1.
std::string describe(const PreferenceValue& v)
{
    return std::visit(
        [](const auto& x) {
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, QString>)
                return x.toStdString();
            else
                return std::to_string(x);
        },
        v);
}

TEST_F(Preferences, EveryKeyGoesIntoItsControlAndBackOnOk)
{
    std::vector<std::vector<QString>> rows;
    for (const KeyCase& c : keyCases())
        rows.push_back({c.section, c.key, c.stored});
    // The ini must be complete before create(), because the form reads its settings when it
    // starts.
    writeIni(rows);
    create();
    TForm5* dialog = open();
    ASSERT_NE(dialog, nullptr);
    for (const KeyCase& c : keyCases()) {
        QWidget* w = control(dialog, c.control);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(describe(controlValue(w)), describe(c.shown)) << c.key;
        // Checking and changing in the same pass means that a later row also fails if setting an
        // earlier control disturbs its value.
        setControlValue(w, c.changed);
    }
    // Every key of the dialog is in the table, and nothing else.
    EXPECT_EQ(keyCases().size(), preferenceControls().size());

    control<QPushButton>(dialog, "OK1")->click();
    for (const KeyCase& c : keyCases()) {
        EXPECT_EQ(readIni(c.section, c.key), c.written) << c.key;
        // Besides the raw ini text, the value now held in settings() is compared, which shows that
        // OK has also brought the running program up to date. The row is found by its key alone,
        // so keys must stay unique across the sections.
        for (const PreferenceControl& row : preferenceControls()) {
            if (QString(row.key) == c.key) {
                EXPECT_EQ(describe(settingValue(settings(), row)), describe(c.changed)) << "reloaded " << c.key;
            }
        }
    }
    // 1000 is the changed value of the Status Size row: the console has taken the new limit
    // without a restart.
    EXPECT_EQ(form->wcStatus()->MaxRecords(), 1000);
    EXPECT_FALSE(dialog->isVisible());
    // OK merely hides the window; this timer step lets go of it. The dialog pointer must not be
    // used from here on.
    form->WinTimerTimer();
    EXPECT_EQ(form->modeless().window(ModelessKind::Preferences), nullptr);
}

TEST_F(Preferences, MenuAndGeometryKeysAreLeftAlone)
{
    // The keys here are not edited by the dialog, so OK has to keep what it finds. The name _Skip_
    // appears twice on purpose: as a key in _Main_ here and as a section of its own below.
    writeIni({{"_Main_", "Skip File", "1"}, {"_Main_", "Width", "640"}, {"_Main_", "_Skip_", "x"}});
    platform::IniFile ini(iniPath());
    ini.writeString("_Skip_", "s0", "*.old");
    ini.save();
    create();
    open()->OK1Click();
    EXPECT_EQ(readIni("_Main_", "Skip File"), "1");
    EXPECT_EQ(readIni("_Main_", "Width"), "640");
    // This key was not in the ini to begin with, and OK must not add it.
    EXPECT_EQ(readIni("_Main_", "Auto Refresh Enabled"), "<missing>");
    EXPECT_FALSE(platform::IniFile(iniPath()).sectionExists("_Skip_"));  // the list lives in its own file
}

TEST_F(Preferences, AnIdleIntervalBelowThirtyIsRefusedAndNothingIsWritten)
{
    testsupport::FakeUi ui;
    testsupport::RecordingSound sound;
    writeIni({{"_Main_", "Email", "a@b.c"}});
    // Taken before create(), so the comparison further down also covers the form's start and the
    // opening of the dialog.
    const QByteArray before = fileBytes("Tarnwick.ini");
    create();
    TForm5* dialog = open();
    control<QSpinBox>(dialog, "tidle")->setValue(29);
    // A valid change made next to the refused one. It must not reach the ini on its own, since the
    // idle check comes before the writing.
    control<QLineEdit>(dialog, "Email")->setText("new@b.c");
    control<QPushButton>(dialog, "OK1")->click();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, "Ant-idle value to low. \nLowest value 30 sec.");
    EXPECT_EQ(sound.beeps, QList<platform::SoundKind>{platform::SoundKind::Stop});
    EXPECT_EQ(fileBytes("Tarnwick.ini"), before);
    EXPECT_TRUE(dialog->isVisible());

    // 30 is the lowest value that passes, one above the refused 29. The address typed before the
    // refusal is still in its field and is written now, so the user loses nothing.
    control<QSpinBox>(dialog, "tidle")->setValue(30);
    control<QPushButton>(dialog, "OK1")->click();
    EXPECT_EQ(readIni("_Main_", "Idle Time"), "30");
    EXPECT_EQ(readIni("_Main_", "Email"), "new@b.c");
}

TEST_F(Preferences, CancelWritesNothing)
{
    writeIni({{"_Main_", "Email", "a@b.c"}});
    const QByteArray before = fileBytes("Tarnwick.ini");
    create();
    TForm5* dialog = open();
    control<QLineEdit>(dialog, "Email")->setText("new@b.c");
    control<QPushButton>(dialog, "Cancel1")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(fileBytes("Tarnwick.ini"), before);
    // The file and the settings in memory are checked separately, because either could change
    // without the other.
    EXPECT_EQ(settings().email, "a@b.c");
    EXPECT_TRUE(form->modeless().isClosed(ModelessKind::Preferences));
}

TEST_F(Preferences, SpinBoxesNeverGoBelowZeroExceptTheMenuCount)
{
    create();
    TForm5* dialog = open();
    for (const char* name : {"ConnectTimeout", "tBufferSize", "tRetryDelay", "tRetryCount", "tidle"}) {
        // QSpinBox pulls a value outside its range to the nearest limit, so reading back 0 after
        // setting -5 shows that the minimum is exactly 0.
        control<QSpinBox>(dialog, name)->setValue(-5);
        EXPECT_EQ(control<QSpinBox>(dialog, name)->value(), 0) << name;
    }
    // Here -5 survives, so the minimum must be -5 or lower; the key table relies on this when it
    // stores -3.
    control<QSpinBox>(dialog, "tMenuCount")->setValue(-5);
    EXPECT_EQ(control<QSpinBox>(dialog, "tMenuCount")->value(), -5);
}

TEST_F(Preferences, EnableStatesFollowTheirBoxes)
{
    create();
    TForm5* dialog = open();
    struct Case {
        const char* box;
        // False for a box that switches its followers off. With cView ticked, checked is true and
        // this is false, so the comparison below expects the file viewer controls to be disabled.
        bool enablesWhenChecked;
        std::vector<const char*> followers;
    };
    const Case cases[] = {
        {"cView", false, {"lFileViewer", "tFileViewer", "SpeedButton3"}},
        {"Identd", true, {"lIdentNick", "IdentNick", "cIdentOnly"}},
        {"cProxy", true, {"lProxyHost", "lProxyPort", "tProxyIP", "tProxyPort"}},
    };
    for (const Case& c : cases) {
        // Qt sends the toggle signal just on a real change. Whatever state the box opens in, going
        // through both values makes at least one change, and a first step that changes nothing
        // tests the state the dialog set up itself.
        for (bool checked : {true, false}) {
            control<QCheckBox>(dialog, c.box)->setChecked(checked);
            for (const char* follower : c.followers)
                EXPECT_EQ(control(dialog, follower)->isEnabled(), checked == c.enablesWhenChecked)
                    << c.box << " " << checked << " " << follower;
        }
    }
}

TEST_F(Preferences, PatternListsAreEditedAndBothFilesRewrittenAndReloaded)
{
    // The patterns are deliberately not in alphabetical order: the program keeps the order of the
    // file, while the list box sorts, and the two checks below tell these apart.
    writeFile("skiplist.dat", "[_Skip_]\r\ns0=*.txt\r\ns1=bad*\r\ns2=*.bak\r\n");
    writeFile("favorite.dat", "[_favorite_]\r\ns0=*fred*\r\n");
    create();
    EXPECT_EQ(form->programState().SkipList, (QStringList{"*.txt", "bad*", "*.bak"}));
    TForm5* dialog = open();
    auto* list = control<QListWidget>(dialog, "Lskip");
    auto* edit = control<QLineEdit>(dialog, "tSkip");
    // Read afresh at each call, so the checks follow the list as it is edited.
    auto entries = [&] { return dialog->skipPage().entries(); };
    EXPECT_EQ(entries(), (QStringList{"*.bak", "*.txt", "bad*"}));  // a sorted list

    // Double-click *.bak, make it *.tmp, Enter: replaced where it stands, and Enter there is
    // not the dialog's OK.
    ASSERT_TRUE(dialog->isVisible());
    const QByteArray skipFileBefore = fileBytes("skiplist.dat");
    list->setCurrentRow(0);
    // The signal is sent by hand, which avoids working out the pixel position of the row for a
    // real double click.
    emit list->itemDoubleClicked(list->item(0));
    EXPECT_EQ(edit->text(), "*.bak");
    edit->setText("*.tmp");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(entries(), (QStringList{"*.tmp", "*.txt", "bad*"}));
    EXPECT_TRUE(edit->text().isEmpty());
    // The edit ended with the first Enter, so this text is added as a new entry instead of
    // replacing *.tmp. The keypad key has its own code, Key_Enter, and must be kept away from the
    // OK button as well.
    edit->setText("*.new");
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(entries(), (QStringList{"*.new", "*.tmp", "*.txt", "bad*"}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(form->modeless().isClosed(ModelessKind::Preferences));
    // Editing works on the list in the dialog alone; the file on disk waits for OK.
    EXPECT_EQ(fileBytes("skiplist.dat"), skipFileBefore);
    // button1 removes the selected row. Row 0 is *.new, which sorts first, so the list is back to
    // *.tmp, *.txt and bad*.
    list->setCurrentRow(0);
    control<QPushButton>(dialog, "button1")->click();

    // A key in the list forgets an edit: the next text is a new entry.
    list->setCurrentRow(1);
    emit list->itemDoubleClicked(list->item(1));
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_TRUE(edit->text().isEmpty());
    // The blanks around the pattern are trimmed before it is added, as the expected entries below
    // show.
    edit->setText("  *.iso  ");
    control<QPushButton>(dialog, "Add1")->click();
    edit->setText("   ");
    control<QPushButton>(dialog, "Add1")->click();  // blank: nothing
    edit->setText("*.iso");
    control<QPushButton>(dialog, "Add1")->click();  // duplicates are allowed
    EXPECT_EQ(entries(), (QStringList{"*.iso", "*.iso", "*.tmp", "*.txt", "bad*"}));
    // Row 4 is bad*, behind the two *.iso entries, *.tmp and *.txt.
    list->setCurrentRow(4);
    control<QPushButton>(dialog, "button1")->click();

    auto* favorites = control<QLineEdit>(dialog, "tFavorite");
    favorites->setText("*.nfo");
    control<QPushButton>(dialog, "add2")->click();

    control<QPushButton>(dialog, "OK1")->click();
    EXPECT_EQ(platform::IniFile(platform::dataFile("skiplist.dat")).readList("_Skip_"),
              (QStringList{"*.iso", "*.iso", "*.tmp", "*.txt"}));
    // OK loads the lists again, so the program now holds them in the sorted order of the list box
    // and not in the order the file had at the start.
    EXPECT_EQ(form->programState().SkipList, (QStringList{"*.iso", "*.iso", "*.tmp", "*.txt"}));
    EXPECT_EQ(form->programState().FavoriteList, (QStringList{"*.nfo", "*fred*"}));
}

struct FailingFile {
    const char* name;
    // Whether the ini was already written when this file failed. OK saves the ini first: if that
    // fails the skip list is not touched, but a failing skip list comes too late to hold back the
    // ini.
    bool iniWritten;
};

TEST_F(Preferences, AFailedWriteIsReportedAndKeepsTheOldFiles)
{
    const FailingFile cases[] = {{"Tarnwick.ini", false}, {"skiplist.dat", true}};
    for (const FailingFile& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from an empty folder, so nothing saved or renamed by the round before
        // can be loaded.
        QDir(platform::dataFolder()).removeRecursively();
        QDir().mkpath(platform::dataFolder());
        writeIni({{"_Main_", "Email", "old@b.c"}});
        writeFile("skiplist.dat", "[_Skip_]\r\ns0=*.old\r\n");
        writeFile("favorite.dat", "[_favorite_]\r\ns0=*fav*\r\n");
        // Has to come before the file is swapped for a link, because the form must still load the
        // old settings and patterns.
        create();
        const QByteArray oldFavorites = fileBytes("favorite.dat");
        const QByteArray oldSkip = fileBytes("skiplist.dat");
        // The file's place points into a folder that does not exist: every write of it fails.
        const QString path = platform::dataFile(c.name);
        const QString kept = path + ".kept";
        // The original is moved aside, not deleted, so that it can be put back and read once the
        // failed write is over.
        ASSERT_TRUE(QFile::rename(path, kept));
        ASSERT_TRUE(QFile::link(platform::dataFolder() + "/gone/" + c.name, path));

        TForm5* dialog = open();
        control<QLineEdit>(dialog, "Email")->setText("new@b.c");
        control<QLineEdit>(dialog, "tSkip")->setText("*.new");
        control<QPushButton>(dialog, "Add1")->click();
        control<QPushButton>(dialog, "OK1")->click();

        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(consoleLines().contains("Unable to write to " + path)) << consoleLines().join('|').toStdString();
        // The favorites come after both failing files and must stay byte for byte as they were.
        EXPECT_EQ(fileBytes("favorite.dat"), oldFavorites);
        EXPECT_EQ(form->programState().SkipList, QStringList{"*.old"});  // not loaded again
        // This holds even in the round where the ini already has the new address: settings in
        // memory are taken over after all files have been written.
        EXPECT_EQ(settings().email, "old@b.c");
        // Removes the link itself. The kept file then returns to its place, where the checks below
        // can read it.
        QFile::remove(path);
        ASSERT_TRUE(QFile::rename(kept, path));
        if (c.iniWritten)
            EXPECT_EQ(readIni("_Main_", "Email"), "new@b.c");
        else
            EXPECT_EQ(fileBytes("skiplist.dat"), oldSkip);
        form.reset();
    }
}

struct IdentCase {
    // The first two fields are the Identd Only setting before and after OK. A server that is
    // wanted all the time follows the Identd box at once, whereas one wanted just while connecting
    // is stopped by OK only if the setting has changed to that.
    bool identOnlyBefore;
    bool identOnly;
    bool identd;
    bool runningBefore;
    bool runningAfter;
};

TEST_F(Preferences, OkBringsTheIdentServerInLine)
{
    const IdentCase cases[] = {
        {true, false, true, false, true},    // all the time and switched on: starts at once
        {false, false, false, true, false},  // switched off: stops
        {false, true, true, true, false},    // only while connecting from now on: stops
        {true, true, true, true, true},      // still only while connecting: a running one is left alone
    };
    for (const IdentCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.identOnlyBefore << c.identOnly << c.identd << c.runningBefore);
        writeIni({{"_Main_", "Identd Only", c.identOnlyBefore ? "1" : "0"}, {"_Main_", "Identd User", "fred"}});
        create();
        TTarnIDENT* ident = form->TarnIDENT1();
        ident->setAddress("127.0.0.1");
        // Port 0 lets the system choose a free port, so the test needs neither the privileged
        // ident port nor an unused fixed one.
        ident->setPort(0);
        // Brings the server into its starting state by hand, after the address and port are set
        // and before the dialog opens.
        if (c.runningBefore)
            ident->Start();
        TForm5* dialog = open();
        EXPECT_EQ(control<QLineEdit>(dialog, "IdentNick")->text(), "fred");
        control<QCheckBox>(dialog, "cIdentOnly")->setChecked(c.identOnly);
        control<QCheckBox>(dialog, "Identd")->setChecked(c.identd);
        control<QLineEdit>(dialog, "IdentNick")->setText("wilma");
        dialog->OK1Click();
        EXPECT_EQ(ident->Enabled(), c.runningAfter);
        // The new user name is taken over in all four cases, whether the server ends up running or
        // not.
        EXPECT_EQ(ident->User(), "wilma");
        form.reset();
    }
}

TEST_F(Preferences, FontsAndColumnsActAtOnceAndCancelDoesNotStoreThem)
{
    testsupport::FakeUi ui;
    writeIni({{"_Main_", "Owner", "1"}});
    create();
    TForm5* dialog = open();
    QFont chosen("DejaVu Serif", 14);
    ui.answerDialog([&](QDialog* d) {
        qobject_cast<QFontDialog*>(d)->setCurrentFont(chosen);
        return int(QDialog::Accepted);
    });
    control<QPushButton>(dialog, "bFont")->click();
    // No OK has been pressed yet: the queue, the file lists and the sample in the dialog take the
    // font as soon as the font dialog is accepted.
    EXPECT_EQ(form->LvQueue()->font().family(), "DejaVu Serif");
    EXPECT_EQ(form->pane(Side::Left).list->font().pointSize(), 14);
    EXPECT_EQ(control<FontSample>(dialog, "pFont")->fontSetting().pointSize, 14);

    // The font dialog opens with the font it returned last.
    QString openedWith;
    // This answer rejects the dialog and just notes the font it opened with. The button is the
    // other one, bFont2, so the remembered font is shared between the two.
    ui.answerDialog([&](QDialog* d) {
        openedWith = qobject_cast<QFontDialog*>(d)->currentFont().family();
        return int(QDialog::Rejected);
    });
    control<QPushButton>(dialog, "bFont2")->click();
    EXPECT_EQ(openedWith, "DejaVu Serif");

    // Sizing an empty list hid the Attrib column; the box shows it again.
    form->AutoSizeColumns(form->pane(Side::Left).list);
    ASSERT_TRUE(form->pane(Side::Left).list->isColumnHidden(5));
    control<QCheckBox>(dialog, "cOwner")->setChecked(false);
    control<QCheckBox>(dialog, "cAttrib")->setChecked(true);
    // Column 3 belongs to Owner and column 5 to Attrib. Unticking a box sets the width to 0, while
    // ticking one has to undo the hiding as well as give back the width of 70.
    EXPECT_EQ(form->pane(Side::Right).list->columnWidth(3), 0);
    EXPECT_FALSE(form->pane(Side::Left).list->isColumnHidden(5));
    EXPECT_EQ(form->pane(Side::Left).list->columnWidth(5), 70);

    control<QPushButton>(dialog, "Cancel1")->click();
    // Cancel does not take back a font that is already showing; it just leaves the ini without a
    // Font key.
    EXPECT_EQ(form->LvQueue()->font().family(), "DejaVu Serif");
    EXPECT_EQ(readIni("_Main_", "Font"), "<missing>");
}

TEST_F(Preferences, FolderButtonsAndSoundTestsUseWhatTheDialogShows)
{
    testsupport::FakeUi ui;
    testsupport::RecordingSound sound;
    create();
    TForm5* dialog = open();
    const QString folder = platform::dataFolder();
    auto chooseFolder = [&](const QString& dir) {
        // The folder is captured by value, because the callback runs later, when the button is
        // clicked and the parameter of chooseFolder is gone.
        ui.answerDialog([dir](QDialog* d) {
            qobject_cast<QFileDialog*>(d)->setDirectory(dir);
            return int(QDialog::Accepted);
        });
    };
    chooseFolder(folder);
    control<QToolButton>(dialog, "SpeedButton1")->click();
    EXPECT_EQ(control<QLineEdit>(dialog, "tname")->text(), folder + "/tarnwick.log");
    // The root already ends in a slash, so simply joining with another would give //tarnwick.log.
    chooseFolder("/");
    control<QToolButton>(dialog, "SpeedButton1")->click();
    EXPECT_EQ(control<QLineEdit>(dialog, "tname")->text(), "/tarnwick.log");
    chooseFolder(folder);
    control<QToolButton>(dialog, "SpeedButton2")->click();
    EXPECT_EQ(control<QLineEdit>(dialog, "tFileDirectory")->text(), folder);
    EXPECT_EQ(dialog->FolderBrowse1().Directory(), folder);  // the picker starts there next time
    // Rejecting the picker must leave the folder in the field instead of clearing it.
    ui.answerDialog(QDialog::Rejected);
    control<QToolButton>(dialog, "SpeedButton2")->click();
    EXPECT_EQ(control<QLineEdit>(dialog, "tFileDirectory")->text(), folder);

    // Index 6 plays the wave file named in the field and index 3 a system sound. OK has not been
    // pressed, so the test buttons can only have these choices from the controls.
    control<QComboBox>(dialog, "bError")->setCurrentIndex(6);
    control<QLineEdit>(dialog, "tSndError")->setText("/sounds/oops.wav");
    control<QComboBox>(dialog, "bQueue")->setCurrentIndex(3);
    control<QToolButton>(dialog, "Button8")->click();
    control<QToolButton>(dialog, "Button9")->click();
    EXPECT_EQ(sound.waves, QStringList{"/sounds/oops.wav"});
    EXPECT_EQ(sound.beeps, QList<platform::SoundKind>{platform::SoundKind::Exclamation});
}

}

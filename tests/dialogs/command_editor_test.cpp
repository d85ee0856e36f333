// The custom-command editor, its move dialog and the import window: the writer of
// "command.dat" against its reader, edits through the window's own controls, a save that
// fails, and commands taken over from another file.
#include "tests/mainwindow/FormFixture.h"

#include "core/commands/CommandEditing.h"
#include "core/commands/CommandFileWriter.h"
#include "core/commands/CommandImport.h"
#include "core/commands/CustomCommands.h"
#include "dialogs/TForm6.h"
#include "dialogs/TForm9.h"
#include "dialogs/TFrmImport.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/ModelessWindows.h"
#include "platform/IniWriteError.h"
#include "tests/support/FileSizeCap.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/gui/FakeUi.h"
#include "tests/support/gui/RecordingSound.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <optional>

bool operator==(const Traw& a, const Traw& b)
{
    return a.title == b.title && a.group == b.group && a.subMenu == b.subMenu && a.command == b.command
           && a.shortcut == b.shortcut;
}

void PrintTo(const Traw& c, std::ostream* os)
{
    *os << '{' << QStringList({c.title, c.group, c.subMenu, c.command, c.shortcut}).join('|').toStdString() << '}';
}

namespace {

QString commandFile()
{
    return platform::dataFile("command.dat");
}

// A file that cannot be opened gives the same empty result as an empty file, so comparisons use a
// known non-empty content.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The QFile is closed on return, which puts the bytes on disk before a reader opens the path.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

Traw cmd(const QString& title, const QString& group, const QString& command = {}, const QString& sub = {},
         const QString& shortcut = {})
{
    return Traw{title, group, sub, command, shortcut};
}

// Drops empty and removed slots but keeps the order, so two lists can be compared wherever their
// dead slots lie.
std::vector<Traw> live(const std::vector<Traw>& commands)
{
    std::vector<Traw> out;
    for (const Traw& c : commands)
        if (commandfile::isLive(c))
            out.push_back(c);
    return out;
}

QStringList titles(const std::vector<Traw>& commands)
{
    QStringList out;
    for (const Traw& c : live(commands))
        out << c.title;
    return out;
}

// Opens the file anew on each call, so the result shows what was written and not what a list in
// memory holds.
std::vector<Traw> reread()
{
    return commandfile::readCommands(platform::IniFile(commandFile()));
}

QStringList sectionKeys()
{
    return platform::IniFile(commandFile()).readSectionKeys(commandfile::kSection);
}

// ---- The writer against the reader ------------------------------------------------------

struct Writer : ::testing::Test {
    testsupport::TempHome home;
};

TEST_F(Writer, SortsAndWritesWhatTheReaderReadsBack)
{
    // Element 0 is the empty slot of a load; dead slots sit between the commands.
    std::vector<Traw> commands = {
        Traw{},
        cmd("zeta", "Tools", "SITE ZETA;PWD", "Sub", "Z"),
        cmd("a lower", "<none>", "NOOP"),
        cmd("!!deleted!!", "<none>", "gone"),
        cmd("Bupper", "<none>", "PWD"),
        cmd("alpha", "Other", "SYST"),
        cmd("  padded  ", "<none>", " LIST -al "),
    };
    commandfile::SaveCommands(commandFile(), commands);

    // Ungrouped first in byte order of their titles (upper case before lower case), then the
    // grouped ones by title, whatever their group.
    EXPECT_EQ(titles(commands), QStringList({"  padded  ", "Bupper", "a lower", "alpha", "zeta"}));
    EXPECT_TRUE(commandfile::isLive(commands[0]));  // the sort moved a command into element 0
    const std::vector<Traw> back = reread();
    EXPECT_TRUE(back[0].title.isEmpty());
    EXPECT_EQ(live(back), live(commands));
    // Empty fields are absent, not written empty.
    const platform::IniFile file(commandFile());
    EXPECT_FALSE(file.valueExists(commandfile::kSection, "y2"));
    EXPECT_FALSE(file.valueExists(commandfile::kSection, "s2"));
    EXPECT_FALSE(file.valueExists(commandfile::kSection, "t0"));
    EXPECT_FALSE(file.valueExists(commandfile::kSection, "t6"));
}

struct LeftoverCase {
    // Becomes part of the test's name, so it may hold letters, digits and underscores and must
    // differ from case to case.
    const char* what;
    int loaded;          // commands in the file
    QList<int> deleted;  // their numbers removed in the editor
    int grown;           // commands another instance added to the file after the load
};

struct Leftovers : Writer, ::testing::WithParamInterface<LeftoverCase> {};

TEST_P(Leftovers, NoKeyOfAHigherNumberIsLeft)
{
    const LeftoverCase& c = GetParam();
    {
        platform::IniFile file(commandFile());
        for (int k = 1; k <= c.loaded + c.grown; ++k)
            for (const char* letter : {"t", "c", "x", "y", "s"})
                file.writeString(commandfile::kSection, letter + QString::number(k), "v" + QString::number(k));
        file.save();
    }
    std::vector<Traw> commands = reread();
    commands.resize(size_t(c.loaded) + 1);
    for (int k : c.deleted)
        commands[size_t(k)].title = commandfile::kDeletedTitle;
    commandfile::SaveCommands(commandFile(), commands);

    const int kept = c.loaded - int(c.deleted.size());
    EXPECT_EQ(int(live(reread()).size()), kept);
    EXPECT_EQ(int(sectionKeys().size()), kept * 5);
    for (const QString& key : sectionKeys())
        EXPECT_LE(key.mid(1).toInt(), kept) << key.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Leftovers,
    ::testing::Values(LeftoverCase{"oneOfTen", 10, {4}, 0}, LeftoverCase{"threeOfTen", 10, {1, 5, 10}, 0},
                      LeftoverCase{"allOfTwo", 2, {1, 2}, 0}, LeftoverCase{"fileGrewSinceTheLoad", 3, {2}, 4}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Writer, AnEmptiedFieldRemovesTheKeyOfAnEarlierValue)
{
    writeBytes(commandFile(), "[_Commands_]\r\nt1=A\r\nc1=PWD\r\nx1=<none>\r\ny1=Old\r\ns1=K\r\n");
    std::vector<Traw> commands = reread();
    commands[1].subMenu.clear();
    commands[1].shortcut = " ";  // blanks only: nothing, as the file would read them
    commandfile::SaveCommands(commandFile(), commands);
    EXPECT_EQ(sectionKeys(), QStringList({"t1", "c1", "x1"}));
}

TEST_F(Writer, AFailedSaveLeavesTheOldFileAndKeepsTheCommands)
{
    const QByteArray before = "[_Commands_]\r\nt1=Old\r\nc1=PWD\r\nx1=<none>\r\n";
    writeBytes(commandFile(), before);
    std::vector<Traw> commands = reread();
    commands.push_back(cmd("New", "<none>", QString(400, 'x')));
    {
        testsupport::FileSizeCap fullDisk(64);
        EXPECT_THROW(commandfile::SaveCommands(commandFile(), commands), platform::IniWriteError);
    }
    EXPECT_EQ(fileBytes(commandFile()), before);
    EXPECT_EQ(titles(commands), QStringList({"New", "Old"}));
    commandfile::SaveCommands(commandFile(), commands);
    EXPECT_EQ(titles(reread()), QStringList({"New", "Old"}));
}

// ---- Editing rules ------------------------------------------------------------------------

struct BoxCase {
    const char* what;
    QString box;
    QString forAdd;
    QString forUpdate;
};

struct BoxText : ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxText, BecomesTheCommandText)
{
    const BoxCase& c = GetParam();
    // Adding turns each line break into a semicolon and leaves the text alone. Updating also trims
    // the lines, drops blank ones and leaves no semicolon at the end, so "PWD\n  \n\n" becomes
    // "PWD;  ;;" in one case and "PWD" in the other.
    EXPECT_EQ(commandedit::commandFromLinesForAdd(c.box), c.forAdd);
    EXPECT_EQ(commandedit::commandFromLinesForUpdate(c.box), c.forUpdate);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxText,
    ::testing::Values(BoxCase{"oneLine", "PWD", "PWD", "PWD"},
                      BoxCase{"finalBreak", "PWD\nLIST\n", "PWD;LIST;", "PWD;LIST"},
                      BoxCase{"blankLinesAtTheEnd", "PWD\n  \n\n", "PWD;  ;;", "PWD"},
                      BoxCase{"blankLineInside", "PWD\n\n  LIST -al  ", "PWD;;  LIST -al  ", "PWD;LIST -al"},
                      BoxCase{"lastLineEndsInSemicolon", "PWD\nSYST;", "PWD;SYST;", "PWD;SYST"},
                      BoxCase{"windowsBreaks", "PWD\r\nSYST", "PWD;SYST", "PWD;SYST"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(CommandEditing, AddReusesARemovedSlotAndRefusesADouble)
{
    std::vector<Traw> commands = {Traw{}, cmd("a", "<none>"), cmd("!!deleted!!", "G"), cmd("b", "G")};
    EXPECT_EQ(commandedit::addCommand(commands, cmd("c", "G")), 2);
    EXPECT_EQ(commandedit::addCommand(commands, cmd("d", "G")), 4);
    EXPECT_EQ(commandedit::addCommand(commands, cmd("b", "G")), -1);
    EXPECT_EQ(commandedit::addCommand(commands, cmd("b", "<none>")), 5);
    EXPECT_EQ(commandedit::groupsInOrder(commands), QStringList({"<none>", "G"}));
    EXPECT_EQ(commandedit::titlesOf(commands, "G"), QStringList({"c", "b", "d"}));
    EXPECT_FALSE(commandedit::moveCommand(commands, "b", "G", "<none>"));  // "b" stands there already
    EXPECT_TRUE(commandedit::moveCommand(commands, "c", "G", "<none>"));
    EXPECT_EQ(commands[2].group, "<none>");
}

// ---- The editor in the window -------------------------------------------------------------

struct Editor : FormFixture {
    testsupport::FakeUi ui;

    // Creates the form if the test has not done so. Tests that start from a file write it before
    // the form exists; tests that fill CustomCommands() in memory call createShown() first and
    // fill it afterwards.
    TForm6* open()
    {
        if (!form)
            createShown();
        item("Define1")->trigger();
        return editor();
    }
    // Asks the form each time, because a pointer from before a close may refer to a deleted
    // window. The result is null when no editor is registered.
    TForm6* editor() { return qobject_cast<TForm6*>(form->modeless().window(ModelessKind::CommandEditor)); }
    static QStringList listed(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // The handler is called directly so that it runs even when the group is already current and
    // the index does not change.
    static void chooseGroup(TForm6* e, const QString& group)
    {
        e->cGroup->setCurrentIndex(e->cGroup->findText(group));
        e->cGroupChange();
    }
    static void click(TForm6* e, const QString& title)
    {
        const QList<QListWidgetItem*> found = e->ListCap->findItems(title, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << title.toStdString();
        e->ListCap->setCurrentItem(found.first());
        e->ListCapClick();
    }
    // Replaces the content of all four boxes; a sub menu or shortcut that is not passed is
    // cleared, so nothing from the previous command stays behind.
    static void type(TForm6* e, const QString& title, const QString& lines, const QString& sub = {},
                     const QString& shortcut = {})
    {
        e->tCaption->setText(title);
        e->tCommand->setPlainText(lines);
        e->tSub2->setText(sub);
        e->tShortcut->setText(shortcut);
    }
    QMenu* commandsMenu() { return form->menus().menu("Commands1"); }
    QStringList menuCaptions(QMenu* menu)
    {
        QStringList out;
        const QList<QAction*> actions = menu->actions();
        // The first four entries of the commands menu are skipped, so that what is left are the
        // custom commands and groups. Submenus are read from their first entry.
        for (qsizetype i = menu == commandsMenu() ? 4 : 0; i < actions.size(); ++i)
            if (actions[i]->isVisible())
                out << actions[i]->text();
        return out;
    }
    // Null means either that no entry has this caption or that the entry is a plain command
    // without a submenu.
    QMenu* submenu(QMenu* menu, const QString& caption)
    {
        for (QAction* a : menu->actions())
            if (a->text() == caption)
                return a->menu();
        return nullptr;
    }
};

TEST_F(Editor, EditsReachTheFileAndTheMenu)
{
    writeBytes(commandFile(), "[_Commands_]\r\nt1=Who\r\nc1=SITE WHO\r\nx1=Site\r\n"
                              "t2=Old\r\nc2=NOOP\r\nx2=<none>\r\nt3=Gone\r\nc3=PWD\r\nx3=<none>\r\n");
    TForm6* e = open();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->windowTitle(), "Define Commands");
    EXPECT_EQ(e->groupEntries(), QStringList({"<none>", "Site"}));
    EXPECT_EQ(listed(e->ListCap), QStringList({"Gone", "Old"}));
    EXPECT_FALSE(e->tSub2->isEnabled());
    EXPECT_FALSE(e->Button1->isEnabled());

    // Add a top-level command; typing a new title offers "&Add".
    type(e, "Pwd", "PWD\nSYST\n");
    EXPECT_EQ(e->Button1->text(), "&Add");
    e->Button1->click();
    EXPECT_EQ(listed(e->ListCap), QStringList({"Gone", "Old", "Pwd"}));

    // Edit one: a list click fills the boxes, an edit enables "&Update".
    click(e, "Old");
    EXPECT_EQ(e->tCommand->toPlainText(), "NOOP");
    EXPECT_EQ(e->Button1->text(), "&Update");
    EXPECT_FALSE(e->Button1->isEnabled());
    e->tCommand->setPlainText("NOOP\n  STAT  \n\n");
    EXPECT_TRUE(e->Button1->isEnabled());
    e->Button1->click();

    // Delete one after the warning.
    click(e, "Gone");
    ui.answerMessage(QMessageBox::Yes);
    e->Button2->click();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, "Delete Select Item Gone, Are you sure");
    EXPECT_EQ(listed(e->ListCap), QStringList({"Old", "Pwd"}));

    // A new group with a command, a sub menu and a lower-case shortcut.
    ui.answerInput(QString("Tools"));
    e->Button4->click();
    EXPECT_EQ(e->cGroup->currentText(), "Tools");
    EXPECT_TRUE(e->tSub2->isEnabled());
    type(e, "List", "LIST -al", "Long", "l");
    e->Button1->click();

    // Move "Old" into the group through the move dialog.
    chooseGroup(e, "<none>");
    click(e, "Old");
    ui.answerDialog([](QDialog* d) {
        auto* move = qobject_cast<TForm9*>(d);
        EXPECT_TRUE(move);
        EXPECT_EQ(move->windowTitle(), "Move");
        EXPECT_EQ(move->cGroup->currentText(), "<none>");
        move->cGroup->setCurrentIndex(move->cGroup->findText("Tools"));
        move->Button1->click();
        return d->result();
    });
    e->Move1Click();
    EXPECT_EQ(e->MoveTargetGroup, "Tools");
    EXPECT_EQ(listed(e->ListCap), QStringList({"Pwd"}));
    chooseGroup(e, "Tools");
    EXPECT_EQ(listed(e->ListCap), QStringList({"List", "Old"}));

    e->Button3->click();
    EXPECT_FALSE(e->isVisible());
    EXPECT_TRUE(form->WinTimer()->isActive());

    const std::vector<Traw> expected = {
        cmd("Pwd", "<none>", "PWD;SYST;"),
        cmd("List", "Tools", "LIST -al", "Long", "L"),
        cmd("Old", "Tools", "NOOP;STAT"),
        cmd("Who", "Site", "SITE WHO"),
    };
    EXPECT_EQ(live(reread()), expected);
    EXPECT_EQ(live(CustomCommands()), expected);
    EXPECT_EQ(menuCaptions(commandsMenu()), QStringList({"Pwd", "Tools", "Site"}));
    QMenu* tools = submenu(commandsMenu(), "Tools");
    ASSERT_TRUE(tools);
    EXPECT_EQ(menuCaptions(tools), QStringList({"Long", "Old"}));
    ASSERT_TRUE(submenu(tools, "Long"));
    EXPECT_EQ(submenu(tools, "Long")->actions().value(0)->shortcut(), QKeySequence("Ctrl+Shift+L"));

    // Reopened, the editor shows what was saved.
    form->WinTimerTimer();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    e = open();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->groupEntries(), QStringList({"<none>", "Tools", "Site"}));
}

TEST_F(Editor, TheButtonFollowsTheCaptionAndNeverMakesADouble)
{
    createShown();
    CustomCommands() = {Traw{}, cmd("ls", "<none>", "LIST")};
    TForm6* e = open();
    e->tCaption->setText("l");
    EXPECT_EQ(e->Button1->text(), "&Add");
    e->tCaption->setText("ls");
    EXPECT_EQ(e->Button1->text(), "&Update");
    // Typed, not clicked: the named command is the one updated.
    e->tCommand->setPlainText("NLST");
    e->Button1->click();
    EXPECT_EQ(CustomCommands()[1].command, "NLST");

    // A command added and edited again is updated, not refused as a double.
    type(e, "new", "PWD");
    e->Button1->click();
    EXPECT_EQ(e->Button1->text(), "&Update");
    e->tCommand->setPlainText("SYST");
    e->Button1->click();
    EXPECT_EQ(live(CustomCommands()), (std::vector<Traw>{cmd("ls", "<none>", "NLST"), cmd("new", "<none>", "SYST")}));
}

TEST_F(Editor, GroupCommandsRefuseWhatWouldLoseACommand)
{
    createShown();
    CustomCommands() = {Traw{}, cmd("x", "<none>", "PWD"), cmd("x", "G", "SYST"), cmd("y", "G", "NOOP")};
    testsupport::RecordingSound sound;
    TForm6* e = open();

    // "Delete Group" on "<none>" only beeps.
    e->Button5->click();
    EXPECT_EQ(sound.beeps, QList<platform::SoundKind>({platform::SoundKind::Beep}));
    EXPECT_TRUE(ui.messages.isEmpty());

    // Moving into a group that has a command of the same title is refused, with a message.
    click(e, "x");
    ui.answerDialog([](QDialog* d) {
        auto* move = static_cast<TForm9*>(d);
        move->cGroup->setCurrentIndex(move->cGroup->findText("G"));
        move->Button1->click();
        return d->result();
    });
    e->Move1Click();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(CustomCommands()[1].group, "<none>");

    // A cancelled move changes nothing.
    ui.answerDialog(QDialog::Rejected);
    e->Move1Click();
    EXPECT_TRUE(e->MoveTargetGroup.isEmpty());

    // Adding a group that exists chooses it instead of listing it twice.
    ui.answerInput(QString("G"));
    e->Button4->click();
    EXPECT_EQ(e->groupEntries(), QStringList({"<none>", "G"}));
    EXPECT_EQ(listed(e->ListCap), QStringList({"x", "y"}));

    // Deleting the group removes all its commands.
    ui.answerMessage(QMessageBox::Yes);
    e->Button5->click();
    EXPECT_EQ(ui.messages.last().text, "Delete all items in G, Are you sure");
    EXPECT_EQ(e->groupEntries(), QStringList({"<none>"}));
    EXPECT_EQ(titles(CustomCommands()), QStringList({"x"}));
}

TEST_F(Editor, AFailedSaveSaysSoAndKeepsTheOldFile)
{
    const QByteArray before = "[_Commands_]\r\nt1=Old\r\nc1=PWD\r\nx1=<none>\r\n";
    writeBytes(commandFile(), before);
    TForm6* e = open();
    type(e, "New", QString(400, 'x'));
    e->Button1->click();
    std::optional<testsupport::FileSizeCap> fullDisk;
    fullDisk.emplace(64);

    ui.answerMessage(QMessageBox::No);  // stay and try again
    e->Button3->click();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].text.startsWith("Unable to write to " + commandFile()));
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(fileBytes(commandFile()), before);

    fullDisk.reset();
    e->Button3->click();
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(titles(reread()), QStringList({"New", "Old"}));
}

TEST_F(Editor, EscAndTheWindowSystemsCloseSaveToo)
{
    TForm6* e = open();
    type(e, "A", "PWD");
    e->Button1->click();
    e->close();
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(titles(reread()), QStringList({"A"}));

    form->WinTimerTimer();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    e = open();
    type(e, "B", "PWD");
    e->Button1->click();
    QTest::keyClick(e, Qt::Key_Escape);
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(titles(reread()), QStringList({"A", "B"}));
}

TEST_F(Editor, EditsOfAnOpenEditorAreWrittenOnExit)
{
    TForm6* e = open();
    type(e, "Kept", "PWD");
    e->Button1->click();
    form->Exit1Click();
    EXPECT_EQ(exitCalls, 1);
    EXPECT_EQ(titles(reread()), QStringList({"Kept"}));
}

TEST_F(Editor, HelpListsTheTokens)
{
    open()->Button6->click();
    ASSERT_EQ(ui.messages.size(), 1);
    const QStringList lines = ui.messages[0].text.split('\n');
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], "   Command Tokens:");
    EXPECT_EQ(lines[1], QString(78, '-'));
    EXPECT_EQ(lines[6], "   %[number] returns value of the [number] answer");
}

// ---- Import ---------------------------------------------------------------------------------

struct Import : Editor {
    QString source() { return home.path() + "/other.dat"; }
    TFrmImport* openImport(TForm6* e)
    {
        e->Button7->click();
        auto* w = qobject_cast<TFrmImport*>(form->modeless().window(ModelessKind::Import));
        // Replaces the file dialog with a fixed path. It has to be set before ToolButton4Click(),
        // which asks for the file.
        if (w)
            w->chooseFile = [this] { return source(); };
        return w;
    }
    static QStringList column(const QTreeWidget* list, int c)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(c);
        return out;
    }
    static void selectAll(TFrmImport* w) { w->LVImport->selectAll(); }
};

TEST_F(Import, MergesWithoutReplacingAndSkipsDoubles)
{
    writeBytes(source(), "[_Commands_]\r\nt1=ls\r\nc1=NLST\r\nx1=Tools\r\n"
                         "t2=Stat\r\nc2=STAT\r\nx2=Info\r\ny2=Server\r\ns2=S\r\n"
                         "t3=Bare\r\nx3=<none>\r\n"
                         "t4=After the end\r\nc4=PWD\r\n");
    createShown();
    CustomCommands() = {Traw{}, cmd("LS", "tools", "LIST")};
    TForm6* e = open();
    TFrmImport* w = openImport(e);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Import Custom Commands");
    w->ToolButton4Click();
    EXPECT_EQ(column(w->LVImport, 0), QStringList({"Tools", "Info", "<none>"}));
    EXPECT_EQ(column(w->LVImport, 2), QStringList({" ", "Server", " "}));

    selectAll(w);
    w->ToolButton5Click();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, "Import Complete\n\nAdded: 2\nDuplicates Skiped: 1");
    EXPECT_EQ(e->groupEntries(), QStringList({"<none>", "tools", "Info"}));
    EXPECT_EQ(listed(e->ListCap), QStringList({"Bare"}));  // "<none>" is shown again
    // The existing command keeps its text; the blanks the list shows are not taken over.
    EXPECT_EQ(live(CustomCommands()),
              (std::vector<Traw>{cmd("LS", "tools", "LIST"), cmd("Stat", "Info", "STAT", "Server", "S"),
                                 cmd("Bare", "<none>")}));

    // The same rows again: all skipped.
    w->ToolButton5Click();
    EXPECT_EQ(ui.messages.last().text, "Import Complete\n\nAdded: 0\nDuplicates Skiped: 3");
    EXPECT_EQ(live(CustomCommands()).size(), 3u);

    // The imports reach the file with the editor's close.
    e->Button3->click();
    EXPECT_EQ(titles(reread()), QStringList({"Bare", "LS", "Stat"}));
}

TEST_F(Import, WithTheEditorClosedTheImportIsSavedAtOnce)
{
    writeBytes(source(), "[_Commands_]\r\nt1=Who\r\nc1=SITE WHO\r\nx1=<none>\r\n");
    TForm6* e = open();
    TFrmImport* w = openImport(e);
    e->Button3->click();
    w->ToolButton4Click();
    selectAll(w);
    w->ToolButton5Click();
    EXPECT_EQ(ui.messages.last().text, "Import Complete\n\nAdded: 1\nDuplicates Skiped: 0");
    EXPECT_EQ(titles(reread()), QStringList({"Who"}));
    EXPECT_EQ(menuCaptions(commandsMenu()), QStringList({"Who"}));
}

TEST_F(Import, ColumnClicksSortAndReverse)
{
    writeBytes(source(), "[_Commands_]\r\nt1=b\r\nx1=G2\r\nt2=c\r\nx2=G1\r\nt3=a\r\nx3=G3\r\n");
    TFrmImport* w = openImport(open());
    w->ToolButton4Click();
    auto header = [&](int c) { return w->LVImport->headerItem()->text(c); };
    w->LVImportColumnClick(1);
    EXPECT_EQ(column(w->LVImport, 1), QStringList({"c", "b", "a"}));
    EXPECT_EQ(header(1), "Name-");
    w->LVImportColumnClick(1);
    EXPECT_EQ(column(w->LVImport, 1), QStringList({"a", "b", "c"}));
    EXPECT_EQ(header(1), "Name+");
    w->LVImportColumnClick(0);
    EXPECT_EQ(column(w->LVImport, 0), QStringList({"G3", "G2", "G1"}));
    EXPECT_EQ(header(0), "Group-");
    EXPECT_EQ(header(1), "Name");
    w->LVImportColumnClick(3);  // "Command" does not sort
    EXPECT_EQ(column(w->LVImport, 0), QStringList({"G3", "G2", "G1"}));
    // A sorted row still imports its own command.
    w->LVImport->topLevelItem(0)->setSelected(true);
    w->ToolButton5Click();
    EXPECT_EQ(live(CustomCommands()), (std::vector<Traw>{cmd("a", "G3")}));
}

}

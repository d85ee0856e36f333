// Custom commands: the command file, the expansion of a command's text, the menu built from
// the file, and commands sent through the main window to a real server.
#include "tests/mainwindow/FormFixture.h"

#include "components/WinConsole.h"
#include "core/commands/CommandMenuModel.h"
#include "core/commands/CommandTemplate.h"
#include "core/commands/CustomCommands.h"
#include "engine/TFtpClient.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/RemoteListModel.h"
#include "mainwindow/RemoteListView.h"
#include "platform/Wait.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/PyftpdlibServer.h"
#include "tests/support/gui/FakeUi.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>

namespace {

using commandtemplate::Expanded;
using O = Expanded::Outcome;

// Worked out on each call, because the data folder belongs to the temporary home of the running
// test. Call it only while such a home exists.
QString commandFile()
{
    return platform::dataFile("command.dat");
}

// Writes the bytes exactly as given, so that tests can use carriage returns, invalid text and NUL
// bytes. The file is closed on return and can be read at once. A failed ASSERT leaves just this
// helper; the calling test goes on.
void writeRaw(const QByteArray& bytes)
{
    QFile f(commandFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// ---- The command file ------------------------------------------------------------------

struct FileCase {
    // Also used as the test's name suffix, so it must be unique within the suite and made of
    // letters, digits or underscores.
    const char* what;
    QByteArray content;  // null: no file
    QStringList titles;  // elements 1..N
};

struct CommandFileTest : ::testing::TestWithParam<FileCase> {
    testsupport::TempHome home;
};

TEST_P(CommandFileTest, ReadsUpToTheFirstMissingTitle)
{
    const FileCase& c = GetParam();
    // A null array means that no file is created, while an empty one creates a file of no bytes.
    // Both must give an empty list of titles.
    if (!c.content.isNull())
        writeRaw(c.content);
    const std::vector<Traw> commands = commandfile::readCommands(platform::IniFile(commandFile()));
    // Element 0 is a blank placeholder, there even without a file, so that command n of the file
    // is element n of the vector.
    ASSERT_FALSE(commands.empty());
    EXPECT_TRUE(commands[0].title.isEmpty());
    QStringList titles;
    for (size_t i = 1; i < commands.size(); ++i)
        titles << commands[i].title;
    EXPECT_EQ(titles, c.titles);
}

// Reading stops at the first number without a title: with t1, t2 and t4 the last is not reached,
// and an empty t2 ends the list just as a missing one does. Numbering starts at 1, so t0 is
// ignored. Section and key names match in either case, and bytes above 127 are read as Latin-1.
// The garbage case gives its length because a NUL byte would otherwise end the text.
INSTANTIATE_TEST_SUITE_P(
    Files, CommandFileTest,
    ::testing::Values(FileCase{"missing", QByteArray(), {}}, FileCase{"empty", QByteArray(""), {}},
                      FileCase{"gap", "[_Commands_]\r\nt1=A\r\nc1=PWD\r\nt2=B\r\nt4=D\r\n", {"A", "B"}},
                      FileCase{"emptyTitle", "[_Commands_]\r\nt1=A\r\nt2=\r\nt3=C\r\n", {"A"}},
                      FileCase{"noT1", "[_Commands_]\r\nt0=Zero\r\nt2=B\r\n", {}},
                      FileCase{"otherSection", "[Other]\r\nt1=A\r\n", {}},
                      FileCase{"garbage", QByteArray("\xff\xfe\x00junk\r\n[_Commands_\r\n=x\r\nt1\r\n", 24), {}},
                      FileCase{"latin1", "[_Commands_]\r\nt1=Caf\xe9\r\nt2=B\r\n", {QStringLiteral("Caf\u00e9"), "B"}},
                      FileCase{"caseOfKeys", "[_commands_]\r\nT1=A\r\nt2=B\r\n", {"A", "B"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(CommandFile, ReadsAllFiveFields)
{
    testsupport::TempHome home;
    writeRaw("[_Commands_]\r\nt1=Site who\r\nc1=SITE WHO;PWD\r\nx1=Site\r\ny1=Info\r\ns1=w\r\n");
    const std::vector<Traw> c = commandfile::readCommands(platform::IniFile(commandFile()));
    // Two elements: the blank one and the single command of the file.
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[1].title, "Site who");
    // The semicolon is still in the text here; the split into parts happens when the command is
    // expanded.
    EXPECT_EQ(c[1].command, "SITE WHO;PWD");
    EXPECT_EQ(c[1].group, "Site");
    EXPECT_EQ(c[1].subMenu, "Info");
    EXPECT_EQ(c[1].shortcut, "w");
}

// ---- Expansion -------------------------------------------------------------------------

struct ExpandCase {
    const char* what;
    QString text;
    QStringList answers;  // "" = cancel
    std::vector<commandtemplate::Row> rows;
    O outcome;
    QStringList prompts;
    // The outer list has one element for each part between semicolons, the inner one the lines of
    // that part. A part with a row token gives one line per selected row.
    std::vector<std::vector<QByteArray>> parts;
};

// The fields are the name, owner and group that %f, %o and %g insert. The second name has a space,
// which must reach the line unchanged.
const std::vector<commandtemplate::Row> kTwoRows = {{"a.txt", "joe", "staff"}, {"b c", "ann", "users"}};

struct ExpandTest : ::testing::TestWithParam<ExpandCase> {};

TEST_P(ExpandTest, Expands)
{
    const ExpandCase& c = GetParam();
    QStringList prompts;
    int next = 0;
    // The prompt is recorded before an answer is looked up, so a question the case did not expect
    // shows in the comparison. Once the answers are used up it returns an empty string.
    auto ask = [&](const QString& prompt) {
        prompts << prompt;
        return next < c.answers.size() ? c.answers[next++] : QString();
    };
    const Expanded e = commandtemplate::expand(c.text, ask, c.rows);
    EXPECT_EQ(e.outcome, c.outcome) << e.problem.toStdString();
    EXPECT_EQ(prompts, c.prompts);
    // A cancelled or refused command has no lines to compare; its outcome and the prompts asked so
    // far are enough.
    if (c.outcome != O::Ready)
        return;
    // The loop indexes both lists, so differing sizes must end the test here.
    ASSERT_EQ(e.parts.size(), c.parts.size());
    for (size_t i = 0; i < c.parts.size(); ++i)
        EXPECT_EQ(e.parts[i].lines, c.parts[i]) << i;
}

// The prompt expected for a %d that has no text in brackets after it.
const QString P = commandtemplate::kDefaultPrompt;

// %1 to %9 insert earlier answers and take one digit: after the answer "a", %12 gives "a2", and
// with no answer %10 gives "0". An answer not yet asked for inserts nothing. Inserted answers and
// names are not expanded again, so a file called x%oy stays as it is. In "A] %d[Dir]" the first
// closing bracket precedes the opening one, which gives an empty prompt and leaves [Dir] in the
// text. A line break or NUL in an inserted value makes the whole command unsafe, earlier parts
// included.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExpandTest,
    ::testing::Values(
        ExpandCase{"twoParts", "PWD;LIST -al", {}, {}, O::Ready, {}, {{"PWD"}, {"LIST -al"}}},
        ExpandCase{"promptAndRows",
                   "SITE CHMOD %d[Mode] %f",
                   {"755"},
                   kTwoRows,
                   O::Ready,
                   {"Mode"},
                   {{"SITE CHMOD 755 a.txt", "SITE CHMOD 755 b c"}}},
        ExpandCase{"twoPlainPrompts", "SITE %d %d", {"x", "y"}, {}, O::Ready, {P, P}, {{"SITE x y"}}},
        ExpandCase{"answerInLaterPart", "MKD %d;CWD %1", {"new"}, {}, O::Ready, {P}, {{"MKD new"}, {"CWD new"}}},
        ExpandCase{"closeBeforeOpen", "A] %d[Dir]", {"v"}, {}, O::Ready, {""}, {{"A] v[Dir]"}}},
        ExpandCase{"rowTokenWithoutSelection", "DELE %f", {}, {}, O::Ready, {}, {{"DELE %f"}}},
        ExpandCase{"ownerAndGroup",
                   "SITE %g %o %f",
                   {},
                   kTwoRows,
                   O::Ready,
                   {},
                   {{"SITE staff joe a.txt", "SITE users ann b c"}}},
        ExpandCase{"twoDigitTokenTakesFirst", "X %10", {}, {}, O::Ready, {}, {{"X 0"}}},
        ExpandCase{"twoDigitTokenAfterPrompt", "X %d %12", {"a"}, {}, O::Ready, {P}, {{"X a a2"}}},
        ExpandCase{"laterAnswerEmptyEarlier", "X %2;Y %d %d", {"a", "b"}, {}, O::Ready, {P, P}, {{"X "}, {"Y a b"}}},
        ExpandCase{"cancelStopsAll", "PWD;MKD %d", {""}, {}, O::Cancelled, {P}, {}},
        ExpandCase{"answerIsNotATemplate",
                   "SITE %d %f",
                   {"%d %1 %f"},
                   {{"n", "o", "g"}},
                   O::Ready,
                   {P},
                   {{"SITE %d %1 %f n"}}},
        ExpandCase{"nameIsNotATemplate", "SITE %f %o", {}, {{"x%oy", "own", "grp"}}, O::Ready, {}, {{"SITE x%oy own"}}},
        ExpandCase{"blankPartsSkipped", "PWD;; ;SYST", {}, {}, O::Ready, {}, {{"PWD"}, {"SYST"}}},
        ExpandCase{"unsafeName", "PWD;DELE %f", {}, {{"a\r\nDELE b", "", ""}}, O::Unsafe, {}, {}},
        ExpandCase{"unsafeNul", "PWD;DELE %f", {}, {{QByteArray("a\0b", 3), "", ""}}, O::Unsafe, {}, {}},
        ExpandCase{"unsafeAnswer", "MKD %d", {"a\rb"}, {}, O::Unsafe, {P}, {}},
        ExpandCase{"rawBytesKept", "RETR %f", {}, {{"caf\xe9", "", ""}}, O::Ready, {}, {{"RETR caf\xe9"}}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Expand, TwentyPromptsAreTheLimit)
{
    QString twenty, twentyOne;
    for (int i = 0; i < 20; ++i)
        twenty += "%d ";
    twentyOne = twenty + "%d";
    int asked = 0;
    // Counts the questions and answers with the count, which is never empty and so never reads as
    // a cancel.
    auto ask = [&](const QString&) { return QString::number(++asked); };
    EXPECT_EQ(commandtemplate::expand(twenty, ask, {}).outcome, O::Ready);
    EXPECT_EQ(asked, 20);
    asked = 0;
    const Expanded e = commandtemplate::expand(twentyOne, ask, {});
    EXPECT_EQ(e.outcome, O::TooManyParameters);
    // The limit is noticed at the 21st prompt, after 20 have been answered, and the 21st is not
    // shown.
    EXPECT_EQ(asked, 20);
    EXPECT_FALSE(e.problem.isEmpty());
}

// ---- The menu model ----------------------------------------------------------------------

struct MenuTest : ::testing::Test {
    // The temporary home must outlive both write and build, which meet only through the file in
    // it.
    testsupport::TempHome home;
    // {title, group, sub menu, shortcut}, numbered from 1.
    void write(const std::vector<std::vector<QString>>& rows)
    {
        platform::IniFile f(commandFile());
        int k = 1;
        for (const auto& r : rows) {
            const QString n = QString::number(k++);
            f.writeString("_Commands_", "t" + n, r[0]);
            f.writeString("_Commands_", "c" + n, "PWD");
            if (!r[1].isEmpty())
                f.writeString("_Commands_", "x" + n, r[1]);
            if (r.size() > 2 && !r[2].isEmpty())
                f.writeString("_Commands_", "y" + n, r[2]);
            if (r.size() > 3 && !r[3].isEmpty())
                f.writeString("_Commands_", "s" + n, r[3]);
        }
        // Needed before build, which opens the file anew and would not see values that are still
        // in memory.
        f.save();
    }
    // The top level as text: commands by title, groups as "title{children}", breaks as "|".
    static QString shape(const std::vector<CommandMenuEntry>& entries)
    {
        // Calls itself for a group's children, so a sub menu inside a group appears as braces
        // within braces.
        QStringList out;
        for (const CommandMenuEntry& e : entries) {
            if (e.kind == CommandMenuEntry::Kind::ColumnBreak)
                out << "|";
            else if (e.kind == CommandMenuEntry::Kind::Command)
                out << e.caption;
            else
                out << e.caption + "{" + shape(e.children) + "}";
        }
        return out.join(' ');
    }
    // The first number is the highest command index that may be read, the second how many
    // top-level entries fill a column.
    QString build(int count, int itemCount)
    {
        return shape(buildCommandMenuModel(platform::IniFile(commandFile()), count, itemCount));
    }
};

TEST_F(MenuTest, ColumnBreaksComeAtMultiplesOfTheItemCount)
{
    const QString n = "<none>";
    write({{"a", n}, {"b", n}, {"c", n}, {"d", n}, {"e", n}});
    // Breaks follow the second and fourth entries, and none follows the last.
    EXPECT_EQ(build(5, 2), "a b | c d | e");
}

TEST_F(MenuTest, GroupedCommandsDoNotAdvanceTheColumn)
{
    const QString n = "<none>";
    write({{"a", n}, {"b", n}, {"c", "G"}, {"d", "G"}, {"e", "G"}});
    // The first two entries fill a column, so the group starts the next one. Its three commands do
    // not count, or a further break would follow.
    EXPECT_EQ(build(5, 2), "a b | G{c d e}");
}

TEST_F(MenuTest, AtMostFiveColumns)
{
    std::vector<std::vector<QString>> rows;
    for (int i = 0; i < 8; ++i)
        rows.push_back({QString(QChar('a' + i)), "<none>"});
    write(rows);
    // With one entry per column four breaks make five columns, and the fifth takes everything that
    // is left, from e to h.
    EXPECT_EQ(build(8, 1), "a | b | c | d | e f g h");
}

TEST_F(MenuTest, GroupsAndSubMenusByCaptionIgnoringCase)
{
    write({{"a", "Site"}, {"b", "SITE", "Info"}, {"c", "site", "info"}, {"d", "<none>", "Ignored"}, {"e", ""}});
    EXPECT_EQ(build(5, 17), "Site{a Info{b c}} d e");
}

TEST_F(MenuTest, MissingCommandsAndTheArrayLengthBoundTheMenu)
{
    write({{"a", "<none>"}, {"b", "<none>"}, {"c", "<none>"}});
    EXPECT_EQ(build(2, 17), "a b");  // the array holds two commands: index 3 is not read
}

TEST_F(MenuTest, ShortcutIsTheUpperCaseFirstLetter)
{
    write({{"a", "<none>", "", "wx"}});
    const auto model = buildCommandMenuModel(platform::IniFile(commandFile()), 1, 17);
    ASSERT_EQ(model.size(), 1u);
    EXPECT_EQ(model[0].shortcut, QChar('W'));
}

// ---- Through the main window -------------------------------------------------------------

struct CommandsInWindow : FormFixture {
    testsupport::FakeUi ui;

    // Keeps the event loop running while it waits, which the connection and the lists need in
    // order to progress. It gives up after ms milliseconds and returns false.
    static bool waitUntil(const std::function<bool()>& done, int ms = 10000)
    {
        return testsupport::pumpUntil(done, ms);
    }
    QMenu* commandsMenu() { return form->menus().menu("Commands1"); }
    // Skips the menu's four fixed entries and anything hidden, leaving what came from the file. A
    // group counts as one caption; its contents are not listed.
    QStringList captions(QMenu* menu)
    {
        QStringList out;
        const QList<QAction*> actions = menu->actions();
        for (qsizetype i = 4; i < actions.size(); ++i)
            if (actions[i]->isVisible())
                out << (actions[i]->isSeparator() ? "|" : actions[i]->text());
        return out;
    }
    // Looks at the direct entries of one menu. For a command inside a group, find the group first
    // and then search its menu, as the tests below do. The result is null if no caption matches.
    QAction* find(QMenu* menu, const QString& caption)
    {
        for (QAction* a : menu->actions())
            if (a->text() == caption)
                return a;
        return nullptr;
    }
    QStringList console()
    {
        QStringList lines;
        for (int i = 0; i < form->wcStatus()->LineCount(); ++i)
            lines << form->wcStatus()->GetLine(i);
        return lines;
    }
    void connectLeft(const testsupport::PyftpdlibServer& server)
    {
        ConnectRequest r;
        r.siteName = "L";
        r.host = server.host();
        r.port = QString::number(server.port());
        r.user = server.user();
        r.password = server.password();
        r.options = "21";
        form->SetActiveSide(Side::Left);
        form->ConnectSite(Side::Left, r);
        // Logged in is not enough: the side must also have finished its work, or a command sent
        // next would find it busy.
        ASSERT_TRUE(waitUntil([&] { return form->side(Side::Left).LoggedIn && !form->side(Side::Left).SideBusy; }));
        // Waits for the remote listing to arrive, so that tests can select rows. The server's
        // folder therefore needs something in it before connecting.
        ASSERT_TRUE(waitUntil([&] { return form->pane(Side::Left).list->rows()->count() > 1; }));
    }
};

TEST_F(CommandsInWindow, MenuShowsTheCommandsOfTheFileAndIsRebuilt)
{
    writeRaw("[_Commands_]\r\nt1=One\r\nc1=PWD\r\nx1=<none>\r\nt2=Two\r\nc2=SYST\r\nx2=G\r\ny2=S\r\ns2=k\r\n"
             "t4=Four\r\nx4=<none>\r\n");
    createShown();
    // The menu may be filled some time after the form is shown, so the test waits for it. Two
    // entries are expected, because "Two" sits inside the group G.
    ASSERT_TRUE(waitUntil([&] { return captions(commandsMenu()).size() == 2; }, 3000));
    EXPECT_EQ(captions(commandsMenu()), QStringList({"One", "G"}));
    // The blank element 0, "One" and "Two". t3 is missing, so "Four" is never read.
    EXPECT_EQ(CustomCommands().size(), 3u);
    QAction* group = find(commandsMenu(), "G");
    ASSERT_TRUE(group && group->menu());
    QAction* sub = find(group->menu(), "S");
    ASSERT_TRUE(sub && sub->menu());
    QAction* two = find(sub->menu(), "Two");
    ASSERT_TRUE(two);
    // The file holds just the letter k; the modifiers are added when the menu is built.
    EXPECT_EQ(two->shortcut(), QKeySequence("Ctrl+Shift+K"));

    // Rebuilding replaces the items; it never adds them twice.
    form->BuildCommandMenu();
    // Runs events that are still queued, so that a late change to the menu would show in the next
    // check.
    QCoreApplication::processEvents();
    EXPECT_EQ(captions(commandsMenu()), QStringList({"One", "G"}));

    // Not connected: everything from "&Raw Command" on is disabled, "&Define" is not.
    form->Commands1Click();
    const QList<QAction*> actions = commandsMenu()->actions();
    EXPECT_TRUE(actions[0]->isEnabled());
    for (qsizetype i = 2; i < actions.size(); ++i)
        EXPECT_FALSE(actions[i]->isEnabled()) << i;
    // Ctrl+R and a command's shortcut skip the menu's opening: they do nothing either.
    form->RawCommand1Click();
    form->CmdClick(find(commandsMenu(), "One"));
    // Raw Command would have opened an input box had it gone ahead, so an empty list shows that it
    // stopped before asking.
    EXPECT_TRUE(ui.inputs.isEmpty());
}

TEST_F(CommandsInWindow, CommandSequenceAndRawCommandReachTheServer)
{
    testsupport::PyftpdlibServer server;
    ASSERT_TRUE(server.start()) << server.errorString().toStdString();
    // The files are made before the client connects, so they are part of the first listing.
    QFile(server.root() + "/a.txt").open(QIODevice::WriteOnly);
    QFile(server.root() + "/b.txt").open(QIODevice::WriteOnly);
    writeRaw("[_Commands_]\r\nt1=Make\r\nc1=MKD %d[Folder name];CWD %1;PWD\r\nx1=<none>\r\n"
             "t2=Stamp\r\nc2=SITE CHMOD %d[Mode] %f\r\nx2=Site\r\n"
             "t3=Bad\r\nc3=PWD;DELE %f\r\nx3=<none>\r\n");
    createShown();
    connectLeft(server);

    // A grouped command runs for every selected row, in list order.
    RemoteListView* list = form->pane(Side::Left).list;
    for (const char* name : {"a.txt", "b.txt"}) {
        const int at = list->rows()->findCaption(name);
        ASSERT_GE(at, 0) << name;
        // Select adds to the selection without clearing it, so both rows are selected after the
        // loop.
        list->selectionModel()->select(list->rows()->index(at, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QAction* site = find(commandsMenu(), "Site");
    ASSERT_TRUE(site && site->menu());
    // The answer has to be queued before the click, because the command asks its question during
    // the call.
    ui.answerInput(QStringLiteral("600"));
    form->CmdClick(find(site->menu(), "Stamp"));
    EXPECT_EQ(ui.inputs.last().prompt, "Mode");
    // Mode 600 takes read access from group and others. Finding both files changed shows that one
    // line was sent for each selected row.
    for (const char* name : {"/a.txt", "/b.txt"})
        EXPECT_EQ(QFile(server.root() + name).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions())
            << name;

    // Stands for opening the menu, which refreshes the enabled state now that the side is
    // connected.
    form->Commands1Click();
    EXPECT_TRUE(find(commandsMenu(), "Make")->isEnabled());
    ui.answerInput(QStringLiteral("made"));
    form->CmdClick(find(commandsMenu(), "Make"));
    // One question for Stamp and one for Make: Stamp asked for the mode once although it ran for
    // two rows.
    ASSERT_EQ(ui.inputs.size(), 2);
    EXPECT_EQ(ui.inputs[1].title, "Command");
    EXPECT_EQ(ui.inputs[1].prompt, "Folder name");
    // The answer "made" names the new folder and is used again by %1, so the connection is now
    // inside it.
    EXPECT_TRUE(QDir(server.root() + "/made").exists());
    EXPECT_EQ(form->FtpClient(Side::Left).ReplyNumber, 257);  // the PWD after the CWD
    EXPECT_TRUE(form->FtpClient(Side::Left).LastReply.contains("/made"));
    EXPECT_FALSE(form->side(Side::Left).SideBusy);

    // Raw command: sent as typed, no token expanded.
    ui.answerInput(QStringLiteral("MKD %d"));
    form->RawCommand1Click();
    EXPECT_EQ(ui.inputs.last().title, "Send Raw");
    EXPECT_EQ(ui.inputs.last().prompt, "Raw Command");
    // The folder appears under /made because the CWD of the earlier command still holds for this
    // connection.
    EXPECT_TRUE(QDir(server.root() + "/made/%d").exists());

    // A cancelled prompt sends nothing.
    const int made = ui.inputs.size();
    // No answer is queued this time, which the fake input box treats as a cancel.
    form->CmdClick(find(commandsMenu(), "Make"));
    EXPECT_EQ(ui.inputs.size(), made + 1);
    EXPECT_EQ(form->FtpClient(Side::Left).ReplyNumber, 257);  // still the raw MKD's reply
}

TEST_F(CommandsInWindow, LineWithALineBreakIsRefusedBeforeAnythingIsSent)
{
    testsupport::PyftpdlibServer server;
    ASSERT_TRUE(server.start()) << server.errorString().toStdString();
    QFile(server.root() + "/a.txt").open(QIODevice::WriteOnly);
    writeRaw("[_Commands_]\r\nt1=Del\r\nc1=MKD first;DELE %f\r\nx1=<none>\r\n");
    createShown();
    connectLeft(server);
    // A row whose name a server sent with a line break in it.
    ListingItem evil;
    evil.name = "x";
    // Used for %f in place of the shown name. If sent as it is, the line break would end the DELE
    // line and the server would take the rest as a second command.
    evil.rawName = "x\r\nRMD keep";
    std::vector<ListingItem> rows{evil};
    RemoteListView* list = form->pane(Side::Left).list;
    list->rows()->appendRows(std::move(rows));
    // The row was added at the end of the list, so its index is the count less one.
    const int at = list->rows()->count() - 1;
    list->selectionModel()->select(list->rows()->index(at, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);

    form->CmdClick(find(commandsMenu(), "Del"));
    // MKD comes first and is harmless by itself. That its folder is missing shows that every part
    // is checked before the first one is sent.
    EXPECT_FALSE(QDir(server.root() + "/first").exists());  // not half run
    EXPECT_TRUE(console().last().startsWith("Custom command not sent")) << console().join('\n').toStdString();
    // A refused command must not leave the side busy, or it could take no further commands.
    EXPECT_FALSE(form->side(Side::Left).SideBusy);
}

}

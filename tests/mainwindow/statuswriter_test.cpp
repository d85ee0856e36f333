/*
 * Drives a StatusWriter against a real console widget and a real QPlainTextEdit, while its view of
 * the rest of the program is replaced by hooks that read and write plain fixture fields. A test
 * sets a field such as options or active, sends text through AddStatus, AppException or the update
 * check calls, and then looks at the console, the error window, the files in a temporary folder or
 * the recorded fields. Two tables, one for status lines and one for version replies, run the same
 * check over many inputs. The hooks are asked while a line is handled, so a field changed between
 * two calls takes effect on the next one.
 */
#include "mainwindow/StatusWriter.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

#include "components/WinConsole.h"

namespace {

// Opened without text mode, so CR LF comes back as written and the tests can compare line ends. A
// file that cannot be opened reads as empty, the same as an empty file; tests that care about
// absence ask QFile::exists instead.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The order of the fields matters. Members are built in declaration order, so console, errors and
// the fields behind the hooks exist before writer receives pointers to them, and writer, being
// last, is destroyed first.
class StatusWriterTest : public ::testing::Test {
protected:
    // The hooks are built by a lambda called on the spot inside the initializer list. They capture
    // only this, so they see the current value of a field at each call and not the value it had at
    // construction.
    StatusWriterTest()
        : writer(&console, &errors, [this] {
              StatusWriter::Hooks h;
              h.options = [this] { return options; };
              h.programFolder = [this] { return dir.path(); };
              h.applicationActive = [this] { return active; };
              h.setApplicationTitle = [this](const QString& t) { title = t; };
              h.playErrorSound = [this] { ++sounds; };
              h.resetListCursors = [this] { ++cursorResets; };
              h.transferTimerEnabled = [this] { return timerEnabled; };
              // Clears the same flag that transferTimerEnabled reports, so a later line in the
              // same test finds the timer already stopped.
              h.stopTransferTimer = [this] { timerEnabled = false; };
              h.setTransferPanels = [this](const QString& t) { panels = t; };
              // Keeps each call in order, including calls without a side, which are stored as an
              // empty optional.
              h.transferAbortedOn = [this](std::optional<Side> s) { abortedOn.push_back(s); };
              h.viewerOpen = [this] { return viewerIsOpen; };
              h.openViewer = [this](const QString& caption, const QString& text) {
                  viewers.push_back({caption, text});
              };
              return h;
          }())
    {
        // Exception records go into the temporary folder too, so they vanish with the fixture and
        // no test sees those of another.
        writer.setErrorLogPath(dir.path() + "/errorlog.txt");
    }

    QString lastLine() const { return console.LineCount() ? console.GetLine(console.LineCount() - 1) : QString(); }
    // Reads the colour of the first attribute run of the newest line. The console must hold at
    // least one line, since an empty one would give index -1.
    TColor lastColor() const
    {
        const ConsoleModel& m = console.model();
        return m.line(m.LineCount() - 1).Attributes.front().second.fore;
    }
    // Splitting an empty text yields a list with one empty string, not an empty list. The check on
    // the document makes a window without lines count as zero.
    QStringList errorLines() const
    {
        return errors.document()->isEmpty() ? QStringList() : errors.toPlainText().split(u'\n');
    }

    QTemporaryDir dir;
    TWinConsole console;
    QPlainTextEdit errors;
    StatusOptions options;
    bool active = true;
    QString title = QStringLiteral("Tarnwick");
    int sounds = 0;
    int cursorResets = 0;
    bool timerEnabled = false;
    QString panels = QStringLiteral("unchanged");
    std::vector<std::optional<Side>> abortedOn;
    bool viewerIsOpen = false;
    std::vector<std::pair<QString, QString>> viewers;
    StatusWriter writer;
};

// One row of the table: text and asked go in, the other fields are what must come out. When shown
// is false, shownText and shownColor are not looked at, and the rows fill them with an empty text
// and 0.
struct LineCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters
    // and digits or underscores, as gtest demands.
    const char* name;
    QString text;
    TColor asked;
    bool shown;
    QString shownText;
    TColor shownColor;
    bool toErrorWindow;
};

// Found by gtest through argument-dependent lookup. Without it a failing row would be printed as
// raw bytes instead of its name.
void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

// Adds the row to the ordinary fixture. Each row gets a new fixture, so the counts of lines and
// sounds start at zero and the log file does not exist yet.
class StatusLineTest : public StatusWriterTest, public ::testing::WithParamInterface<LineCase> {};

// A row passes only if console, colour, error window, log and sound agree. The log is compared
// just for shown lines, because a hidden line may still be logged: "Disconnected" is, as a later
// test checks.
TEST_P(StatusLineTest, ColourAndDestination)
{
    const LineCase& c = GetParam();
    options.logging = true;
    writer.AddStatus(c.text, c.asked);
    EXPECT_EQ(console.LineCount(), c.shown ? 1 : 0);
    if (c.shown) {
        EXPECT_EQ(lastLine(), c.shownText);
        EXPECT_EQ(lastColor(), c.shownColor);
    }
    EXPECT_EQ(!errorLines().isEmpty(), c.toErrorWindow);
    // What is shown is what is logged, a masked password included.
    if (c.shown) {
        EXPECT_EQ(readFile(dir.path() + "/tarnwick.log"), (c.shownText + "\r\n").toUtf8());
    }
    // The sound follows the final colour and not the error window. The purple notice is written to
    // that window and must stay silent, while a green 550 that turns red must sound once.
    bool error = c.shown && c.shownColor == StatusColor::Error;
    EXPECT_EQ(sounds, error ? 1 : 0);
}

// The rows fix the borders of each rule. One trailing CR LF is removed, but in LF CR only the CR
// goes, so "x\n\r" becomes "x\n". A leading 4 or 5 turns a line red whatever colour was asked for,
// while 230 keeps its blue. The password mask ignores case and accepts a tab, vertical tab or
// no-break space after the command word, yet leaves "PASSWORD secret" alone. Inside a quoted
// command it ends before the closing quote. A text of one character is dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, StatusLineTest,
    ::testing::Values(
        LineCase{"replyWithCrLf", "230 Logged in\r\n", clBlue, true, "230 Logged in", clBlue, false},
        LineCase{"lfCrKeepsTheLf", "x\n\r", clBlue, true, "x\n", clBlue, false},
        LineCase{"oneCharacter", "x", clBlue, false, "", 0, false}, LineCase{"empty", "", clBlue, false, "", 0, false},
        LineCase{"engineWrite", "Write", clBlue, false, "", 0, false},
        LineCase{"engineZeroBytes", "Received 0 Bytes", clBlue, false, "", 0, false},
        LineCase{"engineReadZero", "Read( 0 )", clGreen, false, "", 0, false},
        LineCase{"filterIsCaseSensitive", "write", clBlue, true, "write", clBlue, false},
        LineCase{"otherByteCount", "Received 5 Bytes", clBlue, true, "Received 5 Bytes", clBlue, false},
        LineCase{"disconnected", "Disconnected", clBlue, false, "", 0, false},
        LineCase{"replyInGreenIsRed", "550 No such file", clGreen, true, "550 No such file", clRed, true},
        LineCase{"anyFourIsAnError", "4 from anywhere", clBlack, true, "4 from anywhere", clRed, true},
        LineCase{"purpleNotice", "File Skipped: a.txt", clPurple, true, "File Skipped: a.txt", clPurple, true},
        LineCase{"result", "Transfer complete", clMaroon, true, "Transfer complete", clMaroon, false},
        LineCase{"ident", "Ident Request: 1.2.3.4", clFuchsia, true, "Ident Request: 1.2.3.4", clFuchsia, false},
        LineCase{"typedPassword", "PASS secret", clBlue, true, "PASS ****", clBlue, false},
        LineCase{"typedPasswordAfterBlanks", "  pass secret", clBlue, true, "  pass ****", clBlue, false},
        LineCase{"typedPasswordAfterTab", "PASS\tsecret", clBlue, true, "PASS\t****", clBlue, false},
        LineCase{"typedPasswordAfterOtherBlank", QString::fromUtf8("PASS\u00a0secret"), clBlue, true,
                 QString::fromUtf8("PASS\u00a0****"), clBlue, false},
        LineCase{"typedPasswordAfterVerticalTab", "Pass\vsecret", clBlue, true, "Pass\v****", clBlue, false},
        LineCase{"typedAccount", "ACCT secret", clBlue, true, "ACCT ****", clBlue, false},
        LineCase{"typedAccountAfterTab", " acct\tsecret", clBlue, true, " acct\t****", clBlue, false},
        LineCase{"replyQuotingTheCommand", QString::fromUtf8("500 Command \"PASS\u00a0SECRET\" not understood."),
                 clBlue, true, QString::fromUtf8("500 Command \"PASS\u00a0****\" not understood."), clRed, true},
        LineCase{"wordStartingWithPassIsNoCommand", "PASSWORD secret", clBlue, true, "PASSWORD secret", clBlue, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Both errors reset the list cursors, but only the second, sent with the program inactive, touches
// the title.
TEST_F(StatusWriterTest, ErrorTitleOnlyWhileInTheBackground)
{
    writer.AddStatus(QStringLiteral("550 No such file"), clGreen);
    EXPECT_EQ(title, QStringLiteral("Tarnwick"));
    active = false;
    writer.AddStatus(QStringLiteral("550 No such file"), clGreen);
    EXPECT_EQ(title, QStringLiteral("ERROR: 550 No such file"));
    EXPECT_EQ(cursorResets, 2);
}

// The line is asked for in blue, so it is the reply code that makes it an error and ends the
// transfer display.
TEST_F(StatusWriterTest, ErrorDuringATransferStopsTheTimer)
{
    timerEnabled = true;
    writer.AddStatus(QStringLiteral("451 Local error"), clBlue);
    EXPECT_FALSE(timerEnabled);
    EXPECT_EQ(panels, QStringLiteral("Transfer Aborted."));
}

// The error window must show the context, three blanks and the reply in one line. The first error
// uses the context up, so the second stands alone and transferContext is empty at the end.
TEST_F(StatusWriterTest, TransferContextPrefixesTheNextErrorOnce)
{
    writer.setTransferContext(QStringLiteral("->  file.bin"));
    writer.AddStatus(QStringLiteral("File Skipped: x"), clPurple);  // not an error: keeps the context
    writer.AddStatus(QStringLiteral("550 Denied"), clGreen);
    writer.AddStatus(QStringLiteral("550 Again"), clGreen);
    EXPECT_EQ(errorLines(), (QStringList{"File Skipped: x", "->  file.bin   550 Denied", "550 Again"}));
    EXPECT_EQ(lastLine(), QStringLiteral("550 Again"));
    EXPECT_TRUE(writer.transferContext().isEmpty());
}

// The errors are numbered 0 to 149. With 101 kept, the oldest left is 150 - 101 = 49.
TEST_F(StatusWriterTest, ErrorWindowKeeps101ErrorLinesNewestLast)
{
    for (int i = 0; i < 150; ++i)
        writer.AddStatus(QStringLiteral("500 error %1").arg(i), clBlue);
    QStringList lines = errorLines();
    ASSERT_EQ(lines.size(), 101);
    EXPECT_EQ(lines.first(), QStringLiteral("500 error 49"));
    EXPECT_EQ(lines.last(), QStringLiteral("500 error 149"));
}

// Notices reach the error window without being errors, so the limit has to hold for them as well.
// The loop overshoots it by 50 lines to force trimming; the window settles at one line more than
// the constant.
TEST_F(StatusWriterTest, NoticesCannotGrowTheErrorWindowWithoutEnd)
{
    for (int i = 0; i < StatusWriter::ErrorWindowMaxLines + 50; ++i)
        writer.AddStatus(QStringLiteral("File Skipped: %1").arg(i), clPurple);
    EXPECT_EQ(errorLines().size(), StatusWriter::ErrorWindowMaxLines + 1);
}

// When the caller names no side, the asked colour decides: green gives the right side, maroon
// gives none. A side passed in wins, as black with Side::Left shows.
TEST_F(StatusWriterTest, Aborted426ClearsOnlyTheReceivingSide)
{
    timerEnabled = true;
    panels = QStringLiteral("50%");
    writer.AddStatus(QStringLiteral("426 Transfer aborted"), clGreen);
    EXPECT_FALSE(timerEnabled);
    ASSERT_EQ(abortedOn.size(), 1u);
    EXPECT_EQ(abortedOn[0], Side::Right);
    // The first 426 has already stopped the timer, and the abort is still reported. The hook
    // therefore does not depend on a running transfer.
    writer.AddStatus(QStringLiteral("426 Data connection closed"), clBlack, Side::Left);
    EXPECT_EQ(abortedOn.back(), Side::Left);
    writer.AddStatus(QStringLiteral("426 from somewhere"), clMaroon);
    EXPECT_EQ(abortedOn.back(), std::nullopt);
    // The code must be followed by a blank. "4260" merely starts with the same digits, so the
    // count stays at three.
    writer.AddStatus(QStringLiteral("4260 no blank"), clBlue);
    EXPECT_EQ(abortedOn.size(), 3u);
}

// Collecting starts at "214-" and ends at "214 ", and the lines between need no code of their own.
// The caption is the first line with its tab turned into a blank. The text keeps the tab and the
// angle brackets untouched and joins the lines with CR LF, with none after the last.
TEST_F(StatusWriterTest, HelpReplyOpensOneViewerWithAllLines)
{
    options.show214 = true;
    writer.AddStatus(QStringLiteral("214-The following commands\tare recognized."), clBlue);
    writer.AddStatus(QStringLiteral(" USER PASS"), clBlue);
    writer.AddStatus(QStringLiteral(" <b>LIST</b>"), clBlue);
    EXPECT_TRUE(viewers.empty());
    writer.AddStatus(QStringLiteral("214 Help OK."), clBlue);
    ASSERT_EQ(viewers.size(), 1u);
    EXPECT_EQ(viewers[0].first, QStringLiteral("214-The following commands are recognized."));
    EXPECT_EQ(viewers[0].second, QStringLiteral("214-The following commands\tare recognized.\r\n"
                                                " USER PASS\r\n <b>LIST</b>\r\n214 Help OK."));
    EXPECT_FALSE(writer.collectingHelp());
    EXPECT_EQ(console.LineCount(), 4);  // the console shows them all the same
}

// A reply that ends while a viewer is open is held, not lost, and later lines keep joining it. The
// first closing line after the viewer is gone delivers the collection.
TEST_F(StatusWriterTest, HelpWaitsWhileTheViewerIsOpenAndIsBounded)
{
    options.show214 = true;
    viewerIsOpen = true;
    writer.AddStatus(QStringLiteral("214-Help"), clBlue);
    writer.AddStatus(QStringLiteral("214 End"), clBlue);
    EXPECT_TRUE(viewers.empty());
    EXPECT_TRUE(writer.collectingHelp());
    for (int i = 0; i < StatusWriter::HelpLinesMax + 100; ++i)
        writer.AddStatus(QStringLiteral(" line %1").arg(i), clBlue);
    viewerIsOpen = false;
    writer.AddStatus(QStringLiteral("214 End again"), clBlue);
    ASSERT_EQ(viewers.size(), 1u);
    // Separators stand only between lines, so their count plus one is the number of lines. Far
    // more than HelpLinesMax were sent, and exactly that many arrive.
    EXPECT_EQ(viewers[0].second.count(QStringLiteral("\r\n")) + 1, StatusWriter::HelpLinesMax);
}

// Leaves options at its defaults, so it also relies on show214 being off by default.
TEST_F(StatusWriterTest, HelpIsNotCollectedWhenSwitchedOff)
{
    writer.AddStatus(QStringLiteral("214-Help"), clBlue);
    writer.AddStatus(QStringLiteral("214 End"), clBlue);
    EXPECT_FALSE(writer.collectingHelp());
    EXPECT_TRUE(viewers.empty());
}

// Hidden lines differ here: "Disconnected" is missing from the console but belongs in the log,
// whereas "Write" is kept out of both. The incoming CR LF must not be doubled by the one the log
// adds.
TEST_F(StatusWriterTest, LogFileIsWrittenAndAppendedWithCrLf)
{
    options.logging = true;
    writer.AddStatus(QStringLiteral("230 ok\r\n"), clBlue);
    writer.AddStatus(QStringLiteral("Disconnected"), clBlue);
    writer.AddStatus(QStringLiteral("Write"), clBlue);
    EXPECT_EQ(readFile(dir.path() + "/tarnwick.log"), QByteArray("230 ok\r\nDisconnected\r\n"));
    // Only the owner may read and write the log. Qt reports the rights of the file's owner and of
    // the current user separately, and here they are the same person, so both pairs of flags are
    // expected.
    EXPECT_EQ(QFile::permissions(dir.path() + "/tarnwick.log"),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    writer.AddStatus(QStringLiteral("550 gone"), clBlue);
    EXPECT_EQ(readFile(dir.path() + "/tarnwick.log"), QByteArray("230 ok\r\nDisconnected\r\n550 gone\r\n"));

    options.logName = dir.path() + "/sub.log";  // a path is used as it stands
    // Two characters are enough to be logged, while the table drops a text of one.
    writer.AddStatus(QStringLiteral("ab"), clBlue);
    EXPECT_EQ(readFile(dir.path() + "/sub.log"), QByteArray("ab\r\n"));
}

// The folder of the log does not exist, so opening it fails. That must neither throw nor cost the
// console its line.
TEST_F(StatusWriterTest, UnwritableLogStillShowsTheLine)
{
    options.logging = true;
    options.logName = dir.path() + "/missing-folder/x.log";
    writer.AddStatus(QStringLiteral("still shown"), clBlue);
    EXPECT_EQ(lastLine(), QStringLiteral("still shown"));
    options.logging = false;
    options.logName = QStringLiteral("off.log");
    writer.AddStatus(QStringLiteral("not logged"), clBlue);
    EXPECT_FALSE(QFile::exists(dir.path() + "/off.log"));
}

// A relative name is placed in the given folder and an absolute one is left as it is.
TEST_F(StatusWriterTest, LogPathRules)
{
    EXPECT_EQ(StatusWriter::logPath("a.log", "/data"), QStringLiteral("/data/a.log"));
    EXPECT_EQ(StatusWriter::logPath("/var/log/a.log", "/data"), QStringLiteral("/var/log/a.log"));
    EXPECT_EQ(StatusWriter::logPath("", "/data"), QStringLiteral("/data/tarnwick.log"));
}

// Two messages are ignored by their full text, the other two because a module name occurs
// somewhere inside them. Ignored means no console line and no record on disk either.
TEST_F(StatusWriterTest, ExceptionHandlerIgnoreList)
{
    for (const char* message :
         {"Not Connected", "Host Lookup Failed", "Access violation in SHELL32.DLL", "fault at NtDll.dll+0x12"}) {
        writer.AppException(&console, QString::fromLatin1(message));
        EXPECT_EQ(console.LineCount(), 0) << message;
    }
    EXPECT_FALSE(QFile::exists(writer.errorLogPath()));
    writer.AppException(&console, QStringLiteral("not connected"));  // only the exact text is ignored
    EXPECT_EQ(console.LineCount(), 1);
}

TEST_F(StatusWriterTest, ExceptionRecordFormat)
{
    QTimer sender;
    writer.AppException(&sender, QStringLiteral("Unable to write to /x/y.log"));
    writer.AppException(nullptr, QStringLiteral("second"));
    // Two records of four lines contain eight line feeds, and splitting there gives nine parts,
    // the last one empty. The second record thus starts at index 4 and its object name is at index
    // 5. The first line of a record is only checked for not being blank.
    QList<QByteArray> lines = readFile(writer.errorLogPath()).split('\n');
    ASSERT_EQ(lines.size(), 9);  // two records of four lines, each ending CR LF
    EXPECT_TRUE(lines[0].endsWith('\r'));
    EXPECT_FALSE(lines[0].trimmed().isEmpty());
    EXPECT_EQ(lines[1], QByteArray("Object Name: QTimer\r"));
    EXPECT_EQ(lines[2], QByteArray("Unable to write to /x/y.log\r"));
    EXPECT_EQ(lines[3], QByteArray("\r"));
    EXPECT_EQ(lines[5], QByteArray("Object Name: nil\r"));
    EXPECT_EQ(QFile::permissions(writer.errorLogPath()),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_EQ(lastLine(), QStringLiteral("second"));
    // The message has no leading digit, so the red does not come from a reply code but from
    // AppException itself.
    EXPECT_EQ(lastColor(), clRed);
}

// Failing to record an exception must not raise another one, and the message still has to reach
// the console and the error window.
TEST_F(StatusWriterTest, ExceptionWithUnwritableErrorLogDoesNotThrow)
{
    writer.setErrorLogPath(dir.path() + "/no/such/folder/errorlog.txt");
    EXPECT_NO_THROW(writer.AppException(&console, QStringLiteral("550 boom")));
    EXPECT_EQ(lastLine(), QStringLiteral("550 boom"));
    EXPECT_EQ(errorLines(), QStringList{"550 boom"});
}

// The old file has 45 bytes and the new text 19, so a save that did not truncate would leave a
// tail of old text behind.
TEST_F(StatusWriterTest, SaveConsoleReplacesTheFile)
{
    writer.AddStatus(QStringLiteral("first"), clBlue);
    writer.AddStatus(QStringLiteral("550 second"), clBlue);
    const QString path = dir.path() + "/console.log";
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("a much longer old content that must go away\r\n");
    old.close();
    writer.saveConsoleTo(path);
    EXPECT_EQ(readFile(path), QByteArray("first\r\n550 second\r\n"));
    // Unlike the running log, which fails quietly, a requested save reports its failure to the
    // caller.
    EXPECT_THROW(writer.saveConsoleTo(dir.path() + "/no/such/x.log"), std::runtime_error);
    // consoleText puts a bare LF between lines and nothing at the end, whereas the file ends each
    // line with CR LF.
    EXPECT_EQ(writer.consoleText(), QStringLiteral("first\n550 second"));
}

// The console copy ends each line with CR LF; the copy of the error window is its plain text
// without a final line end. Both use the one clipboard, so each result is read before the next
// copy replaces it.
TEST_F(StatusWriterTest, ConsoleAndErrorWindowCommands)
{
    writer.AddStatus(QStringLiteral("line one"), clBlue);
    writer.AddStatus(QStringLiteral("500 bad"), clBlue);
    writer.copyConsole();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("line one\r\n500 bad\r\n"));
    writer.copyErrorWindow();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("500 bad"));
    writer.clearConsole();
    writer.clearErrorWindow();
    EXPECT_EQ(console.LineCount(), 0);
    EXPECT_TRUE(errorLines().isEmpty());
}

// Without a console the line stops at once: even an error goes neither to the error window nor to
// the log.
TEST_F(StatusWriterTest, NoConsoleWritesNothing)
{
    writer.setConsole(nullptr);
    options.logging = true;
    writer.AddStatus(QStringLiteral("550 nobody sees this"), clBlue);
    EXPECT_TRUE(errorLines().isEmpty());
    EXPECT_FALSE(QFile::exists(dir.path() + "/tarnwick.log"));
}

struct UpdateCase {
    const char* name;
    QString reply;
    QStringList lines;  // after the reply, before the spacer
};

void PrintTo(const UpdateCase& c, std::ostream* os)
{
    *os << c.name;
}

class UpdateReplyTest : public StatusWriterTest, public ::testing::WithParamInterface<UpdateCase> {};

// Compares the whole console, so a surplus line fails as well. The spacer and the closing line are
// added here because they follow each kind of reply, the unrecognized one included.
TEST_P(UpdateReplyTest, Lines)
{
    writer.updateCheckReply(GetParam().reply, QStringLiteral("1.0.57 SR1"));
    QStringList expected = GetParam().lines;
    expected << ".."
             << "Version Check Complete.";
    QStringList got;
    for (int i = 0; i < console.LineCount(); ++i)
        got << console.GetLine(i);
    EXPECT_EQ(got, expected);
}

// A line end after the version must not make it look different from the current one. A reply that
// is no version is called an error and then repeated, so the user sees what the server sent.
INSTANTIATE_TEST_SUITE_P(
    Table, UpdateReplyTest,
    ::testing::Values(
        UpdateCase{"latest", "1.0.57 SR1", {"You are using the latest version."}},
        UpdateCase{"latestWithLineEnd", "1.0.57 SR1\r\n", {"You are using the latest version."}},
        UpdateCase{"newer", "1.0.58", {"Version 1.0.58 is now available for download."}},
        UpdateCase{"htmlPage", "<HTML>Not found</HTML>", {"Error: unrecognized response.", "<HTML>Not found</HTML>"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Four lines appear before any answer, with the request text at index 2. The spacer takes the
// colour the console itself reports, so the expectation is read from the widget and not fixed
// here.
TEST_F(StatusWriterTest, UpdateCheckStartLinesAndSpacerColour)
{
    writer.updateCheckStarted();
    ASSERT_EQ(console.LineCount(), 4);
    EXPECT_EQ(console.GetLine(2), QStringLiteral("Requesting version information, Please Wait..."));
    EXPECT_EQ(console.model().line(0).Attributes.front().second.fore, console.Color());
}

}  // namespace

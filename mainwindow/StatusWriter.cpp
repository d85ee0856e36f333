#include "mainwindow/StatusWriter.h"

#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QObject>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>

#include <cstdio>
#include <stdexcept>

#include "components/CustomConsole.h"
#include "platform/DataFolder.h"

namespace {

// Status texts of the socket engine that are chatter, not news.
bool isEngineChatter(const QString& text)
{
    static const QStringList chatter = {
        QStringLiteral("Received 0 Bytes"), QStringLiteral("ReadLn"),         QStringLiteral("ReadToStream"),
        QStringLiteral("WriteFromStream"),  QStringLiteral("Sending Buffer"), QStringLiteral("Write"),
        QStringLiteral("Transaction"),      QStringLiteral("Writeln"),        QStringLiteral("Timer On"),
        QStringLiteral("Timer Off"),        QStringLiteral("Read( 0 )"),      QStringLiteral("Request Close Socket"),
    };
    return chatter.contains(text);
}

// Network text shown in a title or a line of its own: control characters become blanks.
QString blankControls(QString text)
{
    // Codes below 32, such as tab, CR and LF, are each replaced by one blank, so the length stays
    // the same.
    for (QChar& c : text)
        if (c.unicode() < 32)
            c = u' ';
    return text;
}

// Only the two connection colours identify a side. For any other colour the result is empty, and
// the abort hook is told that the side is unknown.
std::optional<Side> sideOfColor(TColor color)
{
    if (color == StatusColor::Left)
        return Side::Left;
    if (color == StatusColor::Right)
        return Side::Right;
    return std::nullopt;
}

// The log and the error log are created readable by their owner only, like every data file:
// they hold server names, paths and user names.
void appendToPrivateFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return;
    file.write(bytes);
}

void appendCrLfLine(const QString& path, const QString& text)
{
    appendToPrivateFile(path, text.toUtf8() + "\r\n");
}

}  // namespace

StatusWriter::StatusWriter(TCustomConsole* console, QPlainTextEdit* errorWindow, Hooks hooks)
    : console_(console), errorWindow_(errorWindow), hooks_(std::move(hooks))
{}

QString StatusWriter::withoutPassword(const QString& text)
{
    // The engine never shows a password, but a raw command typed by the user would. PASS and
    // ACCT carry secrets; any blank may end the command word.
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    const QStringView command = QStringView(text).mid(start);
    if (command.size() > 5 && command.at(4).isSpace()) {
        for (const QLatin1String secret : {QLatin1String("PASS"), QLatin1String("ACCT")}) {
            if (command.startsWith(secret, Qt::CaseInsensitive))
                return text.left(start + 5) + QStringLiteral("****");
        }
    }
    // Some servers quote a command they did not understand in their reply, secret and all.
    if (!text.contains(QLatin1String("\"PASS"), Qt::CaseInsensitive)
        && !text.contains(QLatin1String("\"ACCT"), Qt::CaseInsensitive))
        return text;
    static const QRegularExpression quoted(QStringLiteral("\"(PASS|ACCT)(\\s)[^\"]*"),
                                           QRegularExpression::CaseInsensitiveOption
                                               | QRegularExpression::UseUnicodePropertiesOption);
    QString masked = text;
    return masked.replace(quoted, QStringLiteral("\"\\1\\2****"));
}

bool StatusWriter::ignoredException(const QString& message)
{
    // These two messages must match exactly, whereas the library names below may stand anywhere in
    // the message and in any letter case.
    if (message == QLatin1String("Not Connected") || message == QLatin1String("Host Lookup Failed"))
        return true;
    const QString lower = message.toLower();
    return lower.contains(QLatin1String("ntdll.dll")) || lower.contains(QLatin1String("shell32.dll"));
}

QString StatusWriter::logPath(const QString& logName, const QString& programFolder)
{
    // An empty name would make the log the folder itself and lose every line.
    const QString name = logName.isEmpty() ? QStringLiteral("tarnwick.log") : logName;
    // A name with a slash is taken as a path of its own, so "logs/a.log" is not placed under the
    // program folder, while "a.log" is.
    if (name.contains(u'/'))
        return name;
    return programFolder + u'/' + name;
}

void StatusWriter::AddStatus(const QString& rawText, TColor color, std::optional<Side> side)
{
    QString text = rawText;
    if (text.endsWith(u'\n'))
        text.chop(1);
    if (text.endsWith(u'\r'))
        text.chop(1);
    if (!console_ || text.size() <= 1 || isEngineChatter(text))
        return;
    text = withoutPassword(text);

    const StatusOptions options = hooks_.options ? hooks_.options() : StatusOptions{};
    if (options.show214)
        collectHelp(text);
    if (text.startsWith(QLatin1String("426 "))) {
        if (hooks_.stopTransferTimer)
            hooks_.stopTransferTimer();
        if (hooks_.setTransferPanels)
            hooks_.setTransferPanels(QString());
        if (hooks_.transferAbortedOn)
            hooks_.transferAbortedOn(side ? side : sideOfColor(color));
    }
    if (options.logging)
        AppendLog(text);
    if (color == StatusColor::ErrorWindow)
        appendErrorLine(text, ErrorWindowMaxLines);
    if (text == QLatin1String("Disconnected"))
        return;

    const QChar first = text[0];
    if (first == u'4' || first == u'5') {
        if (hooks_.resetListCursors)
            hooks_.resetListCursors();
        appendErrorLine(transferContext_.isEmpty() ? text : transferContext_ + "   " + text, ErrorWindowTrimAt);
        transferContext_.clear();
        if (hooks_.applicationActive && !hooks_.applicationActive() && hooks_.setApplicationTitle)
            hooks_.setApplicationTitle(QStringLiteral("ERROR: ") + text);
        console_->AddText(text, StatusColor::Error, 0, console_->Color());
        if (hooks_.playErrorSound)
            hooks_.playErrorSound();
        if (hooks_.transferTimerEnabled && hooks_.transferTimerEnabled()) {
            if (hooks_.stopTransferTimer)
                hooks_.stopTransferTimer();
            if (hooks_.setTransferPanels)
                hooks_.setTransferPanels(QStringLiteral("Transfer Aborted."));
        }
    } else {
        console_->AddText(text, color, 0, console_->Color());
    }
    console_->EndLine(true);
}

// Collecting starts at the first "214-" line and ends at a line starting "214 ". Every status line
// that arrives in between is taken in too, whatever it says.
void StatusWriter::collectHelp(const QString& text)
{
    if (text.startsWith(QLatin1String("214-")) && !helpLines_)
        helpLines_.emplace();
    if (!helpLines_)
        return;
    // At the limit further lines are dropped, but collecting stays on until the closing line,
    // which may itself be left out of the text.
    if (helpLines_->size() < HelpLinesMax)
        helpLines_->append(text);
    if (!text.startsWith(QLatin1String("214 ")))
        return;
    if (hooks_.viewerOpen && hooks_.viewerOpen())
        return;  // the lines stay collected; the next closing line tries again
    // The lines are moved out and the collection is reset before the viewer opens, so a status
    // line written during that call cannot end up in the old reply. At least the opening line is
    // present, so first() is valid.
    QStringList lines = std::move(*helpLines_);
    helpLines_.reset();
    // The caption is the server's first line: no control characters in a window title.
    if (hooks_.openViewer)
        hooks_.openViewer(blankControls(lines.first()), lines.join(QStringLiteral("\r\n")));
}

void StatusWriter::appendErrorLine(const QString& text, int trimAt)
{
    if (!errorWindow_)
        return;
    QTextDocument* doc = errorWindow_->document();
    // An empty document still reports one block, hence the separate test.
    const int lines = doc->isEmpty() ? 0 : doc->blockCount();
    // One line goes for each line added: at a limit of 100, a window of 101 lines stays at 101. A
    // window that notices have filled further is not cut back to the limit.
    if (lines > trimAt) {
        QTextCursor cursor(doc);
        // Selecting up to the start of the next block takes the first line together with its line
        // break.
        cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    errorWindow_->appendPlainText(text);
}

// The logging option is tested in AddStatus, not here, so a direct call writes even when logging
// is off. The text is masked again for the sake of such calls.
void StatusWriter::AppendLog(const QString& text)
{
    const StatusOptions options = hooks_.options ? hooks_.options() : StatusOptions{};
    const QString folder = hooks_.programFolder ? hooks_.programFolder() : platform::dataFolder();
    // Errors are swallowed: the console line is still shown.
    appendCrLfLine(logPath(options.logName, folder), withoutPassword(text));
}

void StatusWriter::AppException(QObject* sender, const QString& message)
{
    // An exception raised while another is being reported goes to the terminal, which stops
    // endless recursion. It leaves the flag alone, because the outer call clears it.
    if (inException_) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return;
    }
    inException_ = true;
    try {
        if (!ignoredException(message)) {
            const QString shown = withoutPassword(message);
            // The record is written before AddStatus, so it exists even if the console is missing
            // or showing the line throws.
            writeErrorLog(sender, shown);
            AddStatus(shown, StatusColor::Error);
        }
    } catch (...) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
    // Both the normal and the caught path arrive here. A flag left set would send every later
    // exception to the terminal only.
    inException_ = false;
}

void StatusWriter::writeErrorLog(QObject* sender, const QString& message)
{
    if (errorLogPath_.isEmpty()) {
        // Before the main window named the file: the record goes to the terminal.
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    const QString stamp = QLocale().toString(now.date(), QLocale::ShortFormat) + u' '
                          + now.time().toString(QStringLiteral("HH:mm:ss"));
    const QString className = sender ? QString::fromLatin1(sender->metaObject()->className()) : QStringLiteral("nil");
    appendToPrivateFile(errorLogPath_,
                        (stamp + "\r\nObject Name: " + className + "\r\n" + message + "\r\n\r\n").toUtf8());
}

void StatusWriter::clearConsole()
{
    if (console_)
        console_->Clear();
}

void StatusWriter::copyConsole()
{
    if (console_)
        console_->CopyAllToClipboard();
}

QString StatusWriter::consoleText() const
{
    QStringList lines;
    if (console_) {
        lines.reserve(console_->LineCount());
        for (int i = 0; i < console_->LineCount(); ++i)
            lines.append(console_->GetLine(i));
    }
    // Lines are joined with LF and no final line end, unlike the saved file, where each line ends
    // in CR LF.
    return lines.join(u'\n');
}

void StatusWriter::saveConsoleTo(const QString& path) const
{
    QByteArray data;
    if (console_)
        for (int i = 0; i < console_->LineCount(); ++i)
            data += console_->GetLine(i).toUtf8() + "\r\n";
    // QSaveFile replaces the target only on commit, so a failed write leaves the earlier file as
    // it was. Without a console the result is an empty file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw std::runtime_error(("Unable to write to " + path).toStdString());
}

void StatusWriter::copyErrorWindow()
{
    if (!errorWindow_)
        return;
    // copy() works on the selection, so everything is selected first. The selection and the focus
    // stay in the window afterwards.
    errorWindow_->setFocus();
    errorWindow_->selectAll();
    errorWindow_->copy();
    errorWindow_->ensureCursorVisible();
}

void StatusWriter::clearErrorWindow()
{
    if (errorWindow_)
        errorWindow_->clear();
}

void StatusWriter::identRequest(const QString& peerAddress)
{
    AddStatus(QStringLiteral("Ident Request: ") + peerAddress, StatusColor::Notice);
}

void StatusWriter::identError(const QString& errorText)
{
    AddStatus(errorText, StatusColor::Error);
}

// The text needs two characters, because AddStatus discards anything shorter.
void StatusWriter::spacer()
{
    // ".." in the background colour: an empty-looking line that the console still keeps.
    AddStatus(QStringLiteral(".."), console_ ? console_->Color() : clWindow);
}

void StatusWriter::updateCheckStarted()
{
    spacer();
    spacer();
    AddStatus(QStringLiteral("Requesting version information, Please Wait..."), StatusColor::Left);
    spacer();
}

void StatusWriter::updateCheckReply(const QString& rawReply, const QString& currentVersion)
{
    // A reply with a line end around the version is the same version.
    const QString reply = blankControls(rawReply.trimmed());
    // The versions are compared as text, not by order: "1.2\r\n" equals "1.2" after trimming, and
    // any other reply without "html" is announced as a new version.
    if (reply == currentVersion) {
        AddStatus(QStringLiteral("You are using the latest version."), StatusColor::Plain);
    } else if (!reply.toLower().contains(QLatin1String("html"))) {
        AddStatus(QStringLiteral("Version ") + reply + QStringLiteral(" is now available for download."),
                  StatusColor::Plain);
    } else {
        AddStatus(QStringLiteral("Error: unrecognized response."), StatusColor::Error);
        // Line breaks inside the reply are blanks by now, so a whole web page arrives as one
        // console line.
        AddStatus(reply, StatusColor::Plain);
    }
    spacer();
    AddStatus(QStringLiteral("Version Check Complete."), StatusColor::Left);
}

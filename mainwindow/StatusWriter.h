#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "core/Side.h"
#include "core/StatusColor.h"
#include "platform/Color.h"

class QObject;
class QPlainTextEdit;
class TCustomConsole;

// The options the writer reads for every line.
struct StatusOptions {
    bool show214 = false;
    bool logging = false;
    QString logName = QStringLiteral("tarnwick.log");
};

// The one writer of console lines and the application's exception handler. Everything it
// reaches outside the console and the error-only window comes through the hooks, so it runs
// without the main window.
class StatusWriter {
public:
    struct Hooks {
        std::function<StatusOptions()> options;
        std::function<QString()> programFolder;   // where a bare log name lies
        std::function<bool()> applicationActive;  // the program is the foreground application
        std::function<void(const QString&)> setApplicationTitle;
        std::function<void()> playErrorSound;
        std::function<void()> resetListCursors;  // both remote lists lose the hourglass
        std::function<bool()> transferTimerEnabled;
        std::function<void()> stopTransferTimer;
        std::function<void(const QString&)> setTransferPanels;  // panels 0 and 1
        // "426 ": the receiving side's stop button is reset and its busy flag cleared; without a
        // known side nothing is cleared.
        std::function<void(std::optional<Side>)> transferAbortedOn;
        std::function<bool()> viewerOpen;
        std::function<void(const QString& caption, const QString& text)> openViewer;
    };

    static constexpr int ErrorWindowTrimAt = 100;     // error lines: the first goes beyond it
    static constexpr int ErrorWindowMaxLines = 5000;  // notices never grow it beyond this
    static constexpr int HelpLinesMax = 2000;         // a help reply that never ends

    StatusWriter(TCustomConsole* console, QPlainTextEdit* errorWindow, Hooks hooks);

    // Writes one line. The side is the connection the line came from; when not given it is
    // taken from the side colours.
    void AddStatus(const QString& text, TColor color, std::optional<Side> side = std::nullopt);
    void AppendLog(const QString& text);
    // The application-wide exception handler: never throws.
    void AppException(QObject* sender, const QString& message);

    void setErrorLogPath(const QString& path) { errorLogPath_ = path; }
    const QString& errorLogPath() const { return errorLogPath_; }
    // Set by the queue runner before each file; prefixes the next error line in the error window.
    void setTransferContext(const QString& context) { transferContext_ = context; }
    const QString& transferContext() const { return transferContext_; }
    bool collectingHelp() const { return helpLines_.has_value(); }
    void dropHelpLines() { helpLines_.reset(); }
    void setConsole(TCustomConsole* console) { console_ = console; }

    // The console's and the error window's commands.
    void clearConsole();
    void copyConsole();
    // Rewrites the file with the console's lines, each ending CR LF; throws on a write error.
    void saveConsoleTo(const QString& path) const;
    // The console's lines for the status window.
    QString consoleText() const;
    void copyErrorWindow();
    void clearErrorWindow();

    // Ident server lines.
    void identRequest(const QString& peerAddress);
    void identError(const QString& errorText);

    // The reply of the update check, as console lines.
    void updateCheckReply(const QString& reply, const QString& currentVersion);
    void updateCheckStarted();

    // What the log and the files may show of a line: a typed password never in the clear.
    static QString withoutPassword(const QString& text);
    static bool ignoredException(const QString& message);
    static QString logPath(const QString& logName, const QString& programFolder);

private:
    void appendErrorLine(const QString& text, int trimAt);
    void collectHelp(const QString& text);
    void writeErrorLog(QObject* sender, const QString& message);
    void spacer();

    TCustomConsole* console_;
    QPlainTextEdit* errorWindow_;
    Hooks hooks_;
    QString errorLogPath_;
    QString transferContext_;
    std::optional<QStringList> helpLines_;
    bool inException_ = false;
};

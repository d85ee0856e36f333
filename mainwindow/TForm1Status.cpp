/*
 * Connects the form to its StatusWriter, which receives status text and exceptions and fills the
 * console and the error window. buildStatusWriter supplies hooks through which the writer asks for
 * settings and acts on the form, and the remaining methods forward commands to it. The console and
 * the error window are pages of one stacked widget, so switching between them only changes the
 * page shown.
 */
#include "mainwindow/TForm1.h"

#include "components/WinConsole.h"
#include "core/settings/Settings.h"
#include "dialogs/SaveFileName.h"
#include "dialogs/TFrmDir.h"
#include "mainwindow/ModelessWindows.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/StatusPanels.h"
#include "mainwindow/StatusWriter.h"
#include "platform/DataFolder.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>

// The status console, the error-only window and their commands; the work is StatusWriter's.

void TForm1::buildStatusWriter()
{
    // The hooks capture the form, so the writer must not be used after the form is gone. They are
    // evaluated when called, which lets a changed setting take effect without building the writer
    // again.
    StatusWriter::Hooks h;
    h.options = [] {
        const Settings& s = settings();
        return StatusOptions{s.show214, s.logging, s.logName};
    };
    h.programFolder = [] { return platform::dataFolder(); };
    h.applicationActive = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };
    h.setApplicationTitle = [this](const QString& title) { setWindowTitle(title); };
    h.playErrorSound = [this] { PlayEventSound(settings().errorWav, settings().errorSound); };
    // Only a list showing the wait cursor is reset; a different cursor set for another purpose
    // stays.
    h.resetListCursors = [this] {
        for (Side s : bothSides)
            if (pane(s).list->cursor().shape() == Qt::WaitCursor)
                pane(s).list->unsetCursor();
    };
    h.transferTimerEnabled = [this] { return TransferTimer()->isActive(); };
    h.stopTransferTimer = [this] { TransferTimer()->stop(); };
    h.setTransferPanels = [this](const QString& text) {
        StatusBar3()->setPanelText(0, text);
        StatusBar3()->setPanelText(1, text);
    };
    h.transferAbortedOn = [this](std::optional<Side> from) { transferAbortedOn(from); };
    h.viewerOpen = [this] { return modeless().isOpen(ModelessKind::TextViewer); };
    h.openViewer = [this](const QString& caption, const QString& text) {
        // The viewer is tested for null before it is filled, as in wcStatusDblClick.
        if (TFrmDir* viewer = OpenTextViewer()) {
            viewer->setWindowTitle(caption);
            viewer->setText(text);
        }
    };
    // The hooks are moved into the writer, so h is not to be used after this point.
    status_ = std::make_unique<StatusWriter>(wcStatus_, tError_, std::move(h));
}

// An empty side means the abort could not be tied to one pane, and then no busy state is changed.
void TForm1::transferAbortedOn(std::optional<Side> from)
{
    // Only the side whose transfer was aborted stops being busy: the other side may still be
    // inside a wait of its own.
    if (!from)
        return;
    side(*from).SideBusy = false;
    showTransferRunning(*from, false);
}

// Text that arrives before buildStatusWriter has run is dropped, so callers may report at any time
// during start-up.
void TForm1::AddStatus(const QString& text, TColor color)
{
    if (status_)
        status_->AddStatus(text, color);
}

// Passes on the side the text comes from, which the overload above leaves open.
void TForm1::AddStatus(const QString& text, TColor color, Side from)
{
    if (status_)
        status_->AddStatus(text, color, from);
}

void TForm1::AppException(QObject* sender, const QString& message)
{
    if (!status_)
        return;
    // The path is handed over before each report, so a later change in programState() is picked
    // up.
    status_->setErrorLogPath(programState().ErrorLogPath);
    status_->AppException(sender, message);
}

// The setting is forced into 1 to 32768 before use: 0 becomes 1, and 50000 becomes 32768.
void TForm1::ApplyStatusSize()
{
    // 0 would show nothing at all, more than the console keeps would be ignored.
    wcStatus_->setMaxRecords(std::clamp(settings().statusSize, 1, 32768));
}

void TForm1::Clear1Click()
{
    status_->clearConsole();
}

void TForm1::Copy1Click()
{
    status_->copyConsole();
}

void TForm1::SavetoFile1Click()
{
    const QString path = askSaveFileName(this, QStringLiteral("Log File (*.log)"), QStringLiteral("log"));
    // An empty path means that no file was chosen, and nothing is written.
    if (!path.isEmpty())
        status_->saveConsoleTo(path);
}

void TForm1::wcStatusDblClick()
{
    if (TFrmDir* viewer = OpenTextViewer()) {
        viewer->setWindowTitle(QStringLiteral("Status Window"));
        viewer->setText(status_->consoleText());
    }
}

void TForm1::ErrorOnlyStatusWindow1Click()
{
    consoleArea_->setCurrentWidget(tError_);
}

void TForm1::DefaultStatus1Click()
{
    consoleArea_->setCurrentWidget(wcStatus_);
}

void TForm1::CopytoClipboard1Click()
{
    status_->copyErrorWindow();
}

void TForm1::Clear2Click()
{
    status_->clearErrorWindow();
}

void TForm1::Action2Execute()
{
    // Whatever page is shown other than the error window, the command leads to the error window;
    // from there it leads back to the console.
    if (consoleArea_->currentWidget() == tError_)
        DefaultStatus1Click();
    else
        ErrorOnlyStatusWindow1Click();
}

/*
 * Builds the window's dialogs and binds their signals to calls on the window, so a choice made in
 * a dialog takes effect without the dialog calling the window itself. The builders hand back a
 * connected dialog. The attributes target works the other way round: it is a pair of callbacks
 * through which a dialog reads and changes the current remote selection. The lambdas hold the
 * window by reference and look up its state when they run, not when they are made.
 */
#include "mainwindow/DialogLinks.h"

#include "components/WinConsole.h"
#include "dialogs/TForm5.h"
#include "dialogs/TForm6.h"
#include "dialogs/TFrmAttrib.h"
#include "dialogs/TFrmImport.h"
#include "mainwindow/ModelessWindows.h"
#include "mainwindow/RemoteChmod.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/TForm1Hosts.h"
#include "platform/ExceptionGuard.h"
#include "platform/gui/FontPaint.h"

#include <QPlainTextEdit>
#include <QTreeView>
#include <QTreeWidget>

namespace {

// Every list of the window shows the font chosen for the lists.
void showListFont(TForm1& window, const platform::FontSetting& font)
{
    QList<QWidget*> lists = {window.LvQueue(), window.LVdelete(), window.tError()};
    for (Side s : bothSides)
        lists << window.pane(s).list << window.pane(s).tree << window.pane(s).localList;
    for (QWidget* list : lists)
        platform::applyFont(font, list);
}

void showColumn(TForm1& window, int column, int width)
{
    for (Side s : bothSides)
        window.pane(s).list->setShownWidth(column, width);
}

}

TForm5* newPreferencesDialog(TForm1& window)
{
    auto* dialog = new TForm5(&window, *window.TarnIDENT1());
    using platform::connectGuarded;
    connectGuarded(dialog, &TForm5::listFontChosen, &window,
                   [&window](const platform::FontSetting& font) { showListFont(window, font); });
    // A QFont carries no colour, so the setting's colour goes beside it.
    connectGuarded(dialog, &TForm5::consoleFontChosen, &window, [&window](const platform::FontSetting& font) {
        window.wcStatus()->setConsoleFont(platform::toQFont(font), font.color);
    });
    connectGuarded(dialog, &TForm5::columnWidthChosen, &window,
                   [&window](int column, int width) { showColumn(window, column, width); });
    connectGuarded(dialog, &TForm5::settingsApplied, &window, [&window] {
        window.LoadSettings();
        // The console's size takes effect now, not only at the next start.
        window.ApplyStatusSize();
    });
    // Runs after the connections are made, so a signal sent while the dialog fills itself already
    // reaches the window.
    dialog->FormCreate();
    return dialog;
}

TForm6* newCommandEditor(TForm1& window)
{
    auto* editor = new TForm6(&window);
    platform::connectGuarded(editor, &TForm6::commandsSaved, &window, [&window] { window.BuildCommandMenu(); });
    platform::connectGuarded(editor, &TForm6::importRequested, &window, [&window] { window.OpenImportWindow(); });
    return editor;
}

TFrmImport* newImportWindow(TForm1& window)
{
    auto* import = new TFrmImport(&window);
    import->openEditor = [&window]()->TForm6 * { ModelessWindows& windows = window.modeless();
    // Looked up at each call, so the import window follows an editor that was closed or opened
    // since; nullptr tells it that none is open.
    if (windows.isClosed(ModelessKind::CommandEditor))
        return nullptr;
    return qobject_cast<TForm6*>(windows.window(ModelessKind::CommandEditor));
};
// The import window needs its own link: its saves must rebuild the menu even with no command
// editor open.
platform::connectGuarded(import, &TFrmImport::commandsSaved, &window, [&window] { window.BuildCommandMenu(); });
return import;
}

// The callbacks keep a reference to the window, so the target must not outlive it.
AttributesTarget activeSideAttributes(TForm1& window)
{
    AttributesTarget target;
    target.permissions = [&window] {
        return RemoteChmod(window.hosts(), window.ActiveSide())
            .permissionsText(window.remoteCommandState().SelectionFromList);
    };
    target.change = [&window](const QString& mode) {
        // Side and selection are read again here: a change applies to what is selected now, which
        // may differ from what permissions() reported earlier.
        RemoteChmod chmod(window.hosts(), window.ActiveSide());
        chmod.run(mode, chmod.targets(window.remoteCommandState().SelectionFromList));
    };
    return target;
}

/*
 * Opens the program's modeless windows through one shared holder, modeless_. Each command names a
 * kind of window and passes a function that builds it, so the construction and its set-up live
 * next to the command.
 */
#include "mainwindow/TForm1.h"

#include "core/connect/SideConnector.h"
#include "dialogs/TForm5.h"
#include "dialogs/TFrmDir.h"
#include "dialogs/TFrmImport.h"
#include "dialogs/TFrmSite.h"
#include "dialogs/TfrmAbout.h"
#include "engine/TFtpClient.h"
#include "mainwindow/DialogLinks.h"
#include "mainwindow/ModelessWindows.h"

// Each modeless window exists at most once; a second command while it is open does nothing.

void TForm1::SiteManager1Click()
{
    WriteStats();  // the manager shows and edits the file's figures
    modeless_->open(ModelessKind::SiteManager, [this] {
        auto* window = new TFrmSite(this);
        // The window asks the form for the connection state through this callback, so it gets the
        // state at the moment of asking.
        window->isSideConnected = [this](Side s) { return FtpClient(s).Connected(); };
        // The manager does not connect by itself; it leaves a request with the connector, to be
        // served later.
        window->connectLater = [this](Side s, const QString& siteName) {
            connector().requestDeferredConnect(s, siteName);
        };
        // The callbacks are set before the list is loaded, so they are already in place if loading
        // needs them.
        window->LoadSiteList();
        return window;
    });
}

void TForm1::Preferences1Click()
{
    modeless_->open(ModelessKind::Preferences, [this] { return newPreferencesDialog(*this); });
}

void TForm1::About1Click()
{
    modeless_->open(ModelessKind::About, [this] { return new TfrmAbout(this); });
}

// The cast relies on the TextViewer kind being built as a TFrmDir, so the function passed here
// must keep creating that type. Callers test the result for null.
TFrmDir* TForm1::OpenTextViewer()
{
    return static_cast<TFrmDir*>(modeless_->open(ModelessKind::TextViewer, [this] { return new TFrmDir(this); }));
}

TFrmImport* TForm1::OpenImportWindow()
{
    return static_cast<TFrmImport*>(modeless_->open(ModelessKind::Import, [this] { return newImportWindow(*this); }));
}

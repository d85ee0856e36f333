/*
 * Sets up the update check and the tray icon, and handles the commands and signals that drive
 * them. buildComponents() has to run first, since the other handlers use the pointers it fills. A
 * check goes from Checkfornewerbeta1Click() to one of two handlers, for data or for an error, and
 * both enable the command again.
 */
#include "mainwindow/TForm1.h"

#include "components/TarnTcpVer.h"
#include "components/TrayIcon.h"
#include "core/settings/Settings.h"
#include "mainwindow/StatusWriter.h"
#include "mainwindow/WindowActions.h"
#include "platform/ExceptionGuard.h"
#include "platform/IniFile.h"
#include "platform/Version.h"

#include <QAction>

// The update check and the icon in the notification area, owned by the main window.

#ifndef TW_UPDATE_HOST
#define TW_UPDATE_HOST ""
#endif

namespace {
constexpr const char* kUpdateHostKey = "Update Host";
constexpr const char* kVersionPath = "/~tarn/ver.txt";
}

void TForm1::buildComponents()
{
    versionCheck_ = new TTarnTCPVer(this);
    versionCheck_->setObjectName("TarnTCPVer1");
    platform::connectGuarded(versionCheck_, &TTarnTCPVer::OnData, this, &TForm1::TarnTCPVer1Data);
    platform::connectGuarded(versionCheck_, &TTarnTCPVer::OnError, this, &TForm1::TarnTCPVer1Error);

    trayIcon_ = new TTrayIcon(this);
    trayIcon_->setObjectName("TrayIcon1");
    trayIcon_->setToolTip(platform::kProductName);
    trayIcon_->setPopupMenu(popup("PopupTray"));
    // Goes through the action instead of calling a handler, so a double click does nothing while
    // the restore action is disabled.
    platform::connectGuarded(trayIcon_, &TTrayIcon::OnDblClick, this, [this] { windowActions().restore->trigger(); });
}

// ---- Update check ---------------------------------------------------------------------------

QString TForm1::UpdateHost()
{
    // The settings file is read at each call, so a changed host counts from the next check on; the
    // compiled-in value is the default.
    return platform::IniFile(settingsfile::path()).readString(settingsfile::kMain, kUpdateHostKey, TW_UPDATE_HOST);
}

void TForm1::Checkfornewerbeta1Click()
{
    versionCheck_->setHost(UpdateHost());
    versionCheck_->setURL(kVersionPath);
    status_->updateCheckStarted();
    // One check at a time: the command comes back with its answer or its failure.
    windowActions().checkForUpdate->setEnabled(false);
    // Started last: an error reported before Check() returns would otherwise enable the command
    // first, and the disabling above would then leave it grey.
    versionCheck_->Check();
}

void TForm1::TarnTCPVer1Data(const QString& data)
{
    status_->updateCheckReply(data, platform::kVersionText);
    windowActions().checkForUpdate->setEnabled(true);
}

void TForm1::TarnTCPVer1Error(const QString& error)
{
    AddStatus(error, StatusColor::Error);
    windowActions().checkForUpdate->setEnabled(true);
}

// ---- Notification area ----------------------------------------------------------------------

void TForm1::Hide1Click()
{
    // Hiding turns the icon on before it sets the hidden state; Restore1Click() takes back both
    // settings in the same order.
    trayIcon_->setEnabled(true);
    trayIcon_->SetHiddenInTray(true);
}

void TForm1::Restore1Click()
{
    trayIcon_->setEnabled(false);
    trayIcon_->SetHiddenInTray(false);
}

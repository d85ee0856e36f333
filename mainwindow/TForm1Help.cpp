#include "mainwindow/TForm1.h"

#include "mainwindow/MainMenus.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>

// Help, a second session, the notification area and the close question.

bool TForm1::FormCloseQuery()
{
    return true;
}

void TForm1::HelpFile1Click()
{
}

void TForm1::Whatsnewtxt1Click()
{
}

void TForm1::NewSession1Click()
{
}

void TForm1::PlayEventSound(const QString&, int)
{
}

void TForm1::Hide1Click()
{
    // Without a notification area to come back from, hiding would strand the window.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        showMinimized();
        return;
    }
    showTray(true);
    hide();
}

void TForm1::Restore1Click()
{
    showTray(false);
    show();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void TForm1::showTray(bool shown)
{
    if (!trayIcon_) {
        trayIcon_ = new QSystemTrayIcon(windowIcon(), this);
        trayIcon_->setObjectName("TrayIcon1");
        trayIcon_->setToolTip(windowTitle());
        trayIcon_->setContextMenu(popup("PopupTray"));
        connect(trayIcon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::DoubleClick)
                item("Restore1")->trigger();
        });
    }
    trayIcon_->setVisible(shown);
}

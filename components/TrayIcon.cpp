#include "components/TrayIcon.h"

#include "platform/ExceptionGuard.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QStyle>
#include <QWidget>

namespace {

std::function<bool()>& availabilityProbe()
{
    static std::function<bool()> probe;
    return probe;
}

// The first `count` characters, never splitting a character made of two UTF-16 units.
QString firstChars(const QString& text, int count)
{
    qsizetype units = 0;
    for (int chars = 0; chars < count && units < text.size(); ++chars)
        units += text[units].isHighSurrogate() && units + 1 < text.size() && text[units + 1].isLowSurrogate() ? 2 : 1;
    return text.left(units);
}

}

TTrayIcon::TTrayIcon(QWidget* owner) : QObject(owner), owner_(owner), tray_(new QSystemTrayIcon(this))
{
    platform::connectGuarded(tray_, &QSystemTrayIcon::activated, this, &TTrayIcon::activated);
}

TTrayIcon::~TTrayIcon()
{
    remove();
}

bool TTrayIcon::Available()
{
    const auto& probe = availabilityProbe();
    return probe ? probe() : QSystemTrayIcon::isSystemTrayAvailable();
}

void TTrayIcon::setAvailabilityProbe(std::function<bool()> probe)
{
    availabilityProbe() = std::move(probe);
}

void TTrayIcon::setEnabled(bool on)
{
    enabled_ = on;
    if (on)
        add();
    else if (!hidden_)  // a hidden window keeps its way back until it is restored
        remove();
}

void TTrayIcon::setIcon(const QIcon& icon)
{
    icon_ = icon;
    tray_->setIcon(shownIcon());
}

void TTrayIcon::setToolTip(const QString& text)
{
    toolTip_ = firstChars(text, MaxToolTipChars);
    // The tip is rewritten every second while transferring; the tray hears only of changes.
    if (tray_->toolTip() != toolTip_)
        tray_->setToolTip(toolTip_);
}

void TTrayIcon::setPopupMenu(QMenu* menu)
{
    popupMenu_ = menu;
    // Handed to the notification area, so every kind of tray host shows it on a right click.
    tray_->setContextMenu(menu);
}

void TTrayIcon::SetHiddenInTray(bool hidden)
{
    if (hidden == hidden_)
        return;
    hidden_ = hidden;
    if (hidden) {
        if (!enabled_)
            add();
        if (owner_) {
            if (Available())
                owner_->hide();
            else
                owner_->showMinimized();
        }
        return;
    }
    if (!enabled_)
        remove();
    if (owner_) {
        owner_->show();
        owner_->setWindowState(owner_->windowState() & ~Qt::WindowMinimized);
        owner_->raise();
        owner_->activateWindow();
    }
}

void TTrayIcon::activated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        if (autoRestore_ && hidden_)
            SetHiddenInTray(false);
        emit OnClick();
        break;
    case QSystemTrayIcon::DoubleClick: emit OnDblClick(); break;
    case QSystemTrayIcon::Context:
        if (popupMenu_)
            emit OnRightClick(Qt::RightButton, Qt::NoModifier, QCursor::pos());
        break;
    default: break;
    }
}

void TTrayIcon::add()
{
    if (tray_->isVisible())
        return;
    tray_->setIcon(shownIcon());
    tray_->setToolTip(toolTip_);
    tray_->show();
}

void TTrayIcon::remove()
{
    tray_->hide();
}

QIcon TTrayIcon::shownIcon() const
{
    // The tray shows nothing without a picture: fall back to the program's own.
    if (!icon_.isNull())
        return icon_;
    if (!QApplication::windowIcon().isNull())
        return QApplication::windowIcon();
    return QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
}

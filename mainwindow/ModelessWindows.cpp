#include "mainwindow/ModelessWindows.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

ModelessWindows::ModelessWindows(QWidget* owner, QTimer* releaseTimer)
    : QObject(owner), owner_(owner), timer_(releaseTimer)
{}

QPoint ModelessWindows::centredOver(const QRect& ownerFrame, const QSize& windowFrame)
{
    return {ownerFrame.left() + ownerFrame.width() / 2 - windowFrame.width() / 2,
            ownerFrame.top() + ownerFrame.height() / 2 - windowFrame.height() / 2};
}

bool ModelessWindows::isOpen(ModelessKind kind) const
{
    // A window destroyed behind our back (without its close) no longer counts as open.
    const Entry& e = entry(kind);
    return e.open && !e.window.isNull();
}

bool ModelessWindows::isClosed(ModelessKind kind) const
{
    return entry(kind).closed;
}

QWidget* ModelessWindows::window(ModelessKind kind) const
{
    return isOpen(kind) ? entry(kind).window.data() : nullptr;
}

QWidget* ModelessWindows::open(ModelessKind kind, const std::function<QWidget*()>& create)
{
    if (isOpen(kind))
        return nullptr;
    Entry& e = entry(kind);
    e = Entry{};
    QWidget* w = create();
    if (!w)
        return nullptr;
    e.window = w;
    e.open = true;
    w->setProperty("modelessKind", static_cast<int>(kind));
    w->installEventFilter(this);
    w->show();
    // Placed once shown, when its outer size includes the frame.
    w->move(centredOver(owner_->frameGeometry(), w->frameGeometry().size()));
    return w;
}

void ModelessWindows::markClosed(ModelessKind kind)
{
    Entry& e = entry(kind);
    if (!e.open || e.closed)
        return;
    e.closed = true;
    timer_->start();
}

void ModelessWindows::releaseClosed()
{
    for (int i = 0; i < kModelessKindCount; ++i) {
        Entry& e = entries_[i];
        if (!e.closed)
            continue;
        if (e.window) {
            e.window->removeEventFilter(this);
            e.window->deleteLater();
        }
        e = Entry{};
        if (released_)
            released_(static_cast<ModelessKind>(i));
    }
    timer_->stop();
}

bool ModelessWindows::eventFilter(QObject* watched, QEvent* event)
{
    // A window hidden by the program or closed by the user is done; a hide that the window
    // system reports on its own (minimising) is not.
    if (event->type() == QEvent::Hide && !event->spontaneous()) {
        const QVariant kind = watched->property("modelessKind");
        if (kind.isValid())
            markClosed(static_cast<ModelessKind>(kind.toInt()));
    }
    return QObject::eventFilter(watched, event);
}

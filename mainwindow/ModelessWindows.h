#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <array>
#include <functional>

class QTimer;
class QWidget;

// The six secondary windows that stay open beside the main window. The order is the order
// in which a tick of WinTimer releases them.
enum class ModelessKind { SiteManager, About, Preferences, CommandEditor, TextViewer, Import };
inline constexpr int kModelessKindCount = 6;

// Keeps each modeless window at most once. A window is released only by the main window's
// timer after it closed, never from inside its own handlers, so a handler that closes its
// window can go on using it until it returns.
class ModelessWindows : public QObject {
    Q_OBJECT
public:
    ModelessWindows(QWidget* owner, QTimer* releaseTimer);

    // Creates, centres over the owner and shows the window, unless one of this kind is open
    // (then nothing happens and nullptr is returned; the open window is not brought forward).
    QWidget* open(ModelessKind kind, const std::function<QWidget*()>& create);

    bool isOpen(ModelessKind kind) const;
    bool isClosed(ModelessKind kind) const;
    QWidget* window(ModelessKind kind) const;

    // The window closed: it is released at the next tick of the timer. Hiding a window that
    // this object opened calls it too, so the windows need not know about this object.
    void markClosed(ModelessKind kind);

    // One tick of the release timer: releases every closed window in kind order, tells the
    // callback, and stops the timer when nothing is left to release.
    void releaseClosed();
    void setReleasedCallback(std::function<void(ModelessKind)> callback) { released_ = std::move(callback); }

    // Where a window of the given outer size goes so that it stands centred over the owner.
    static QPoint centredOver(const QRect& ownerFrame, const QSize& windowFrame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> window;
        bool open = false;
        bool closed = false;
    };
    Entry& entry(ModelessKind kind) { return entries_[static_cast<int>(kind)]; }
    const Entry& entry(ModelessKind kind) const { return entries_[static_cast<int>(kind)]; }

    QWidget* owner_;
    QTimer* timer_;
    std::array<Entry, kModelessKindCount> entries_{};
    std::function<void(ModelessKind)> released_;
};

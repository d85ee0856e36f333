#pragma once

#include <QKeyCombination>
#include <QObject>
#include <QPointer>
#include <QVector>
#include <functional>

class QAction;
class QWidget;

// Runs the main window's keyboard shortcuts by focus. A pop-up menu's shortcut belongs to
// the widgets that the pop-up is attached to and wins while one of them has the focus; the
// main menu's and the keyboard actions' shortcuts work anywhere else in the window. Qt would
// treat two equal shortcuts as ambiguous and run neither, so the actions keep their
// shortcuts only for display and this router runs them.
class ShortcutRouter : public QObject {
    Q_OBJECT
public:
    explicit ShortcutRouter(QWidget* window);

    // The action's shortcut works anywhere in the window.
    void addWindowShortcut(QAction* action);
    // The action's shortcut works while the focus is in scope (or in a child of it);
    // beforeTrigger runs first, so a pop-up's enabling rule is applied as it would be on
    // opening the pop-up.
    void addScopedShortcut(QAction* action, QWidget* scope, std::function<void()> beforeTrigger = {});

    // The action the key runs with the focus on focus, or nullptr when the key is not ours
    // there (it then goes to the focused widget as usual).
    QAction* resolve(QKeyCombination key, QWidget* focus) const;

    // Makes Qt show the action's shortcut in menus without ever running it on its own.
    static void displayOnly(QAction* action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Route {
        QPointer<QAction> action;
        QPointer<QWidget> scope;
        std::function<void()> beforeTrigger;
        bool windowWide = false;
    };
    const Route* find(QKeyCombination key, QWidget* focus) const;

    QWidget* window_;
    QVector<Route> routes_;
};

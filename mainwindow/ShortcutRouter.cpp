/*
 * Runs menu shortcuts from an application-wide event filter instead of Qt's own matching.
 * Registering an action makes its shortcut display-only and adds a route; eventFilter then looks
 * up the route for the focused widget, claims the key and triggers the action. Routes bound to a
 * scope widget take precedence over window-wide ones.
 */
#include "mainwindow/ShortcutRouter.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

ShortcutRouter::ShortcutRouter(QWidget* window) : QObject(window), window_(window)
{
    qApp->installEventFilter(this);
}

void ShortcutRouter::displayOnly(QAction* action)
{
    // A widget-context shortcut of an action that lives only in menus never matches the
    // focus widget, so Qt shows it but never runs it.
    action->setShortcutContext(Qt::WidgetShortcut);
}

void ShortcutRouter::addWindowShortcut(QAction* action)
{
    displayOnly(action);
    routes_.append({action, nullptr, {}, true});
}

void ShortcutRouter::addScopedShortcut(QAction* action, QWidget* scope, std::function<void()> beforeTrigger)
{
    displayOnly(action);
    routes_.append({action, scope, std::move(beforeTrigger), false});
}

static bool inScope(const QWidget* scope, const QWidget* focus)
{
    for (const QWidget* w = focus; w; w = w->parentWidget()) {
        if (w == scope)
            return true;
        // Stops at the window, so a dialog is not taken as lying inside its parent's scope.
        if (w->isWindow())
            break;
    }
    return false;
}

const ShortcutRouter::Route* ShortcutRouter::find(QKeyCombination key, QWidget* focus) const
{
    // Keys pressed in other windows, such as dialogs, are left alone.
    if (!focus || focus->window() != window_)
        return nullptr;
    const Route* windowWide = nullptr;
    for (const Route& route : routes_) {
        if (!route.action || route.action->shortcut().isEmpty() || route.action->shortcut()[0] != key)
            continue;
        if (route.windowWide) {
            // Only remembered, since a scoped route later in the list still wins; among
            // window-wide routes the first registered is kept.
            if (!windowWide)
                windowWide = &route;
        } else if (route.scope && inScope(route.scope, focus)) {
            return &route;
        }
    }
    return windowWide;
}

QAction* ShortcutRouter::resolve(QKeyCombination key, QWidget* focus) const
{
    const Route* route = find(key, focus);
    return route ? route->action.data() : nullptr;
}

static QKeyCombination combinationOf(const QKeyEvent* event)
{
    // Without the keypad flag, a key on the numeric pad matches the same shortcut as its
    // main-keyboard twin.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    return QKeyCombination(mods, Qt::Key(event->key()));
}

bool ShortcutRouter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const Route* route = find(combinationOf(keyEvent), widget);
    if (!route)
        return false;
    // Claim the key so that Qt's own shortcut handling leaves it alone, then run the
    // command when the key press arrives.
    event->accept();
    if (type == QEvent::KeyPress) {
        // Copied into a guarded pointer because beforeTrigger may delete the action or change the
        // routes.
        QPointer<QAction> action = route->action;
        if (route->beforeTrigger)
            route->beforeTrigger();
        if (action && action->isEnabled() && action->isVisible())
            action->trigger();
    }
    // A disabled or hidden action still consumes its key, so the focused widget does not receive
    // it.
    return true;
}

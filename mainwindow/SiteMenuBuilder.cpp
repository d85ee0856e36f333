#include "mainwindow/SiteMenuBuilder.h"

#include <QAction>
#include <QMenu>

namespace {

QString menuCaption(QString caption)
{
    // Qt takes a single "&" as a shortcut marker, so "A&B" is passed on as "A&&B".
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void addSite(QMenu& menu, const SiteMenuModel::Item& item, const SiteMenuBuilder::Chosen& chosen)
{
    QAction* action = menu.addAction(menuCaption(item.caption));
    action->setData(item.siteName);
    const QString name = item.siteName;
    QObject::connect(action, &QAction::triggered, &menu, [chosen, name] { chosen(name); });
}

}

void SiteMenuBuilder::fill(QMenu& menu, const SiteMenuModel& model, const Chosen& chosen)
{
    const QList<QAction*> actions = menu.actions();
    for (qsizetype i = actions.size() - 1; i >= kFixedItems; --i) {
        QAction* action = actions[i];
        menu.removeAction(action);
        // Group submenus are child widgets of the menu and own their menu action, so deleting
        // the submenu deletes that action too; the site items belong to the menu.
        if (QMenu* sub = action->menu(); sub && sub->parent() == &menu) {
            delete sub;
            continue;
        }
        if (action->parent() == &menu)
            delete action;
    }
    bool firstColumn = true;
    for (const auto& column : model.columns) {
        if (!firstColumn)
            menu.addSeparator();
        firstColumn = false;
        for (const auto& item : column) {
            if (!item.isGroup()) {
                addSite(menu, item, chosen);
                continue;
            }
            QMenu* group = menu.addMenu(menuCaption(item.caption));
            for (const auto& child : item.children)
                addSite(*group, child, chosen);
        }
    }
}

#include "mainwindow/SiteMenuBuilder.h"

#include <QAction>
#include <QMenu>

namespace {

QString menuCaption(QString caption)
{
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

void SiteMenuBuilder::fill(QMenu& menu, const SiteMenuModel& model, const std::function<void()>& quickConnect,
                           const Chosen& chosen)
{
    // Group submenus are child widgets of the menu, which clear() leaves alive.
    for (QAction* action : menu.actions())
        if (QMenu* sub = action->menu(); sub && sub->parent() == &menu)
            delete sub;
    menu.clear();
    QAction* quick = menu.addAction(QStringLiteral("Quick Connect"));
    quick->setObjectName(QStringLiteral("QuickConnect1"));
    QObject::connect(quick, &QAction::triggered, &menu, [quickConnect] {
        if (quickConnect)
            quickConnect();
    });
    menu.addSeparator();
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

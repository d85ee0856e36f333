#include "mainwindow/SiteMenuBuilder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPointer>

TEST(SiteMenuBuilder, ItemsConnectTheFullSiteNameAndTheFixedItemsStay)
{
    QMenu menu;
    QPointer<QAction> quick = menu.addAction("Quick Connect");
    menu.addSeparator();
    QStringList chosen;
    SiteMenuBuilder::fill(menu, SiteMenuModel::build({"<Work> Server A", "A&B", "z"}, 1),
                          [&](const QString& name) { chosen << name; });

    const auto actions = menu.actions();
    // Quick Connect, separator, Work (submenu), separator, A&B, separator, z
    ASSERT_EQ(actions.size(), 7);
    EXPECT_EQ(actions[0], quick.data());
    EXPECT_TRUE(actions[1]->isSeparator());
    ASSERT_NE(actions[2]->menu(), nullptr);
    EXPECT_EQ(actions[2]->text(), "Work");
    EXPECT_EQ(actions[4]->text(), "A&&B");

    actions[2]->menu()->actions().at(0)->trigger();
    actions[4]->trigger();
    EXPECT_EQ(chosen, QStringList({"<Work> Server A", "A&B"}));

    // Built again for the next press: the fixed items stay, nothing else of the old menu does.
    SiteMenuBuilder::fill(menu, SiteMenuModel::build({"only"}, 17), [&](const QString& name) { chosen << name; });
    ASSERT_FALSE(quick.isNull());
    ASSERT_EQ(menu.actions().size(), 3);
    EXPECT_TRUE(menu.findChildren<QMenu*>().isEmpty());
    menu.actions().at(2)->trigger();
    EXPECT_EQ(chosen.last(), "only");
}

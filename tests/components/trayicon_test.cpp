/*
 * Drives a tray icon component through a fixture that holds a window, the tray object and three
 * signal spies. Whether a notification area exists is answered by a flag in the fixture, handed
 * over as a probe, so that answer does not depend on the desktop the tests run on. Clicks are made
 * by emitting the activation signal of the inner QSystemTrayIcon, and the tests then compare
 * window visibility, icon presence and the signals counted by the spies.
 */
#include "components/TrayIcon.h"

#include "tests/support/QtPrinters.h"

#include <QMenu>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class TrayIcon : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The probe is shared by the whole class and captures this fixture, so TearDown has to
        // replace it before the fixture goes away. It reads the flag when called, which lets a
        // test switch the tray off after set-up.
        TTrayIcon::setAvailabilityProbe([this] { return trayAvailable; });
        QPixmap picture(16, 16);
        picture.fill(Qt::blue);
        tray.setIcon(QIcon(picture));
        owner.show();
    }
    void TearDown() override { TTrayIcon::setAvailabilityProbe({}); }
    void click(QSystemTrayIcon::ActivationReason reason) { emit tray.systemTrayIcon()->activated(reason); }

    bool trayAvailable = true;
    QWidget owner;
    // Declaration order matters: the window exists before the tray that points to it, and the tray
    // before the spies that connect to it.
    TTrayIcon tray{&owner};
    QSignalSpy clicks{&tray, &TTrayIcon::OnClick};
    QSignalSpy doubleClicks{&tray, &TTrayIcon::OnDblClick};
    QSignalSpy rightClicks{&tray, &TTrayIcon::OnRightClick};
};

TEST_F(TrayIcon, ToolTipKeepsItsFirst62Characters)
{
    tray.setToolTip(QString(70, u'x'));
    EXPECT_EQ(tray.ToolTip(), QString(62, u'x'));
    // A character outside the basic plane counts once and is never cut in half.
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");
    // 61 letters and two clefs are 63 characters but 65 UTF-16 units. Cutting at 62 units would
    // split the first clef's surrogate pair; cutting at 62 characters keeps it whole.
    tray.setToolTip(QString(61, u'a') + clef + clef);
    EXPECT_EQ(tray.ToolTip(), QString(61, u'a') + clef);
    // A tip set before the icon is shown arrives with it.
    tray.setToolTip("Tarnwick");
    tray.setEnabled(true);
    EXPECT_TRUE(tray.Added());
    EXPECT_EQ(tray.systemTrayIcon()->toolTip(), "Tarnwick");
}

TEST_F(TrayIcon, HidingShowsTheIconOnlyWhileHiddenUnlessEnabled)
{
    EXPECT_FALSE(tray.Added());
    tray.SetHiddenInTray(true);
    EXPECT_TRUE(tray.HiddenInTray());
    EXPECT_TRUE(tray.Added());
    EXPECT_FALSE(owner.isVisible());
    tray.SetHiddenInTray(false);
    EXPECT_FALSE(tray.Added());
    EXPECT_TRUE(owner.isVisible());

    tray.setEnabled(true);
    // An icon that was enabled beforehand has to survive a round of hiding and restoring, unlike
    // the one above that appeared only for the hiding.
    tray.SetHiddenInTray(true);
    tray.SetHiddenInTray(false);
    EXPECT_TRUE(tray.Added());
    EXPECT_TRUE(tray.Enabled());

    // Switching the icon off while hidden leaves it there until the window is back.
    tray.SetHiddenInTray(true);
    tray.setEnabled(false);
    EXPECT_TRUE(tray.Added());
    tray.SetHiddenInTray(false);
    EXPECT_FALSE(tray.Added());

    // The state it already has changes nothing.
    owner.hide();
    // The window was hidden directly, so the tray still counts as not hidden and the call must not
    // bring the window back.
    tray.SetHiddenInTray(false);
    EXPECT_FALSE(owner.isVisible());
}

TEST_F(TrayIcon, WithoutANotificationAreaHidingMinimises)
{
    trayAvailable = false;
    tray.SetHiddenInTray(true);
    // Qt counts a minimised window as visible, so both checks hold together.
    EXPECT_TRUE(owner.isVisible());
    EXPECT_TRUE(owner.isMinimized());
    tray.SetHiddenInTray(false);
    EXPECT_TRUE(owner.isVisible());
    EXPECT_FALSE(owner.isMinimized());
}

TEST_F(TrayIcon, LeftClickRestoresOnlyWithAutoRestore)
{
    tray.SetHiddenInTray(true);
    click(QSystemTrayIcon::Trigger);
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_TRUE(tray.HiddenInTray());
    EXPECT_FALSE(owner.isVisible());

    tray.setAutoRestore(true);
    bool restoredBeforeClick = false;
    // Samples the state at the moment OnClick fires, which proves that restoring comes before the
    // signal.
    QObject::connect(&tray, &TTrayIcon::OnClick, [&] { restoredBeforeClick = !tray.HiddenInTray(); });
    click(QSystemTrayIcon::Trigger);
    EXPECT_EQ(clicks.size(), 2);
    EXPECT_TRUE(restoredBeforeClick);
    EXPECT_TRUE(owner.isVisible());

    click(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(doubleClicks.size(), 1);
    // A double click does not count as a further single click.
    EXPECT_EQ(clicks.size(), 2);
}

TEST_F(TrayIcon, RightClickReportsOnlyWithAPopupMenu)
{
    click(QSystemTrayIcon::Context);
    EXPECT_EQ(rightClicks.size(), 0);

    QMenu menu;
    menu.addAction("&Restore");
    tray.setPopupMenu(&menu);
    EXPECT_EQ(tray.systemTrayIcon()->contextMenu(), &menu);
    click(QSystemTrayIcon::Context);
    ASSERT_EQ(rightClicks.size(), 1);
    EXPECT_EQ(rightClicks[0][0].value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(rightClicks[0][1].value<Qt::KeyboardModifiers>(), Qt::NoModifier);
    EXPECT_EQ(clicks.size(), 0);
}

}

/*
 * Finds the actions of either side and of the window through menus_ and changes their look and
 * state. A running transfer is noted per side, while the two-day filter and the transfer buttons
 * change on both sides at once.
 */
#include "mainwindow/TForm1.h"

#include "mainwindow/MainMenus.h"
#include "mainwindow/SideActions.h"
#include "mainwindow/ToolbarImages.h"
#include "mainwindow/WindowActions.h"

#include <QAction>

// The named commands of the window, and the one record of which side a transfer owns.

namespace {
constexpr int kStopRunningImage = 7;
constexpr int kStopIdleImage = 8;
}

const SideActions& TForm1::sideActions(Side s) const
{
    return menus_->sideActions(s);
}

const WindowActions& TForm1::windowActions() const
{
    return menus_->windowActions();
}

void TForm1::showTransferRunning(Side s, bool running)
{
    // Flag, image and enabled state change together here, so the stop action can be used only
    // while its side's flag is set.
    transferRuns_[sideIndex(s)] = running;
    QAction* stop = sideActions(s).stop;
    toolbarimages::setImage(stop, running ? kStopRunningImage : kStopIdleImage);
    stop->setEnabled(running);
}

void TForm1::showTwoDayFilter(bool shown)
{
    for (Side s : bothSides)
        sideActions(s).twoDayFilter->setVisible(shown);
    windowActions().twoDayFilterMenu->setVisible(shown);
}

void TForm1::enableTransferButtons(bool enabled)
{
    for (Side s : bothSides)
        sideActions(s).transfer->setEnabled(enabled);
}

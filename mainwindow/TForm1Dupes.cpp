/*
 * Starts the duplicate filter for buttons, menus and race mode, and decides in DupeThreadDone what
 * follows when a run ends. The two-day filter is two such runs in a row: TwoDayDupe changes to
 * yesterday's folder and starts the first, and DupeThreadDone changes to today's folder and starts
 * the second. TwoDayState carries this between the calls: 1 while the first run is under way, 2
 * during the second, 0 after it.
 */
#include "mainwindow/TForm1.h"
#include "mainwindow/TForm1Hosts.h"

#include "core/TextUtils.h"
#include "core/dupes/DupeFilter.h"
#include "core/dupes/DupeFilterRunner.h"
#include "core/queue/RaceMode.h"
#include "engine/TFtpClient.h"
#include "mainwindow/SideActions.h"
#include "mainwindow/StatusWriter.h"
#include "mainwindow/WindowActions.h"
#include "platform/ExceptionGuard.h"
#include "platform/gui/Ui.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <stdexcept>

// The duplicate filter: runs, the two-day filter and the race mode.

namespace {

// The buttons come back on for both sides through TForm1Hosts::showFilterEnded.
void disableFilterButtons(TForm1& form)
{
    for (Side s : bothSides) {
        form.sideActions(s).filterDupes->setEnabled(false);
        form.sideActions(s).twoDayFilter->setEnabled(false);
    }
}

}

// Creates the runner at its first use. The finished signal is connected in the same branch, so
// later calls add no second connection and DupeThreadDone is not called twice for one run.
DupeFilterRunner& TForm1::dupeFilter()
{
    if (!dupeFilter_) {
        dupeFilter_ = new DupeFilterRunner(*hosts_, this);
        connect(dupeFilter_, &DupeFilterRunner::finished, this,
                platform::guardedSlot(this, [this] { DupeThreadDone(); }));
    }
    return *dupeFilter_;
}

RaceMode& TForm1::raceMode()
{
    if (!raceMode_)
        raceMode_ = new RaceMode(*hosts_, this);
    return *raceMode_;
}

void TForm1::RemoveDupes1Click()
{
    dupeFilter().start();
}

void TForm1::FilterDupes1Click()
{
    RemoveDupes1Click();
}

void TForm1::Action1Execute()
{
    RemoveDupes1Click();
}

void TForm1::DupeThreadDone()
{
    // State 2 has to be tested before state 1, because the block for 1 sets it to 2. In the
    // opposite order the same call would announce completion while the second run had only just
    // started. Traced: the first end turns 1 into 2, the second end turns 2 into 0 and writes the
    // notice.
    if (twoDayFilter().TwoDayState == 2) {
        twoDayFilter().TwoDayState = 0;
        AddStatus(" 2 Day Dupe Complete", StatusColor::Notice);
    }
    if (twoDayFilter().TwoDayState == 1) {
        disableFilterButtons(*this);
        const Side s = twoDayFilter().TwoDaySide;
        twoDayFilter().TwoDayState = 2;
        if (FtpClient(s).Connected())
            FtpClient(s).ChangeDirectory(twoDayFilter().TwoDayFolder.toUtf8());
        RemoveDupes1Click();
    }
    // Queueing and transferring happen later, outside this end event.
    if (windowActions().race->isChecked())
        raceMode().filterRunEnded(dupeFilter().lastRunApplied());
}

void TForm1::TwoDayDupe()
{
    const Side s = ActiveSide();
    QString answer = side(s).CurrentDir;
    if (!platform::ui()->inputBox(this, "Two Day Dupe", "Todays Date Directory", answer) || answer.isEmpty())
        return;
    const QString today = IncludeTrailingSlash(answer);
    const int year = currentYear ? currentYear() : QDate::currentDate().year();
    const dupefilter::Yesterday yesterday = dupefilter::yesterdayFolder(today, year);
    // A day that is not a number is raised as an exception, while other errors only beep. Both
    // leave before the two-day state or the buttons are touched.
    if (yesterday.error == dupefilter::Yesterday::Error::DayNotANumber)
        throw std::invalid_argument(
            QStringLiteral("'%1' is not a valid integer value").arg(yesterday.dayText).toStdString());
    if (yesterday.error != dupefilter::Yesterday::Error::None) {
        QApplication::beep();
        return;
    }
    // Without a connection the change of folder could not list anything to compare.
    if (!FtpClient(s).Connected())
        return;
    twoDayFilter().TwoDayFolder = today;
    twoDayFilter().TwoDaySide = s;
    disableFilterButtons(*this);
    FtpClient(s).ChangeDirectory(IncludeTrailingSlash(yesterday.folder).toUtf8());
    // Set before the run starts, because DupeThreadDone looks at it when the run ends; without it
    // today's folder would not get its turn.
    twoDayFilter().TwoDayState = 1;
    RemoveDupes1Click();
}

void TForm1::ToolButton21Click()
{
    SetActiveSide(Side::Left);
    TwoDayDupe();
    sideActions(Side::Left).twoDayFilter->setEnabled(true);
}

void TForm1::ToolButton22Click()
{
    SetActiveSide(Side::Right);
    TwoDayDupe();
    sideActions(Side::Right).twoDayFilter->setEnabled(true);
}

void TForm1::Left1Click()
{
    ToolButton21Click();
}

void TForm1::Right1Click()
{
    ToolButton22Click();
}

void TForm1::dupeExecute()
{
    if (sideActions(Side::Left).twoDayFilter->isVisible())
        TwoDayDupe();
}

void TForm1::Race1Click()
{
    QAction* race = windowActions().race;
    if (race->isChecked()) {
        race->setChecked(false);
        raceMode().stop();
        return;
    }
    // Checked before the run starts, since DupeThreadDone passes the result to race mode only
    // while this action is checked.
    race->setChecked(true);
    RemoveDupes1Click();
}

#include "mainwindow/TForm1.h"

#include <QLabel>

// How the panes present their lists: columns, summaries, pane toggles, find. Entry points that are still empty do nothing yet.

void TForm1::AutoSizeColumns(QTreeWidget*)
{
}

void TForm1::ShowListSummary(QTreeWidget*, QLabel*)
{
}

void TForm1::MultiTimerTimer()
{
}

void TForm1::PopUpPopup()
{
}

void TForm1::Size1Click()
{
}

void TForm1::Date1Click()
{
}

void TForm1::Owner1Click()
{
}

void TForm1::group1Click()
{
}

void TForm1::Attrib1Click()
{
}

void TForm1::Status1Click()
{
}

void TForm1::Queue2Click()
{
}

void TForm1::Find1Click()
{
}

void TForm1::FindNext1Click()
{
}

void TForm1::SetActiveSide(Side s)
{
    activeSide_ = s;
    for (Side each : bothSides) {
        QLabel* caption = pane(each).captionPanel;
        QPalette palette = caption->palette();
        palette.setColor(QPalette::Window, platform::toQColor(each == s ? clYellow : clBtnFace));
        caption->setPalette(palette);
    }
}

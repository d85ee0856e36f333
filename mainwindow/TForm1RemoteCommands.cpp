#include "mainwindow/TForm1.h"

#include "engine/TFtpClient.h"
#include "mainwindow/QueueRunner.h"
#include "mainwindow/ToolbarImages.h"

#include <QAction>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

// Commands on the remote files and folders of the active side. Entry points that are still empty do nothing yet.

void TForm1::Move1Click()
{
}

void TForm1::Delete1Click()
{
}

void TForm1::Rename1Click()
{
}

void TForm1::MakeDirectory1Click()
{
}

void TForm1::ChangeDirectory1Click()
{
}

void TForm1::CopyDirectory1Click()
{
}

void TForm1::AbortClick()
{
    StopRequested = true;
    for (const char* name : {"ToolButton17", "ToolButton18"}) {
        toolbarimages::setImage(item(name), 8);
        item(name)->setEnabled(false);
    }
    item("ToolButton6")->setEnabled(true);
    item("ToolButton14")->setEnabled(true);
    if (LVdelete()->isVisible())
        queueArea()->setCurrentWidget(LvQueue());
    // A run waiting for its servers ends at once rather than after the file.
    if (queueRunner().isRunning())
        for (Side s : bothSides)
            FtpClient(s).Cancel();
}

void TForm1::ViewRawDirectory1Click()
{
}

void TForm1::CopyDirectorytoClipboard1Click()
{
}

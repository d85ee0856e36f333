#pragma once

#include "mainwindow/RemoteSelectionHost.h"

#include <QByteArray>
#include <QList>
#include <QString>

// One row of the delete list as it is shown: the path and its kind's picture.
struct DeleteListRow {
    QString path;
    int kind = 0;
};

// What a remote delete needs of the main window besides the side's selection: the tree it
// takes deleted folders out of, the delete list it shows its work in, the stop request and a
// message box.
class RemoteDeleterHost : public RemoteSelectionHost {
public:
    virtual void removeTreeFolder(Side side, const QByteArray& rawPath) = 0;
    virtual void inform(const QString& text) = 0;  // a message box

    // The delete list (LVdelete).
    virtual void insertDeleteRows(int at, const QList<DeleteListRow>& rows) = 0;
    virtual void removeDeleteRow(int at) = 0;
    virtual void clearDeleteRows() = 0;

    virtual bool stopRequested() = 0;
    virtual void setStopRequested(bool on) = 0;
    virtual void stopAction() = 0;  // the stop buttons' clean-up
};

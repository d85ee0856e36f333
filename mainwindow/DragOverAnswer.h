#pragma once

#include "platform/ExceptionGuard.h"

#include <QDragMoveEvent>
#include <QObject>

// Answers a drag-enter/move: accepts the proposed action when accepts() says so (asked with
// exceptions guarded against guard), else ignores it so the cursor shows "no drop".
template <typename F>
void answerDragOver(QObject* guard, QDragMoveEvent* drag, F&& accepts)
{
    bool accepted = false;
    platform::guarded(guard, [&] { accepted = accepts(); });
    if (accepted)
        drag->acceptProposedAction();
    else
        drag->ignore();
}

// Answers a drop: taken as a copy (the source keeps its rows whatever the modifiers proposed),
// or refused.
inline void answerDrop(QDropEvent* drop, bool taken)
{
    if (taken) {
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
    } else {
        drop->ignore();
    }
}

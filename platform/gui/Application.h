#pragma once

#include "platform/ExceptionGuard.h"

#include <QApplication>

namespace platform {

// The program's application object. Its notify() is the last backstop: an exception that an
// event handler let escape goes to the application-wide handler with the receiver as sender,
// and the event counts as not handled. Handlers the program binds itself go through
// guarded()/connectGuarded() and never get this far.
class TarnwickApplication : public QApplication {
    Q_OBJECT
public:
    TarnwickApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}

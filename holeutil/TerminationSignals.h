#pragma once

#include <QObject>

namespace lurno {

// Turns SIGTERM, SIGINT and SIGHUP (a session ending, a kill) into an orderly end of the
// event loop, so the program still removes its hook and saves its settings.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);

signals:
    void terminationRequested();
};

}

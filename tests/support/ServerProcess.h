#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

// A server program run as a child of the test: killed when the test process dies (so no
// server outlives a crashed test) and stopped with SIGTERM, then SIGKILL, by stop().
class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess() { stop(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool start(const QString& program, const QStringList& arguments, quint16 port, QString* error);
    void stop();
    bool running() const { return process_.state() != QProcess::NotRunning; }
    qint64 pid() const { return process_.processId(); }
    QString output();

private:
    QProcess process_;
};

}

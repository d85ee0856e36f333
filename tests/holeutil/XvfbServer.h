#pragma once

#include <QString>

#include <sys/types.h>

namespace lurnotest {

// A private Xvfb for one test program. The server picks a free display number itself
// (-displayfd), so parallel test programs never race for one; every wait is bounded.
class XvfbServer {
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Starts the server and points DISPLAY at it. false (with a reason) when it cannot run.
    bool start(QString* error);
    void stop();
    const QString& display() const { return display_; }

    // Tests fail instead of skipping when LURNO_REQUIRE_X11=1, so a missing server cannot
    // turn the suite green.
    static bool required();

private:
    pid_t pid_ = -1;
    QString display_;
};

}

#pragma once

#include <QtGlobal>

namespace testsupport {

// A loopback TCP port that was free a moment ago (bound to port 0 and released).
quint16 freeLoopbackPort();

// A listening socket on 127.0.0.1 at a free port (the descriptor, -1 when it cannot listen;
// the caller closes it).
int listenOnLoopback(int backlog, quint16* port);

// The first port of `count` consecutive loopback ports that are free right now, picked at
// random in 20000..60000 so parallel tests rarely meet.
quint16 freeLoopbackPortRange(int count);

// Waits until a TCP connect to 127.0.0.1:port succeeds and the peer sends something
// (an FTP greeting), at most timeoutMs. No event loop is needed.
bool waitForGreeting(quint16 port, int timeoutMs);

}

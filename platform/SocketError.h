#pragma once

namespace platform {

// Socket errors use the Winsock numbers (10000 + the BSD errno), the ones the error table
// and every caller know. A non-blocking connect's EINPROGRESS and EAGAIN both become 10035.
constexpr int kWouldBlock = 10035;

// Maps a Linux errno to its Winsock number; an errno without one is returned unchanged.
int winsockErrorFromErrno(int err);

// The calling thread's last socket error (Winsock number), set by every platform socket call.
int lastSocketError();
void setLastSocketError(int winsockError);

}

/*
 * Translates errno values through a fixed switch and keeps the latest socket error in a per-thread
 * variable. The two halves are independent: storing does no mapping, so callers convert an errno
 * before they pass it to setLastSocketError().
 */
#include "platform/SocketError.h"

#include <cerrno>

namespace platform {

// The numbers cannot be computed from Linux's errno, whose values differ from BSD's: ECONNREFUSED
// is 111 on Linux but 61 on BSD, hence 10061.
int winsockErrorFromErrno(int err)
{
    switch (err) {
    case 0: return 0;
    case EINTR: return 10004;
    case EBADF: return 10009;
    case EACCES:
    case EPERM: return 10013;  // Linux answers EPERM for a connect a firewall blocks
    case EFAULT: return 10014;
    case EINVAL: return 10022;
    case EMFILE:
    case ENFILE: return 10024;
    case EAGAIN:
    case EINPROGRESS: return kWouldBlock;  // Winsock's non-blocking connect reports would-block
    case EALREADY: return 10037;
    case ENOTSOCK: return 10038;
    case EDESTADDRREQ: return 10039;
    case EMSGSIZE: return 10040;
    case EPROTOTYPE: return 10041;
    case ENOPROTOOPT: return 10042;
    case EPROTONOSUPPORT: return 10043;
    case ESOCKTNOSUPPORT: return 10044;
    case EOPNOTSUPP: return 10045;
    case EPFNOSUPPORT: return 10046;
    case EAFNOSUPPORT: return 10047;
    case EADDRINUSE: return 10048;
    case EADDRNOTAVAIL: return 10049;
    case ENETDOWN: return 10050;
    case ENETUNREACH: return 10051;
    case ENETRESET: return 10052;
    case ECONNABORTED: return 10053;
    case ECONNRESET:
    case EPIPE: return 10054;  // a send after the peer reset: tell the user the peer reset
    case ENOBUFS:
    case ENOMEM: return 10055;
    case EISCONN: return 10056;
    case ENOTCONN: return 10057;
    case ESHUTDOWN: return 10058;
    case ETOOMANYREFS: return 10059;
    case ETIMEDOUT: return 10060;
    case ECONNREFUSED: return 10061;
    case ELOOP: return 10062;
    case ENAMETOOLONG: return 10063;
    case EHOSTDOWN: return 10064;
    case EHOSTUNREACH: return 10065;
    case ENOTEMPTY: return 10066;
    case EUSERS: return 10068;
    case EDQUOT: return 10069;
    case ESTALE: return 10070;
    case EREMOTE: return 10071;
    // Unmapped values stay recognisable by their size: ENOENT comes back as 2, far below 10000.
    default: return err;
    }
}

// One value per thread, so a failure on one thread cannot overwrite what another is about to read.
// It starts at 0, meaning no error.
static thread_local int t_lastError = 0;

int lastSocketError()
{
    return t_lastError;
}
void setLastSocketError(int winsockError)
{
    t_lastError = winsockError;
}

}

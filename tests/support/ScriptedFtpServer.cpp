/*
 * Plays a prepared list of FTP steps against each client that connects. The builder calls fill the
 * script, start() opens the listener and launches the thread, and that thread accepts clients one
 * after another and walks the script for each. Command lines and uploaded bytes are gathered under
 * a mutex so the test can read them meanwhile. Waits are cut into short slices that check the stop
 * flag, which lets stop() join the thread soon.
 */
#include "tests/support/ScriptedFtpServer.h"
#include "tests/support/FreePort.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {
// No step waits longer than this for the client: a broken test ends instead of hanging.
constexpr int kStepTimeoutMs = 10000;

// True also when the peer has closed, which the following recv() reports as 0. False means either
// a timeout or a stop, and callers treat both as the end of the step.
bool waitReadable(int fd, int ms, const std::atomic<bool>& stopping)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!stopping) {
        pollfd p{fd, POLLIN, 0};
        int rc = ::poll(&p, 1, 50);
        if (rc > 0)
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
    }
    return false;
}

void sendAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (n <= 0)
            return;
        done += n;
    }
}
}

ScriptedFtpServer::ScriptedFtpServer() = default;

ScriptedFtpServer::~ScriptedFtpServer()
{
    stop();
}

// Fill the script before start(): the server thread walks script_ without a lock.
ScriptedFtpServer& ScriptedFtpServer::add(Step::Kind kind, QByteArray bytes, int number)
{
    script_.push_back(Step{kind, std::move(bytes), number});
    return *this;
}

ScriptedFtpServer& ScriptedFtpServer::send(const QByteArray& bytes)
{
    return add(Step::Send, bytes);
}
ScriptedFtpServer& ScriptedFtpServer::expect(int lines)
{
    return add(Step::Expect, {}, lines);
}
ScriptedFtpServer& ScriptedFtpServer::sleep(int ms)
{
    return add(Step::Sleep, {}, ms);
}
ScriptedFtpServer& ScriptedFtpServer::close()
{
    return add(Step::Close);
}
ScriptedFtpServer& ScriptedFtpServer::reset()
{
    return add(Step::Reset);
}
ScriptedFtpServer& ScriptedFtpServer::hold()
{
    return add(Step::Hold);
}
ScriptedFtpServer& ScriptedFtpServer::listenData()
{
    return add(Step::ListenData);
}
ScriptedFtpServer& ScriptedFtpServer::sendData(const QByteArray& bytes)
{
    return add(Step::SendData, bytes);
}
ScriptedFtpServer& ScriptedFtpServer::receiveData()
{
    return add(Step::ReceiveData);
}
ScriptedFtpServer& ScriptedFtpServer::flood(const QByteArray& bytes)
{
    return add(Step::Flood, bytes);
}
ScriptedFtpServer& ScriptedFtpServer::floodData(const QByteArray& bytes)
{
    return add(Step::FloodData, bytes);
}

bool ScriptedFtpServer::start()
{
    // Clients are served one at a time, so the backlog keeps further ones waiting until the
    // current connection ends.
    listenFd_ = listenOnLoopback(8, &port_);
    if (listenFd_ < 0)
        return false;
    thread_ = std::thread([this] { run(); });
    return true;
}

// The flag comes first so the thread leaves its loops, and the listener is closed only after the
// join because the thread still uses it. A second call, as from the destructor after an explicit
// stop(), does nothing more.
void ScriptedFtpServer::stop()
{
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
    if (listenFd_ >= 0)
        ::close(listenFd_);
    listenFd_ = -1;
}

QList<QByteArray> ScriptedFtpServer::commands() const
{
    std::lock_guard lock(mutex_);
    return commands_;
}

QByteArray ScriptedFtpServer::received() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

void ScriptedFtpServer::run()
{
    while (!stopping_) {
        if (!waitReadable(listenFd_, 100, stopping_))
            continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        ++connections_;
        play(fd);
    }
}

// Bytes after the first LF stay in pending for the next call. If "USER u\r\nPASS p\r\n" arrives in
// one piece, the first call yields "USER u" and the second yields "PASS p" without touching the
// socket.
bool ScriptedFtpServer::readLine(int fd, QByteArray& pending, QByteArray& line)
{
    for (;;) {
        qsizetype lf = pending.indexOf('\n');
        if (lf >= 0) {
            line = pending.left(lf + 1);
            pending.remove(0, lf + 1);
            while (line.endsWith('\n') || line.endsWith('\r'))
                line.chop(1);
            return true;
        }
        if (!waitReadable(fd, kStepTimeoutMs, stopping_))
            return false;
        char buf[4096];
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            return false;
        pending.append(buf, n);
    }
}

// Takes only complete lines; an unfinished one stays in pending until the rest of it arrives.
void ScriptedFtpServer::recordLines(QByteArray& pending)
{
    for (qsizetype lf = pending.indexOf('\n'); lf >= 0; lf = pending.indexOf('\n')) {
        QByteArray line = pending.left(lf);
        pending.remove(0, lf + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        std::lock_guard lock(mutex_);
        commands_.append(line);
    }
}

// Sends bytes over and over until the peer closes (or stop()); with pending, what the peer
// sends meanwhile is kept as command lines.
void ScriptedFtpServer::floodUntilClosed(int fd, const QByteArray& bytes, QByteArray* pending)
{
    QByteArray block;
    // The pattern is repeated into a large block so that one send() moves many copies. bytes must
    // not be empty, or the block would never grow.
    while (block.size() < 65536)
        block += bytes;
    qsizetype offset = 0;
    while (!stopping_) {
        // Reading goes on beside writing, so that the client's commands are taken in and its close
        // is noticed.
        pollfd p{fd, POLLIN | POLLOUT, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        if (p.revents & (POLLERR | POLLHUP))
            return;
        if (p.revents & POLLIN) {
            char buf[4096];
            ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN))
                return;
            if (n > 0 && pending) {
                pending->append(buf, n);
                recordLines(*pending);
            }
        }
        if (p.revents & POLLOUT) {
            // Without MSG_DONTWAIT a send larger than the free buffer space could block, and
            // stop() would go unnoticed.
            ssize_t n = ::send(fd, block.constData() + offset, size_t(block.size() - offset),
                               MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && errno != EAGAIN)
                return;
            if (n > 0) {
                flooded_ += n;
                // A partial send resumes where it ended, so the pattern stays unbroken. With 10
                // input bytes the block holds 65540; 3000 bytes sent from offset 60000 lead to
                // 63000, and 2540 more wrap to 0.
                offset = (offset + n) % block.size();
            }
        }
    }
}

// An open passive listener wins over the last PORT address. It serves one connection and is then
// closed and set to -1, so play() does not close it again; after a timeout it stays open for
// play() to clean up.
int ScriptedFtpServer::dataConnection(int& dataListener)
{
    if (dataListener >= 0) {
        if (!waitReadable(dataListener, kStepTimeoutMs, stopping_))
            return -1;
        int fd = ::accept4(dataListener, nullptr, nullptr, SOCK_CLOEXEC);
        ::close(dataListener);
        dataListener = -1;
        return fd;
    }
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(portPort_);
    sa.sin_addr.s_addr = htonl(portAddress_);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void ScriptedFtpServer::play(int fd)
{
    QByteArray pending;
    int dataListener = -1;
    QByteArray pasvText;
    bool closed = false;
    for (const Step& step : script_) {
        // Hold ends the walk, so steps placed after it are not played.
        if (stopping_ || closed || step.kind == Step::Hold)
            break;
        switch (step.kind) {
        case Step::Send: {
            QByteArray bytes = step.bytes;
            // Uses the address from the latest listenData step, which therefore has to come
            // earlier in the script.
            bytes.replace("{pasv}", pasvText);
            sendAll(fd, bytes);
            break;
        }
        case Step::Expect:
            for (int i = 0; i < step.number; ++i) {
                QByteArray line;
                if (!readLine(fd, pending, line)) {
                    // The break leaves only the line loop; the flag is what ends the script before
                    // the next step.
                    closed = true;
                    break;
                }
                if (line.startsWith("PORT ")) {
                    QList<QByteArray> n = line.mid(5).split(',');
                    if (n.size() == 6) {
                        // PORT 127,0,0,1,200,21 gives address 0x7F000001 and port 200 * 256 + 21 =
                        // 51221, both in host byte order until dataConnection() converts them.
                        portAddress_ = (n[0].toUInt() << 24) | (n[1].toUInt() << 16) | (n[2].toUInt() << 8)
                                       | n[3].toUInt();
                        portPort_ = quint16(n[4].toUInt() * 256 + n[5].toUInt());
                    }
                }
                // The lock lasts for one pass, so it is not held while readLine() waits for the
                // client.
                std::lock_guard lock(mutex_);
                commands_.append(line);
            }
            break;
        case Step::Sleep:
            for (int waited = 0; waited < step.number && !stopping_; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            break;
        case Step::Close:
            ::shutdown(fd, SHUT_WR);
            closed = true;
            break;
        case Step::Reset: {
            linger l{1, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
            ::close(fd);
            // Marks the descriptor as gone, so the cleanup at the end does not close it a second
            // time.
            fd = -1;
            closed = true;
            break;
        }
        case Step::Hold: break;  // the end of the script holds the connection anyway
        case Step::ListenData: {
            quint16 p = 0;
            dataListener = listenOnLoopback(1, &p);
            // The port is sent as high and low byte: 51221 becomes 200,21.
            pasvText = QByteArray("127,0,0,1,") + QByteArray::number(p >> 8) + ',' + QByteArray::number(p & 255);
            break;
        }
        case Step::SendData: {
            int data = dataConnection(dataListener);
            if (data >= 0) {
                sendAll(data, step.bytes);
                ::shutdown(data, SHUT_WR);
                // Let the client read everything before the descriptor goes.
                waitReadable(data, 2000, stopping_);
                ::close(data);
            }
            break;
        }
        case Step::Flood:
            // A command half read by an earlier expect() is in pending and gets completed here.
            floodUntilClosed(fd, step.bytes, &pending);
            closed = true;
            break;
        case Step::FloodData: {
            int data = dataConnection(dataListener);
            if (data >= 0) {
                floodUntilClosed(data, step.bytes, nullptr);
                ::close(data);
            }
            break;
        }
        case Step::ReceiveData: {
            int data = dataConnection(dataListener);
            QByteArray got;
            while (data >= 0 && waitReadable(data, kStepTimeoutMs, stopping_)) {
                char buf[16384];
                ssize_t n = ::recv(data, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                got.append(buf, n);
            }
            if (data >= 0)
                ::close(data);
            // Added only when the transfer is over, so received() shows whole uploads, joined in
            // order when there are several.
            std::lock_guard lock(mutex_);
            received_ += got;
            break;
        }
        }
    }
    if (dataListener >= 0)
        ::close(dataListener);
    if (fd >= 0) {
        // After the script the connection stays until the client goes (or stop()).
        while (!closed && !stopping_) {
            if (!waitReadable(fd, 100, stopping_))
                continue;
            char buf[512];
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0)
                break;
            pending.append(buf, n);
            QByteArray line;
            // The check for LF means readLine() finds a full line at once and does not wait here.
            while (pending.contains('\n') && readLine(fd, pending, line)) {
                std::lock_guard lock(mutex_);
                commands_.append(line);
            }
        }
        ::close(fd);
    }
}

}

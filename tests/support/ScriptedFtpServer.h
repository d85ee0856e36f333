#pragma once

#include <QByteArray>
#include <QList>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace testsupport {

// An FTP server on 127.0.0.1 that plays a script, for the replies real servers do not send on
// cue (silent or "421" greetings, odd multi-line replies, a refused PORT, a connection dropped
// in mid-reply, a refused REST). It runs on its own thread with blocking sockets; every
// accepted connection plays the whole script once.
//
//   ScriptedFtpServer s;
//   s.send("220 hi\r\n").expect().send("331 pw\r\n").expect().send("230 ok\r\n").hold();
//   ASSERT_TRUE(s.start());
//   ... client.Port = s.port() ...
//   s.commands()  // every command line the client sent, without CR LF
//
// Data connections: listenData() opens a passive listener, and "{pasv}" in a later send()
// becomes its "127,0,0,1,h,l"; sendData()/receiveData() then use the first data connection:
// the one accepted on that listener, else one opened to the address of the last PORT command.
//
// Hostile servers: flood() sends its bytes on the control connection again and again until the
// client closes it (command lines that come meanwhile are recorded); floodData() does the same
// on the data connection, then the script goes on. flooded() counts the bytes they sent.
class ScriptedFtpServer {
public:
    ScriptedFtpServer();
    ~ScriptedFtpServer();
    ScriptedFtpServer(const ScriptedFtpServer&) = delete;
    ScriptedFtpServer& operator=(const ScriptedFtpServer&) = delete;

    ScriptedFtpServer& send(const QByteArray& bytes);  // raw bytes on the control connection
    ScriptedFtpServer& expect(int lines = 1);          // read (and record) command lines
    ScriptedFtpServer& sleep(int ms);
    ScriptedFtpServer& close();  // orderly close of the control connection
    ScriptedFtpServer& reset();  // close with RST
    ScriptedFtpServer& hold();   // keep the connection until stop()
    ScriptedFtpServer& listenData();
    ScriptedFtpServer& sendData(const QByteArray& bytes);  // send, then close the data connection
    ScriptedFtpServer& receiveData();                      // read to EOF into received()
    ScriptedFtpServer& flood(const QByteArray& bytes);
    ScriptedFtpServer& floodData(const QByteArray& bytes);

    bool start();
    void stop();
    quint16 port() const { return port_; }
    QList<QByteArray> commands() const;
    QByteArray received() const;
    int connections() const { return connections_; }
    qint64 flooded() const { return flooded_; }

private:
    struct Step {
        enum Kind { Send, Expect, Sleep, Close, Reset, Hold, ListenData, SendData, ReceiveData, Flood, FloodData } kind;
        QByteArray bytes;
        int number = 0;
    };
    ScriptedFtpServer& add(Step::Kind kind, QByteArray bytes = {}, int number = 0);
    void run();
    void play(int fd);
    bool readLine(int fd, QByteArray& pending, QByteArray& line);
    int dataConnection(int& dataListener);
    void floodUntilClosed(int fd, const QByteArray& bytes, QByteArray* pending);
    void recordLines(QByteArray& pending);

    std::vector<Step> script_;
    int listenFd_ = -1;
    quint16 port_ = 0;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::atomic<qint64> flooded_{0};
    mutable std::mutex mutex_;
    QList<QByteArray> commands_;
    QByteArray received_;
    quint32 portAddress_ = 0;
    quint16 portPort_ = 0;
};

}

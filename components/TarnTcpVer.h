#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

namespace platform {
class EventSocket;
}

// What a version server sent so far, judged: the version text, a failure, or wait for more.
struct VersionAnswer {
    enum Kind { Incomplete, Text, Failure };
    Kind kind = Incomplete;
    QString text;  // the version text, or the reason of the failure
};

// Judges the bytes received for the version request. `ended` is true once nothing more will
// come (the server closed, or the receive limit was reached). An HTTP answer gives its body
// (at most MaxVersionBytes), an error status a failure; an answer without a status line is
// taken whole as the version text, as very old servers send it.
inline constexpr int MaxVersionBytes = 255;
VersionAnswer JudgeVersionAnswer(const QByteArray& received, bool ended);

// The update check: asks one web server for one short text (the newest version) with a single
// GET request and hands the text over. Every Check() ends in exactly one OnData or one OnError,
// delivered after Check() has returned; it never waits longer than TimeoutMs.
class TTarnTCPVer : public QObject {
    Q_OBJECT
public:
    explicit TTarnTCPVer(QObject* parent = nullptr);
    ~TTarnTCPVer() override;

    QString Host() const { return host_; }
    void setHost(const QString& host) { host_ = host; }
    QString URL() const { return url_; }
    void setURL(const QString& url) { url_ = url; }
    quint16 Port() const { return port_; }
    void setPort(quint16 port) { port_ = port; }
    int TimeoutMs() const { return timeoutMs_; }
    void setTimeoutMs(int ms) { timeoutMs_ = ms; }

    // Starts one request and returns at once; a check still running is dropped without an event.
    void Check();
    bool Busy() const { return socket_ != nullptr; }

    // The request as sent, e.g. "GET /~tarn/ver.txt HTTP/1.0" CR LF "Host: example.org" CR LF CR LF.
    QByteArray Request() const;

signals:
    void OnData(const QString& data);
    void OnError(const QString& error);

private:
    void connected(int error);
    void received();
    void closed();
    void judge(bool ended);
    void finish(const VersionAnswer& answer);
    void fail(const QString& reason);
    void dropSocket();

    platform::EventSocket* socket_ = nullptr;
    QTimer timeout_;
    QByteArray buffer_;
    quint64 generation_ = 0;  // a refusal queued by Check() belongs to its own check only
    QString host_;
    QString url_;
    quint16 port_ = 80;
    int timeoutMs_ = 15000;
};

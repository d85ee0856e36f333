#pragma once

#include "core/queue/FxpPeer.h"

#include <QSet>

class TFtpClient;

// A site-to-site peer over a bare control client: refused commands come back as their reply
// lines instead of exceptions, a cancelled or dead read as an empty line. The main window's
// sides build on it and add their own folder, listing and caption.
class ClientFxpPeer : public FxpPeer {
public:
    ClientFxpPeer(TFtpClient& client, Side side);

    TFtpClient& client() { return client_; }

    bool connected() const override;
    QByteArray sendCommand(const QByteArray& command) override;
    QByteArray transaction(const QByteArray& command) override;
    bool writeCommand(const QByteArray& command) override;
    bool writeAbort() override;
    QByteArray readLine(int timeoutMs = 0) override;
    QByteArray changeDirectory(const QByteArray& folder) override;
    QString currentDir() const override { return currentDir_; }
    QString siteAddress() const override;
    bool normalFxp() const override { return normalFxp_; }
    bool listsName(const QString& name) const override { return listedNames_.contains(name); }
    QString siteName() const override { return siteName_; }
    Side side() const override { return side_; }
    void setPartner(FxpPeer* partner) override;
    void log(const QString&) override {}

    // Asks the server for its folder (PWD) and keeps it with a trailing separator.
    void readCurrentDir();
    void setCurrentDir(const QString& dir) { currentDir_ = dir; }
    void setNormalFxp(bool on) { normalFxp_ = on; }
    void setSiteName(const QString& name) { siteName_ = name; }
    void setListedNames(QSet<QString> names) { listedNames_ = std::move(names); }

private:
    TFtpClient& client_;
    Side side_;
    QString currentDir_;
    bool normalFxp_ = false;
    QString siteName_;
    QSet<QString> listedNames_;
    quint64 readGeneration_ = 0;
};

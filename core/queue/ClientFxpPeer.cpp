/*
 * Runs one server's half of a site-to-site transfer over a single TFtpClient and turns engine
 * exceptions into replies, empty lines or false, so callers test return values instead of
 * catching. A written command is answered through a later readLine, while sendCommand and
 * transaction return their reply at once. The remembered folder follows accepted CWD replies or a
 * fresh query of the server.
 */
#include "core/queue/ClientFxpPeer.h"

#include "core/TextUtils.h"
#include "core/listing/ListingItem.h"
#include "engine/Exceptions.h"
#include "engine/ReplyRules.h"
#include "engine/TFtpClient.h"

#include <QTimer>

ClientFxpPeer::ClientFxpPeer(TFtpClient& client, Side side) : client_(client), side_(side) {}

bool ClientFxpPeer::connected() const
{
    return client_.Connected();
}

QByteArray ClientFxpPeer::sendCommand(const QByteArray& command)
{
    try {
        client_.SendCommand(command);
    } catch (const FTPException& e) {
        // A refusal still carries the server's line, so a 550 reaches the caller as text to judge;
        // other engine errors leave only an empty reply.
        return e.reply();
    } catch (const EngineException&) {
        return {};
    }
    // LastReply is a member of the client, so it counts as this command's answer only while the
    // connection still stands.
    return client_.Connected() ? client_.LastReply : QByteArray();
}

QByteArray ClientFxpPeer::transaction(const QByteArray& command)
{
    try {
        return client_.Transaction(command);
    } catch (const EngineException&) {
        return {};
    }
}

bool ClientFxpPeer::writeCommand(const QByteArray& command)
{
    try {
        client_.Writeln(command);
    } catch (const EngineException&) {
        return false;
    }
    return client_.Connected();
}

bool ClientFxpPeer::writeAbort()
{
    try {
        client_.WriteAbort();
    } catch (const EngineException&) {
        return false;
    }
    return client_.Connected();
}

QByteArray ClientFxpPeer::readLine(int timeoutMs)
{
    const quint64 generation = ++readGeneration_;
    // The bound lives only as long as this read: a timer left pending per read would pile up
    // over a long run, and every wait's own timer would be sorted in behind them all.
    QTimer bound;
    // Zero or less starts no timer, so such a read waits without a bound of its own.
    if (timeoutMs > 0) {
        bound.setSingleShot(true);
        // A cancel ends this read only, not a nested one, which has another generation.
        QObject::connect(&bound, &QTimer::timeout, &client_, [this, generation] {
            if (readGeneration_ == generation)
                client_.Cancel();
        });
        bound.start(timeoutMs);
    }
    QByteArray line;
    try {
        line = client_.ReadLn();
    } catch (const EngineException&) {
        line.clear();
    }
    // Moving the count on retires this read's number, so its timeout can no longer match and
    // cancel a later wait.
    ++readGeneration_;
    return line;
}

QByteArray ClientFxpPeer::changeDirectory(const QByteArray& folder)
{
    const QByteArray reply = sendCommand("CWD " + folder);
    // A refused CWD leaves the remembered folder as it was: after a 550 the old path stays.
    if (ftp::replyNumber(reply) >= 200 && ftp::replyNumber(reply) < 300)
        currentDir_ = decodeServerText(IncludeTrailingSlash(folder));
    return reply;
}

QString ClientFxpPeer::siteAddress() const
{
    return client_.RemoteAddress();
}

void ClientFxpPeer::setPartner(FxpPeer* partner)
{
    // The cast gives null both for no partner and for a peer of another type, and either clears
    // the companion.
    auto* other = dynamic_cast<ClientFxpPeer*>(partner);
    client_.setCompanion(other ? &other->client_ : nullptr);
}

void ClientFxpPeer::readCurrentDir()
{
    QString dir;
    try {
        dir = ftp::displayText(client_.CurrentDirectory());
    } catch (const EngineException&) {
    }
    // A failed query empties the folder instead of keeping an old one; no separator is added, so
    // callers can still test it with isEmpty.
    currentDir_ = dir.isEmpty() ? QString() : IncludeTrailingSlash(dir);
}

#pragma once

#include "core/Side.h"

#include <QByteArray>
#include <QString>

// One server of a site-to-site transfer as the transfer step sees it: its control connection,
// what the window knows about its side (current folder, address, listing, options), and its
// console colour. The main window implements it over a side; tests over a bare client.
class FxpPeer {
public:
    virtual ~FxpPeer() = default;

    virtual bool connected() const = 0;
    // A command whose reply is read at once: the first reply line, empty when the connection
    // is gone. sendCommand drops stale lines first; transaction does not.
    virtual QByteArray sendCommand(const QByteArray& command) = 0;
    virtual QByteArray transaction(const QByteArray& command) = 0;
    // Only sends the command; its reply is read with readLine. False when it could not be sent.
    virtual bool writeCommand(const QByteArray& command) = 0;
    // ABOR sent the way that reaches a server busy with a transfer; its replies are read with
    // readLine. False when it could not be sent.
    virtual bool writeAbort() = 0;
    // The next line from the server; empty when the connection closed, the wait was cancelled
    // or, with a time-out, no line came within timeoutMs.
    virtual QByteArray readLine(int timeoutMs = 0) = 0;
    // CWD through the side, which lists the folder it entered; returns the CWD's own reply.
    virtual QByteArray changeDirectory(const QByteArray& folder) = 0;

    virtual QString currentDir() const = 0;                 // with its trailing separator
    virtual QString siteAddress() const = 0;                // the dotted address the side connected to
    virtual bool normalFxp() const = 0;                     // the site asks for PASV on the destination
    virtual bool listsName(const QString& name) const = 0;  // the side's list has this exact name
    virtual QString siteName() const = 0;                   // the caption, for the statistics
    virtual Side side() const = 0;

    // Waits on this connection also end when the partner's connection closes or is cancelled,
    // so neither server can hold the transfer when the other one is gone. nullptr ends that.
    virtual void setPartner(FxpPeer* partner) = 0;

    // A line in the side's console colour.
    virtual void log(const QString& text) = 0;
};

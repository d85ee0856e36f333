#pragma once

#include "engine/ReplyRules.h"

#include <QByteArray>
#include <QString>
#include <exception>

// The engine's exception family. EngineException is the base class (also used for
// "Not Connected"); its message is what the user sees.
class EngineException : public std::exception {
public:
    explicit EngineException(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// Socket failures: lookups, connects, sends, accepts ("10061:Connection refused", ...).
class ESockError : public EngineException {
public:
    using EngineException::EngineException;
};

// A wait that was cancelled ("Socket send aborted", "Socket readln aborted").
class EAbortError : public ESockError {
public:
    using ESockError::ESockError;
};

// A command refused by the server; the message is the reply line with its CR LF.
class FTPException : public EngineException {
public:
    explicit FTPException(const QByteArray& reply) : EngineException(ftp::displayText(reply)), reply_(reply) {}
    const QByteArray& reply() const { return reply_; }

private:
    QByteArray reply_;
};

// A listing that brought more than its bound: the rows that came are not the folder.
class EListingTooLarge : public EngineException {
public:
    EListingTooLarge() : EngineException(QStringLiteral("List Error: listing too large")) {}
};

// A local file that could not be opened, created or written.
class EFileError : public EngineException {
public:
    using EngineException::EngineException;
};

#pragma once

#include "core/Side.h"

#include <QByteArray>
#include <QSet>

#include <deque>
#include <vector>

class RemoteDeleterHost;
class TFtpClient;

// One remote delete on one side: collects the rows of the delete list (LVdelete) from the list
// selection or the tree's folder, and works them off non-recursively or recursively.
//
// It never acts outside the folder the user chose: a folder is only expanded after a CWD that
// worked, a PWD that names exactly that folder and a complete fresh listing; names that would
// leave the folder are never used; links are removed themselves, never followed. Every folder
// is expanded once, so the walk always ends. A refused or failed command is counted and
// reported, never taken for success.
class RemoteDeleter {
public:
    RemoteDeleter(RemoteDeleterHost& host, Side side);

    enum class End { Done, Stopped, Refused };
    End run(bool fromList, bool nonRecursive);
    int failures() const { return failures_; }

private:
    struct Row {
        QByteArray path;
        int kind;
    };

    bool collectFromList(QByteArray& startFolder);
    bool collectFromTree(QByteArray& startFolder);
    QByteArray currentFolder();
    bool enterFolder(const QByteArray& path);
    // The rows of the folder just listed, "." and ".." left out and unsafe names refused.
    std::vector<Row> listedChildren(const QByteArray& folder);

    End nonRecursive();
    End recursive();
    bool filePass();  // false when stopped
    bool deleteFile(const QByteArray& path);
    bool removeFolder(const QByteArray& path);
    bool lastReplyIs5xx() const;
    bool lastReplyOk() const;
    End stop();

    void insertFront(const std::vector<Row>& rows);
    void append(const Row& row);
    void removeAt(size_t i);
    void clearRows();
    void refuseName(const QByteArray& folder, const QByteArray& name);

    RemoteDeleterHost& host_;
    Side side_;
    TFtpClient& client_;
    std::deque<Row> rows_;
    QSet<QByteArray> expanded_;
    int failures_ = 0;
};

#pragma once

#include "core/Side.h"
#include "core/listing/DirCache.h"
#include "engine/ListingLimit.h"
#include "mainwindow/ListingRowBuilder.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <functional>

#include <memory>
#include <optional>

class RemoteListingHost;
class TFtpClient;
namespace platform {
class EventSocket;
}

// The listing of one side's current remote folder into its list: the path update, the cache
// offer and replay, the engine's LIST or the window's own passive listing, and the clean-up.
// One object per side, owned by the main window; the left and right handlers call into it.
class RemoteListing : public QObject {
    Q_OBJECT
public:
    RemoteListing(RemoteListingHost& host, Side side, QObject* parent);
    ~RemoteListing() override;

    // The side's control connection; binds its OnListItem to this listing.
    void attach(TFtpClient* client);
    TFtpClient* client() const { return client_; }
    bool connected() const;

    // Lists the current folder. useCache lets the directory cache replay or capture it.
    // Refused (false) while a listing of the side runs.
    bool refresh(bool useCache);
    // One line from the engine's LIST.
    void engineLine(const QByteArray& line);
    // Asks the server for its folder: CurrentDir, the path box and its history.
    void updatePath();
    // Feeds a received listing to the parser line by line; false when the side went away. The
    // side's raw listing is the caller's.
    bool formatList(QByteArrayView text);
    // The own passive listing: TYPE A, PASV, a data connection to the site, LIST. True when the
    // listing arrived completely.
    bool passiveList(const QByteArray& parameters);
    // Ends the passive wait of a running listing (Abort, Stop).
    void cancel();

    // Navigation from the list and the path box.
    void doubleClick();
    void enterInList();
    void pathBoxEnter();

    DirCache& cache() { return *cache_; }
    // CurrentDir as the server sent it (with its trailing separator); empty while unknown.
    const QByteArray& currentDirBytes() const { return currentDirBytes_; }
    bool lastListingComplete() const { return lastComplete_; }
    // "LIST" parameters of the "List Method" setting.
    static QByteArray listParameters(int listMethod, const QString& customText);

    // Hooks for the side's folder tree: every row a listing parses (with its mark), the path
    // after the folder was asked for, and the end of a listing (rows sorted).
    std::function<void(const ParsedListingLine&)> onEntry;
    std::function<void()> onPathUpdated;
    std::function<void()> onListed;

    // A passive listing that stops receiving for this long ends (tests shorten it).
    int inactivityLimitMs = 0;  // 0: "ConnectTimeout"
    // Cap of one listing's bytes over either route (tests lower it).
    qint64 maxListingBytes = kMaxListingBytes;

private:
    void addLine(QByteArrayView line);
    void dropCutOffListing();
    void flushRows();
    void showProgress(const QString& text, bool force = false);
    void changeDirectory(const QByteArray& folder);
    void changeToRow(int row, bool absoluteForLeadingBlank);
    bool replayCache(const QString& file);
    // The engine's LIST; true when complete. Past the cap or after Abort it simply failed.
    bool engineList(const QByteArray& parameters);
    bool waitForReplyLine(int timeoutMs);
    QByteArray readReplyLine();
    int inactivityMs() const;

    RemoteListingHost& host_;
    Side side_;
    QPointer<QObject> clientGuard_;
    TFtpClient* client_ = nullptr;
    std::unique_ptr<DirCache> cache_;
    std::unique_ptr<ListingRowBuilder> builder_;
    platform::EventSocket* dataSocket_ = nullptr;
    QByteArray receiveBuffer_;    // ListReceiveBuffer
    QByteArray currentDirBytes_;  // CurrentDir as the server sent it
    qint64 rawBytes_ = 0;
    bool capturing_ = false;
    bool captureError_ = false;
    bool receiveFailed_ = false;
    bool dataClosed_ = false;
    bool cancelled_ = false;
    bool cutOff_ = false;         // the listing passed maxListingBytes
    bool engineListing_ = false;  // the engine's LIST runs
    bool lastComplete_ = false;
    QElapsedTimer sinceProgress_;
    QElapsedTimer sinceFlush_;
    QElapsedTimer sinceData_;
};

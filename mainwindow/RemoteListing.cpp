/*
 * Fills one side's list with its remote folder. refresh drives it: updatePath learns the folder,
 * then the lines come from the cache, from the engine through engineLine, or from passiveList
 * through formatList. All three routes meet in addLine, which feeds both the row builder and the
 * cache capture. The waits pump events, so cancel, a disconnect or a second request can arrive in
 * the middle of a listing; the member flags carry such news back into the waiting loops.
 * Navigation methods send a folder change and decline while a listing runs.
 */
#include "mainwindow/RemoteListing.h"

#include "core/SideState.h"
#include "core/TextUtils.h"
#include "core/connect/DataConnectionMode.h"
#include "core/settings/Settings.h"
#include "engine/Exceptions.h"
#include "engine/ReplyRules.h"
#include "engine/TFtpClient.h"
#include "mainwindow/RemoteListModel.h"
#include "mainwindow/RemoteListingHost.h"
#include "platform/EventSocket.h"
#include "platform/Memory.h"
#include "platform/Wait.h"

#include <QScopeGuard>

namespace {

TColor sideColor(Side s)
{
    return s == Side::Left ? clBlue : clGreen;
}

QByteArray withoutLineEnd(QByteArray line)
{
    // Loops because a line may end in "\r\n" or in several such bytes; "abc\r\n" becomes "abc".
    while (!line.isEmpty() && (line.endsWith('\n') || line.endsWith('\r')))
        line.chop(1);
    return line;
}

// A line break ends an FTP command, so a name such as "a\r\nDELE b" would reach the server as two
// commands.
bool sendable(const QByteArray& text)
{
    return !text.contains('\r') && !text.contains('\n') && !text.contains('\0');
}

}  // namespace

RemoteListing::RemoteListing(RemoteListingHost& host, Side side, QObject* parent)
    : QObject(parent), host_(host), side_(side), cache_(std::make_unique<DirCache>())
{
    // A QElapsedTimer has no defined elapsed time until started, and showProgress and addLine read
    // these without checking.
    sinceProgress_.start();
    sinceFlush_.start();
    sinceData_.start();
}

RemoteListing::~RemoteListing() = default;

void RemoteListing::attach(TFtpClient* client)
{
    client_ = client;
    // The QPointer turns null when the client is destroyed, while client_ keeps its old value.
    // connected() therefore asks the guard before it touches client_.
    clientGuard_ = client;
    if (client)
        client->OnListItem = [this](const QByteArray& line) { engineLine(line); };
}

bool RemoteListing::connected() const
{
    return clientGuard_ && client_->Connected();
}

// The result starts with a blank because it is appended directly to "LIST": method 2 with the text
// "la" gives "LIST -la". Other methods than 1 and 2 send a bare LIST.
QByteArray RemoteListing::listParameters(int listMethod, const QString& customText)
{
    if (listMethod == 2)
        return " -" + customText.toUtf8();
    if (listMethod == 1)
        return " -al";
    return {};
}

// The member override wins, then the setting; a setting of 0 or less falls back to 40 seconds, so
// the waits have a limit in every case.
int RemoteListing::inactivityMs() const
{
    if (inactivityLimitMs > 0)
        return inactivityLimitMs;
    const int ms = settings().connectTimeoutMs();
    return ms > 0 ? ms : 40000;
}

void RemoteListing::showProgress(const QString& text, bool force)
{
    // Called for each line or chunk, so the panel is repainted at most every 100 ms. Texts that
    // must appear, such as "Idle.", are forced.
    if (!force && sinceProgress_.elapsed() < 100)
        return;
    sinceProgress_.restart();
    host_.setProgressText(side_, text);
}

void RemoteListing::flushRows()
{
    if (builder_)
        builder_->flush();
    sinceFlush_.restart();
}

void RemoteListing::addLine(QByteArrayView line)
{
    // A failed append does not stop the capture here; captureError_ makes refresh discard the
    // entry at the end.
    if (capturing_ && !cache_->appendLine(line) && !captureError_) {
        captureError_ = true;  // once per listing, not once per line
        host_.console(QStringLiteral("Cache Error"), clRed);
    }
    // Needs the builder that refresh creates, so the routes that add lines work only inside a
    // running refresh.
    builder_->addLine(line);
    if (sinceFlush_.elapsed() >= 50)
        flushRows();
}

// A cut-off listing is not the folder: the list keeps only "..", as after any listing that
// failed, and what came is given back (the clean-up hands the freed heap to the system).
void RemoteListing::dropCutOffListing()
{
    RemoteListModel& rows = host_.listedRows(side_);
    rows.clear();
    rows.appendRows({ListingItem::parentRow()});
    host_.sideState(side_).rawListing.clear();
    receiveBuffer_ = QByteArray();
    rawBytes_ = 0;
}

bool RemoteListing::refresh(bool useCache)
{
    SideState& state = host_.sideState(side_);
    // The waits below run other handlers, which may ask for a refresh again; this turns the nested
    // request away.
    if (state.ListingInProgress)
        return false;
    const Settings& s = settings();
    const QByteArray parameters = listParameters(s.listMethod, s.listCustomText);
    // Must be read before SideBusy is set below. When a transfer already holds the side, the
    // clean-up leaves the flag set for it.
    const bool owned = state.SideBusy && host_.transferRunsOn(side_);
    state.SideBusy = true;
    host_.setRefreshEnabled(side_, false);
    host_.setListWaiting(side_, true);
    host_.clearSummary(side_);
    receiveBuffer_.clear();
    state.rawListing.clear();
    rawBytes_ = 0;
    cutOff_ = false;
    cancelled_ = false;

    // Comes before the cache step, which uses CurrentDir as its key, and after cancelled_ is
    // reset, so that an Abort during the path request still counts.
    updatePath();

    RemoteListModel& rows = host_.listedRows(side_);
    rows.clear();
    rows.appendRows({ListingItem::parentRow()});
    host_.setListLocked(side_, true);
    state.ListingInProgress = true;
    showProgress(QStringLiteral("Refreshing directory."), true);
    capturing_ = false;
    captureError_ = false;
    ListingMarkRules rules{&host_.skipPatterns(), &host_.favoritePatterns(),
                           SkipRules{s.skip, s.skipListAppliesToDirs, s.skipNullFiles}, s.favorites};
    builder_ = std::make_unique<ListingRowBuilder>(rows, rules, ListingLineParser::systIsWindowsNt(state.SystReply),
                                                   QDateTime::currentDateTime());
    builder_->onEntry = onEntry;
    sinceFlush_.restart();

    bool complete = false;
    // Runs once on either way out, normal or by exception. The order matters: pending rows are
    // flushed while the builder exists, and a cut-off listing is dropped only afterwards, or the
    // flush would put rows back into the cleared list.
    auto cleanUp = [&] {
        flushRows();
        builder_.reset();
        if (cutOff_)
            dropCutOffListing();
        if (capturing_) {
            // Only a complete listing becomes the folder's cache entry.
            cache_->endCapture(complete && !captureError_);
            capturing_ = false;
        }
        host_.setListLocked(side_, false);
        host_.showListed(side_);
        host_.setListWaiting(side_, false);
        // The hook still runs with ListingInProgress set, so a refresh started from inside it is
        // refused.
        if (onListed)
            onListed();
        state.ListingInProgress = false;
        if (!owned)
            state.SideBusy = false;
        host_.setRefreshEnabled(side_, true);
        if (connected())
            host_.autoSizeColumns(side_);
        showProgress(QStringLiteral("Idle."), true);
        lastComplete_ = complete;
        platform::releaseFreedMemory();
    };

    try {
        bool replayed = false;
        // An unknown folder (PWD failed) is never cached: all of them would share one entry.
        if (host_.cachingFolders() && !state.CurrentDir.isEmpty()) {
            // Without useCache only the replay is skipped; the listing is still captured below.
            if (useCache) {
                const QString file = cache_->lookup(state.CurrentDir);
                if (!file.isEmpty())
                    replayed = complete = replayCache(file);
            }
            // A listing from the server, also a refresh, renews the folder's entry.
            if (!replayed) {
                capturing_ = cache_->beginCapture(state.CurrentDir);
                if (!capturing_)
                    host_.console(QStringLiteral("Cache Error"), clRed);
            }
        }
        QElapsedTimer elapsed;
        elapsed.start();
        // Abort during the path update ends the listing too: the side is the user's again.
        if (!replayed && !cancelled_) {
            // A mode that fits neither route lists nothing, and complete stays false.
            const int mode = state.DataConnectionMode;
            if (passiveFor(mode, s.altList)) {
                complete = passiveList(parameters);
            } else if (isDataConnectionMode(mode)) {
                if (connected())
                    complete = engineList(parameters);
            }
        }
        host_.console(QStringLiteral(" ") + QString::number(elapsed.elapsed()) + QStringLiteral("ms"), clFuchsia);
        // Whatever the server sent besides (the listing's "226" among it) goes to the console;
        // after Abort the rest is left for the next command to drop.
        try {
            // Takes only lines that have already arrived, so a quiet server does not hold up the
            // end of the listing.
            while (connected() && client_->bufferedBytes() > 0 && client_->hasLine())
                host_.console(ftp::displayText(withoutLineEnd(client_->ReadLn())), sideColor(side_));
        } catch (const EAbortError&) {
        }
    } catch (...) {
        complete = false;
        cleanUp();
        throw;
    }
    cleanUp();
    return true;
}

bool RemoteListing::engineList(const QByteArray& parameters)
{
    client_->MaxListingBytes = maxListingBytes;
    engineListing_ = true;
    // A guard, because ListDirectory can leave by exception; a flag left set would make a later
    // cancel abort whatever the client is doing then.
    const auto ended = qScopeGuard([this] { engineListing_ = false; });
    try {
        // The rows arrive during this call: the client hands each line to OnListItem, which attach
        // bound to engineLine.
        client_->ListDirectory(parameters);
    } catch (const EListingTooLarge& e) {
        cutOff_ = true;
        host_.console(e.message(), clRed);
        return false;
    } catch (const EAbortError&) {
        if (!cancelled_)
            throw;
        return false;  // the user's Abort: like the own passive listing, no error of its own
    }
    // The final reply decides: 226 counts as complete, 426 does not.
    return client_->ReplyNumber >= 200 && client_->ReplyNumber <= 299;
}

// The file is read as a whole before the first row is added, so a failure leaves the list
// untouched for the server listing that follows. capturing_ is still false here, so addLine does
// not write the lines back to the cache.
bool RemoteListing::replayCache(const QString& file)
{
    QList<QByteArray> lines;
    if (!DirCache::readLines(file, lines))
        return false;
    host_.console(QStringLiteral("List (cached)"), sideColor(side_));
    for (const QByteArray& line : lines) {
        addLine(line);
        showProgress(QStringLiteral("Formating List"));
    }
    host_.console(QStringLiteral("List Complete."), sideColor(side_));
    return true;
}

void RemoteListing::engineLine(const QByteArray& raw)
{
    if (!builder_)
        return;  // not a listing of ours
    const QByteArray line = withoutLineEnd(raw);
    addLine(line);
    host_.sideState(side_).rawListing.append(line);
    // Adds 2 for the line end that was stripped, so a line of 60 bytes counts as 62.
    rawBytes_ += line.size() + 2;
    showProgress(QStringLiteral("Refreshing directory, ") + formatThousands(rawBytes_ - 1) + QStringLiteral(" bytes"));
}

bool RemoteListing::formatList(QByteArrayView text)
{
    const std::vector<QByteArrayView> lines = splitListingText(text);
    RemoteListModel& rows = host_.listedRows(side_);
    rows.reserve(rows.count() + int(lines.size()));
    const QString prefix = side_ == Side::Left ? QStringLiteral("Formating List ") : QStringLiteral("Formating List  ");
    const int n = int(lines.size());
    for (int i = 0; i < n; ++i) {
        addLine(lines[size_t(i)]);
        // True for i = 1, 41, 81 and so on. It first holds at i = 1, which needs at least two
        // lines, so the division by n - 1 below never meets zero. With n = 201, i = 41 shows 20%.
        if (i % 40 == 1) {
            // Other handlers run now and then; no sleeping per batch of lines.
            if (sinceFlush_.elapsed() >= 50) {
                flushRows();
                // Handlers run here may drop the connection, hence the check right after; the rows
                // added so far remain for the caller to deal with.
                platform::processMessages();
                if (!connected())
                    return false;
            }
            showProgress(prefix + QString::number(qint64(i) * 100 / (n - 1)) + QStringLiteral("%"));
        }
    }
    showProgress(prefix + QStringLiteral("100%"), true);
    return true;
}

bool RemoteListing::waitForReplyLine(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // Polls in steps of 10 ms and pumps events meanwhile, which lets an Abort or a disconnect end
    // the wait early.
    while (!client_->hasLine()) {
        if (!connected() || cancelled_ || clock.elapsed() > timeoutMs)
            return false;
        platform::pumpWait(10);
    }
    return true;
}

QByteArray RemoteListing::readReplyLine()
{
    try {
        return client_->ReadLn();
    } catch (...) {
        // An empty line matches no reply code, so callers treat a failed read as an answer that is
        // not a success.
        return {};
    }
}

bool RemoteListing::passiveList(const QByteArray& parameters)
{
    if (!connected())
        return false;
    cancelled_ = false;
    // A command and its reply; lines that are not the awaited answer (a late reply of an earlier
    // command) are read past.
    auto command = [&](const QByteArray& text, const char* awaited) -> QByteArray {
        QByteArray reply;
        try {
            client_->SendCommand(text);
        } catch (...) {
        }
        reply = client_->LastReply;
        // A 4xx or 5xx also ends the wait, since a refused command gets no awaited code. With
        // "227" awaited, a late "226" is passed over. After a timeout the last line read is
        // returned, so callers must check what they got.
        while (!reply.startsWith(awaited) && !reply.startsWith('4') && !reply.startsWith('5')) {
            if (!connected() || !waitForReplyLine(inactivityMs()))
                break;
            reply = readReplyLine();
        }
        return reply;
    };
    command("TYPE A", "200");
    if (!connected())
        return false;
    const QByteArray pasv = command("PASV", "227");
    if (!connected())
        return false;
    const int port = ftp::pasvPort(pasv);
    if (port == 0) {
        host_.warn(QStringLiteral("List Error: Port Not Defined"));
        host_.setRefreshEnabled(side_, true);
        return false;
    }

    // Created once and reused for later listings. The handlers outlive this call, so they work on
    // members and capture none of its locals.
    if (!dataSocket_) {
        dataSocket_ = new platform::EventSocket(this);
        dataSocket_->setObjectName(side_ == Side::Left ? "LSocketList" : "RSocketList");
        connect(dataSocket_, &platform::EventSocket::dataAvailable, this, [this] {
            // Past the cap the rest stays unread: the listing's wait ends it.
            while (receiveBuffer_.size() <= maxListingBytes) {
                const QByteArray chunk = dataSocket_->receive();
                if (chunk.isEmpty())
                    break;
                receiveBuffer_ += chunk;
                sinceData_.restart();
            }
            showProgress(QStringLiteral("Refreshing directory, ") + formatThousands(receiveBuffer_.size() + 1)
                         + QStringLiteral(" bytes"));
        });
        connect(dataSocket_, &platform::EventSocket::sessionConnected, this, [this](int error) {
            if (error != 0) {
                // Both flags are needed: dataClosed_ ends the wait loop, and receiveFailed_ keeps
                // the empty result from passing as a complete listing.
                receiveFailed_ = true;
                dataClosed_ = true;
            }
        });
        connect(dataSocket_, &platform::EventSocket::sessionClosed, this, [this](int error) {
            // Bytes may still be queued when the close is reported; without this the end of the
            // listing would be lost.
            for (QByteArray chunk = dataSocket_->receive(); !chunk.isEmpty(); chunk = dataSocket_->receive())
                receiveBuffer_ += chunk;
            if (error != 0 && error != 10035) {
                receiveFailed_ = true;
                host_.console(QStringLiteral("! List: Receive error ") + QString::number(error), clRed);
            }
            dataClosed_ = true;
        });
    }
    // Closes the previous connection before the buffer and flags are reset, so nothing from it is
    // counted towards this listing.
    dataSocket_->close();
    const QString& siteAddress = host_.sideState(side_).SiteAddress;
    receiveBuffer_.clear();
    dataClosed_ = false;
    receiveFailed_ = false;
    // The data connection goes to the site's own address, never to the one the reply names.
    dataSocket_->connectTo(siteAddress.isEmpty() ? client_->RemoteAddress() : siteAddress, quint16(port));

    bool listRefused = false;
    try {
        client_->SendCommand("LIST" + parameters);
    } catch (...) {
        host_.console(QStringLiteral("List Error"), clRed);
    }
    // No reply or an error reply means no data will come, so the wait loop is skipped; a 150 lets
    // it run.
    listRefused = client_->ReplyNumber == 0 || client_->ReplyNumber >= 400;

    bool stalled = false, overflow = false;
    sinceData_.restart();
    while (!dataClosed_ && !cancelled_ && !listRefused) {
        if (!connected()) {
            dataSocket_->close();
            receiveBuffer_.clear();
            return false;
        }
        // Measures silence, not total time: each received chunk restarts the clock, so a slow
        // listing may take longer than the limit.
        if (sinceData_.elapsed() > inactivityMs()) {
            stalled = true;
            host_.console(QStringLiteral("List Error: no data from the server"), clRed);
            break;
        }
        if (receiveBuffer_.size() > maxListingBytes) {
            // cutOff_ outlives this call and tells the clean-up in refresh to drop the rows.
            overflow = cutOff_ = true;
            host_.console(EListingTooLarge().message(), clRed);
            break;
        }
        platform::pumpWait(10);
    }
    // Taken before the socket is closed here, so that only a close seen during the wait counts as
    // the end of the data.
    bool complete = dataClosed_ && !receiveFailed_ && !cancelled_ && !listRefused && !stalled && !overflow;
    dataSocket_->close();
    if (overflow)
        receiveBuffer_ = QByteArray();

    // The final reply belongs to this listing; left unread it would answer the next command.
    if (!listRefused && connected()) {
        if (waitForReplyLine(inactivityMs())) {
            const QByteArray first = readReplyLine();
            host_.console(ftp::displayText(withoutLineEnd(first)), sideColor(side_));
            QByteArray line = first;
            // A reply that opens with "226-" goes on until its closing line, and all of it must be
            // read.
            while (ftp::replyContinues(first, line) && waitForReplyLine(inactivityMs())) {
                line = readReplyLine();
                host_.console(ftp::displayText(withoutLineEnd(line)), sideColor(side_));
            }
            complete = complete && first.startsWith('2');
        } else {
            complete = false;
        }
    }
    // The received bytes become the raw listing itself; the rows are parsed from there.
    RawListing& raw = host_.sideState(side_).rawListing;
    raw.assign(std::exchange(receiveBuffer_, QByteArray()));
    // The parser works on views into raw, which must stay unchanged until formatList returns. A
    // stalled or cancelled listing still shows the rows that came, but complete is false and keeps
    // it out of the cache.
    const bool formatted = !overflow && formatList(raw.bytes());
    if (!connected())
        host_.listedRows(side_).clear();
    return complete && formatted;
}

void RemoteListing::cancel()
{
    // Set before the abort, because engineList checks it to tell the user's Abort from another
    // one, which it passes on.
    cancelled_ = true;
    if (dataSocket_)
        dataSocket_->close();
    // The engine's LIST: its data connection goes now, not after the server has stopped.
    if (engineListing_ && clientGuard_)
        client_->Abort();
}

void RemoteListing::updatePath()
{
    SideState& state = host_.sideState(side_);
    // Cleared first, so that any failure leaves the folder unknown instead of keeping the previous
    // one.
    state.CurrentDir.clear();
    currentDirBytes_.clear();
    if (!connected())
        return;
    try {
        client_->CurrentDirectory();
    } catch (...) {
    }
    // The exception is dropped above because the reply text alone decides: only one that starts
    // with 257 and a quote yields a path.
    const QByteArray reply = client_->LastReply;
    const QByteArray path = reply.startsWith("257 \"") ? ftp::quotedPath(reply) : QByteArray();
    if (path.isEmpty()) {
        host_.console(QStringLiteral("Error: Unable to determine Current Directory"), clRed);
        // The tree learns that the folder is unknown, so this listing adds no nodes elsewhere.
        if (onPathUpdated)
            onPathUpdated();
        return;
    }
    // The server's bytes are kept beside the decoded text, since encoding the text again need not
    // give the same bytes.
    currentDirBytes_ = IncludeTrailingSlash(path);
    state.CurrentDir = decodeServerText(currentDirBytes_);
    host_.addPathHistory(side_, state.CurrentDir);
    if (onPathUpdated)
        onPathUpdated();
}

void RemoteListing::changeDirectory(const QByteArray& folder)
{
    // A name from one server's listing never carries a second command.
    if (!sendable(folder)) {
        host_.console(QStringLiteral("Error: the name holds a line break and cannot be sent"), clRed);
        return;
    }
    if (connected())
        client_->ChangeDirectory(folder);
}

void RemoteListing::changeToRow(int row, bool absoluteForLeadingBlank)
{
    const ListingItem& item = host_.listedRows(side_).item(row);
    if (item.isParentRow()) {
        if (!connected())
            return;
        client_->SendCommand("CDUP");
        // Going up lists at once. item refers into the rows that refresh clears, so it must not be
        // used after this call.
        refresh(true);
        return;
    }
    // A copy, because the rows may change while the command waits for its reply.
    const QByteArray name = item.rawName;
    // With the folder "/pub/", the name " docs" is sent as "/pub/ docs", so the blank does not
    // directly follow the command word.
    if (absoluteForLeadingBlank && name.startsWith(' '))
        changeDirectory(currentDirBytes_ + name);
    else
        changeDirectory(name);
}

void RemoteListing::doubleClick()
{
    const int row = host_.firstSelectedRow(side_);
    if (row < 0 || host_.sideState(side_).ListingInProgress)
        return;
    const ListingItem& item = host_.listedRows(side_).item(row);
    if (item.kind == ListingKind::File) {
        host_.queueDoubleClickedFile(side_);
        return;
    }
    // Checked only for folders: files can be queued during a transfer, but a folder change needs
    // the connection the transfer is using.
    if (host_.transferRunsOn(side_))
        return;
    host_.setListWaiting(side_, true);
    changeToRow(row, true);
    host_.setListWaiting(side_, false);
}

void RemoteListing::enterInList()
{
    host_.noteListKey();
    const int row = host_.firstSelectedRow(side_);
    if (row < 0 || !host_.disconnectOffered(side_) || host_.sideState(side_).ListingInProgress)
        return;
    if (host_.listedRows(side_).item(row).kind == ListingKind::File)
        return;
    changeToRow(row, false);
}

void RemoteListing::pathBoxEnter()
{
    const SideState& state = host_.sideState(side_);
    // Not while the side is in use: the CWD would run inside the other command's wait.
    if (!host_.disconnectOffered(side_) || state.SideBusy || state.ListingInProgress)
        return;
    const QString text = host_.takePathBoxEntry(side_);
    // Unedited text goes out as the server's own bytes, which still works when the folder name is
    // not UTF-8.
    changeDirectory(text == state.CurrentDir ? currentDirBytes_ : text.toUtf8());
}

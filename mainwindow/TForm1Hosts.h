/*
 * Declares the single object that stands for the main window towards several workers, each of
 * which sees only its own base interface. A method declared once here overrides the method of the
 * same signature in every base that has one, which is how the shared group serves several workers.
 * TForm1 passes it by reference to the duplicate filter runner and the race mode, so a change to a
 * shared method affects more than one worker.
 */
#pragma once

#include "core/dupes/DupeFilterHost.h"
#include "core/queue/RaceModeHost.h"
#include "core/queue/SideFxpPeerHost.h"
#include "mainwindow/RemoteDeleterHost.h"
#include "mainwindow/RemoteListingHost.h"

#include <array>
#include <memory>

class DisabledKeepingFocus;
class TForm1;

// The main window as its side workers see it: the listings, the delete, the chmod (through
// the delete's RemoteSelectionHost part), the site-to-site peers, the duplicate filter and the
// race mode. One adapter for all of them, since they ask the same few questions of the same
// panes.
class TForm1Hosts : public RemoteListingHost,
                    public RemoteDeleterHost,
                    public SideFxpPeerHost,
                    public DupeFilterHost,
                    public RaceModeHost {
public:
    explicit TForm1Hosts(TForm1& form);
    // Defined in the .cpp file, where DisabledKeepingFocus is a complete type. Generated in the
    // header it would fail to compile, because unique_ptr cannot delete a type that is only
    // forward-declared.
    ~TForm1Hosts() override;

    // Shared by several workers.
    SideState& sideState(Side side) override;
    RemoteListModel& listedRows(Side side) override;
    // Refers to the items in the live model, not to a copy. Row numbers or iterators taken from it
    // do not hold after removeListedRows.
    const std::vector<ListingItem>& listedItems(Side side) override;
    QAbstractItemModel& listedModel(Side side) override;
    void removeListedRows(Side side, const std::vector<int>& rows) override;
    QList<int> selectedRows(Side side) override;
    int firstSelectedRow(Side side) override;
    RemoteListing& listing(Side side) override;
    TFtpClient& ftpClient(Side side) override;
    bool connected(Side side) override;
    std::optional<TreeSelection> selectedFolder(Side side) override;
    void console(const QString& text, TColor color) override;
    bool stopRequested() override;

    // The listing.
    void warn(const QString& text) override;
    const NamePatternList& skipPatterns() override;
    const NamePatternList& favoritePatterns() override;
    bool transferRunsOn(Side side) override;
    bool disconnectOffered(Side side) override;
    bool cachingFolders() override;
    void setRefreshEnabled(Side side, bool on) override;
    void setListWaiting(Side side, bool on) override;
    // Has to be called again with false to release the list.
    void setListLocked(Side side, bool locked) override;
    void setProgressText(Side side, const QString& text) override;
    void clearSummary(Side side) override;
    void showListed(Side side) override;
    void autoSizeColumns(Side side) override;
    void addPathHistory(Side side, const QString& path) override;
    QString takePathBoxEntry(Side side) override;
    void queueDoubleClickedFile(Side side) override;
    void noteListKey() override;

    // The delete.
    void removeTreeFolder(Side side, const QByteArray& rawPath) override;
    void inform(const QString& text) override;
    void insertDeleteRows(int at, const QList<DeleteListRow>& rows) override;
    void removeDeleteRow(int at) override;
    void clearDeleteRows() override;
    void setStopRequested(bool on) override;
    void stopAction() override;

    // The site-to-site peer.
    void relist(Side side) override;

    // The duplicate filter.
    bool exactMatch() override;
    // One filter run calls these in the order started, progress, ending, ended. The lists are not
    // painted between started and ending, and the filter buttons come back only with ended.
    void showFilterStarted(int gaugeMaximum) override;
    void showFilterProgress(int value, int maximum) override;
    void showFilterEnding() override;
    void showFilterEnded() override;

    // The race mode.
    bool raceChecked() override;
    void uncheckRace() override;
    int listedCount(Side side) override;
    // Not a pure question: it goes through TForm1::dupeFilter, which creates the runner on first
    // use.
    bool dupeFilterRunning() override;
    void runDupeFilter() override;
    bool queueRunning() override;
    void queueAllSiteToSite(Side from) override;
    int queueSize() override;
    void runQueue() override;
    qint64 filesMovedInLastRun() override;

private:
    void setFilterButtonsReady(bool ready);

    TForm1& form_;
    // Indexed by sideIndex. Null means that the side's list is not locked. The locks are owned
    // here, so destroying this object also releases one that is still held.
    std::array<std::unique_ptr<DisabledKeepingFocus>, 2> lockedLists_;
};

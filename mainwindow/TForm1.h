#pragma once

#include "core/Side.h"
#include "core/SideState.h"
#include "core/queue/LocalQueueStep.h"
#include "core/queue/LocalTransfer.h"
#include "core/queue/QueueBuilder.h"
#include "core/queue/QueueDropRules.h"
#include "core/queue/RunnerRules.h"
#include "core/queue/TransferProgress.h"
#include "core/settings/WindowGeometry.h"
#include "mainwindow/SidePane.h"
#include "mainwindow/WindowState.h"
#include "platform/Color.h"

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QStackedWidget;
class QTimer;
class QTreeView;
class QTreeWidget;
class LocalFolderPane;
class FolderNode;
class FolderTree;
class QueueModel;
class QueueRunner;
class TForm1QueueHost;
class TForm1Hosts;
class SideInputFilter;
struct QueueEntry;
class MainMenus;
struct SideActions;
struct WindowActions;
class ModelessWindows;
class PaneSplitter;
class RemoteListView;
class NamePatternList;
class RemoteListing;
class TFtpClient;
class TBlockSock;
class QComboBox;
class StatusPanels;
class SideConnector;
class TFtpClient;
class TForm1ConnectHost;
class TTarnIDENT;
class StatusWriter;
class StatsBook;
class TWinConsole;
class TFrmDir;
class TFrmImport;
class TTarnTCPVer;
class TTrayIcon;
class DupeFilterRunner;
class RaceMode;
namespace platform {
class IniFile;
}
namespace mainmenus {
struct MenuRow;
struct ToolRow;
const std::vector<MenuRow>& menuRows();
const std::vector<ToolRow>& toolRows();
}

// The main window: the coordinator of the program. Its handlers keep the names the rest of
// the program knows them by and stay short; the work is done by the pieces they call.
// The handlers of each subject are implemented in their own TForm1<Subject>.cpp file.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // ---- Components ---------------------------------------------------------------------
    SideState& side(Side s) { return sides_[sideIndex(s)]; }
    SidePane& pane(Side s) { return panes_[sideIndex(s)]; }
    PaneSplitter* ClientSplit() const { return clientSplit_; }
    PaneSplitter* TopSplit() const { return topSplit_; }
    PaneSplitter* BottomSplit() const { return bottomSplit_; }
    QTreeView* LvQueue() const { return queue_; }
    QueueModel& queue() { return *queueModel_; }
    QTreeWidget* LVdelete() const { return deleteList_; }
    QStackedWidget* queueArea() const { return queueArea_; }      // LvQueue and LVdelete
    QStackedWidget* consoleArea() const { return consoleArea_; }  // the console and tError
    StatusPanels* StatusBar3() const { return statusBar_; }
    MainMenus& menus() { return *menus_; }
    QAction* item(const QString& name) const;  // a menu item, action or toolbar button by name
    QMenu* popup(const QString& name) const;   // a pop-up menu or submenu by name
    // The commands the window reads or sets itself, by what they do (TForm1Actions.cpp).
    const SideActions& sideActions(Side s) const;  // the side's toolbar buttons
    const WindowActions& windowActions() const;    // the menu and pop-up commands
    // A transfer or a delete owns the side: what would talk on its connection stays away, and
    // its Stop button is on. Every start and end of one goes through showTransferRunning.
    bool transferRunsOn(Side s) const { return transferRuns_[sideIndex(s)]; }
    bool transferRunsOnEitherSide() const { return transferRunsOn(Side::Left) || transferRunsOn(Side::Right); }
    void showTransferRunning(Side s, bool running);
    ModelessWindows& modeless() { return *modeless_; }
    QTimer* WinTimer() const { return winTimer_; }
    QTimer* MultiTimer() const { return multiTimer_; }
    QTimer* TransferTimer() const { return transferTimer_; }
    QTimer* TimerConnect() const { return timerConnect_; }
    TTarnTCPVer* TarnTCPVer1() const { return versionCheck_; }
    TTrayIcon* TrayIcon1() const { return trayIcon_; }
    // The window as the listings, the delete, the chmod, the site-to-site peers, the
    // duplicate filter and the race mode see it.
    TForm1Hosts& hosts() { return *hosts_; }

    // ---- State besides the widgets (the sides' own is side(s)) -----------------------------
    ProgramState& programState() { return program_; }
    RemoteCommandState& remoteCommandState() { return remoteCommands_; }
    TwoDayFilterState& twoDayFilter() { return twoDay_; }

    // ---- Lifecycle ----------------------------------------------------------------------
    void FormCreate();
    void FormShow();
    void Exit1Click();
    // Ends the process once Exit has saved; tests replace it so that they go on running.
    std::function<void(int exitCode)> terminateProcess;

    // ---- Secondary windows --------------------------------------------------------------
    void SiteManager1Click();
    void Preferences1Click();
    void About1Click();
    void WinTimerTimer();
    TFrmDir* OpenTextViewer();       // nullptr while a viewer is open
    TFrmImport* OpenImportWindow();  // nullptr while the import window is open

    // ---- Settings and their one-key switches --------------------------------------------
    void LoadSettings();
    void LoadSettings(const platform::IniFile& ini);
    void PlayEventSound(const QString& wavFile, int kind);
    void AutoRefresh1Click();

    // ---- Status writer and logs ---------------------------------------------------------
    void AddStatus(const QString& text, TColor color);
    // A line from one connection: a "426 " among them clears only that side's busy state.
    void AddStatus(const QString& text, TColor color, Side from);
    TWinConsole* wcStatus() const { return wcStatus_; }
    QPlainTextEdit* tError() const { return tError_; }
    void ApplyStatusSize();  // the console's line limit from "Status Size", when shown
    void wcStatusDblClick();

    // ---- Panes, layout and list presentation --------------------------------------------
    Side ActiveSide() const { return activeSide_; }
    void SetActiveSide(Side s);
    void AutoSizeColumns(RemoteListView* list);
    void PopUpPopup();
    void Size1Click();
    void Status1Click();
    void Queue2Click();
    void Find1Click();
    void FindNext1Click();
    void ListViewKeyUp(Side s, int key, Qt::KeyboardModifiers modifiers);
    // Sorts a side's list by "AutoSort", "Sort" and "Directories".
    void SortRemoteList(Side s);
    bool MatchesSkipList(const QString& name, int kind, const QString& sizeText, bool ignore);
    bool MatchesFavoriteList(const QString& name);

    // ---- Connecting ---------------------------------------------------------------------
    void ToolButton1MouseDown();
    void ToolButton9MouseDown();
    void ToolButton2Click();
    void ToolButton4Click();
    void ToolButton12Click();
    void QuickConnect1Click();
    TFtpClient& FtpClient(Side s) const { return *ftpClients_[sideIndex(s)]; }  // FtpClient1 / FtpClient2
    SideConnector& connector() const { return *connector_; }                    // connect, disconnect, abort, events
    void ConnectSite(Side s, const ConnectRequest& request);                    // every connect of a side goes here
    TTarnIDENT* TarnIDENT1() const { return ident_; }                           // the ident server, system "UNIX"

    // ---- Remote listing, trees and cache ------------------------------------------------
    void ToolButton7Click();
    void ToolButton15Click();
    void Queue3Click();
    void CacheDirectories1Click();
    void ClearCache1Click();
    // The side's listing (its cache, data socket and navigation); the connection code attaches
    // the side's TFtpClient with listing(s).attach(client).
    RemoteListing& listing(Side s) { return *listings_[sideIndex(s)]; }
    void RefreshDirectory(TFtpClient* connection, bool UseCache);
    void AddPathHistory(QComboBox* pathBox, const QString& path);
    void ClearListView(RemoteListView* list);
    void LlvDblClick();
    void RlvDblClick();
    void RlvKeyPress();
    void LcbKeyPress();  // Enter in the path box

    // ---- Transfer queue -----------------------------------------------------------------
    void Transfer1Click();
    void Transfer2Click();
    void UploadFile1Click();
    void View();
    void PMQueuePopup();
    const TransferProgress& progress() const { return progress_; }
    // The queue's file dialogs; tests replace them. save: the save dialog. Empty: cancelled.
    std::function<QString(bool save)> chooseQueueFile;
    // Queues the selected (or all) items of a side's list: mode 0 site-to-site, 2 download,
    // 3 upload from the side's local list. A target folder (with its separator) replaces the
    // other side's current folder, as a drop onto one of its tree's nodes asks.
    void QueueItems(Side from, bool all, bool localTarget, bool askName, QueueMode mode,
                    const QString& targetFolder = {});
    // Whether the queue takes a drag: from one of this window's lists or a tree's dragged node,
    // while both sides are connected or one pane shows its local list.
    bool LvQueueDragOver(QObject* source) const;
    // A drop on the queue or on a remote list (target); source is the dragged control. False:
    // refused, since the source is none of the window's lists and trees.
    bool LvQueueDragDrop(QObject* target, QObject* source);
    void StopAction();
    QueueRunner& queueRunner();
    void UpdateStats(const QString& site, int kind, qint64 bytes);  // "Stats.dat", written within a second
    StatsBook& statsBook() { return *stats_; }
    void setTrayTip(const QString& tip);
    // The queued upload and download steps of one file entry.
    runner::FileOutcome QueuedDownload(const QueueEntry& entry);

    // ---- Local folder panes -------------------------------------------------------------
    void Parent1Click();
    void MakeDirectory3Click();
    void ChangeDirectory3Click();
    void Refresh2Click();
    LocalFolderPane& localPane(Side s);  // made on first use, starting in "Download Directory"
    bool localListDragOver(Side target, QObject* source);
    // Remote rows are queued for download there; another local list's rows are copied (moved
    // with the move action) into its folder.
    void localListDragDrop(Side target, QObject* source, Qt::DropAction action = Qt::CopyAction);
    void ToggleLocalView(Side s, bool local);

    // ---- Folder trees -------------------------------------------------------------------
    FolderTree& folderTree(Side s) const { return *folderTrees_[sideIndex(s)]; }
    QChar pathSeparator(Side s) const;  // "/" when the side's path box shows one, else "\"
    FolderNode* FindNodeByPath(const QString& path, QTreeWidget* tree, QComboBox* pathBox);

    // ---- Remote file commands -----------------------------------------------------------
    void Move1Click();
    void Delete1Click();
    void Rename1Click();
    void Attributes1Click();
    void MakeDirectory1Click();
    void ChangeDirectory1Click();
    void CopyDirectory1Click();
    void AbortClick();
    void Recursive1Click();
    void ViewRawDirectory1Click();
    void CopyDirectorytoClipboard1Click();

    // ---- Custom and raw commands --------------------------------------------------------
    void BuildCommandMenu();
    void Commands1Click();
    void RawCommand1Click();
    void CmdClick();
    void CmdClick(QAction* item);  // runs the custom command of a command item

    // ---- Duplicate filter ---------------------------------------------------------------
    void RemoveDupes1Click();
    void Left1Click();
    void ToolButton21Click();
    void Action1Execute();
    void dupeExecute();
    DupeFilterRunner& dupeFilter();    // the one runner of the filter
    RaceMode& raceMode();              // queues, transfers and filters again while "&Race" is on
    std::function<int()> currentYear;  // the two-day filter's calendar; tests set it

    // ---- The original's left and right handler names ------------------------------------
    // Thin entry points over the one implementation with a Side, kept for their names: the
    // program binds its events to the Side forms, so nothing of its own calls these. The ones
    // here are those some tests call; the others stand in the private part. FtpClient1 is the
    // left connection, FtpClient2 the right.
    void RlvEnter() { SetActiveSide(Side::Right); }
    void LlvClick() { ListClick(Side::Left); }
    void LlvColumnClick(int column) { ListColumnClick(Side::Left, column); }
    void RlvColumnClick(int column) { ListColumnClick(Side::Right, column); }
    bool LlvDragOver(QObject* source) { return RemoteDragAccepted(Side::Left, source); }
    bool RlvDragOver(QObject* source) { return RemoteDragAccepted(Side::Right, source); }
    bool RlocalListDragOver(QObject* source) { return localListDragOver(Side::Right, source); }
    void LTreeDblClick() { TreeClick(Side::Left); }
    bool RTreeDragDrop(const QPoint& at, QObject* source) { return TreeDragDrop(Side::Right, at, source); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // The window's own handlers and helpers: its TForm1<Subject>.cpp files, its host adapters,
    // its input router and the command table (which binds most of them to menu items and
    // buttons) reach them.
    friend class TForm1QueueHost;
    friend class TForm1ConnectHost;
    friend class TForm1Hosts;
    friend class SideInputFilter;  // routes a side's focus, clicks, keys and drops
    friend const std::vector<mainmenus::MenuRow>& mainmenus::menuRows();
    friend const std::vector<mainmenus::ToolRow>& mainmenus::toolRows();

    // ---- Components ---------------------------------------------------------------------
    void enableTransferButtons(bool enabled);  // the Transfer buttons of both toolbars
    void showTwoDayFilter(bool shown);         // its two buttons and its menu ("all")

    // ---- Lifecycle ----------------------------------------------------------------------
    void FormShowAfterLayout();  // the steps of the first show that need the final layout
    bool FormCloseQuery();       // true: the window may close
    void SaveWindowSettings();
    void FormResize();
    void TopSplitChange();
    void BottomSplitChange();
    void ClientSplitChange();
    void LoadFolderIcons();
    const QList<QIcon>& ImageList1() const { return listImages_; }

    // ---- Help, sessions, notification area ----------------------------------------------
    void HelpFile1Click();
    void Whatsnewtxt1Click();
    // Says that the file was not opened: no program (or not the given one) could be started.
    void CannotOpenFile(const QString& path, const QString& program);
    void NewSession1Click();
    void Hide1Click();
    void Restore1Click();

    // ---- Settings and their one-key switches --------------------------------------------
    void Idle1Click();
    void Disconnect1Click();
    void OverWrite1Click();
    void Skip1Click();
    void AntiIdle1Click();
    void SkipListEnabled1Click();
    void DupeAfterRefresh1Click();
    void LeftTree1Click();
    void RightTree1Click();
    void Vertical1Click();
    void Horizontal1Click();
    void VerticalLayout1Click();
    void HorizontalLayout1Click();
    void ALLExecute();

    // ---- Status writer and logs ---------------------------------------------------------
    StatusWriter& statusWriter() { return *status_; }
    void AppException(QObject* sender, const QString& message);
    void Clear1Click();
    void Copy1Click();
    void SavetoFile1Click();
    void ErrorOnlyStatusWindow1Click();
    void DefaultStatus1Click();
    void CopytoClipboard1Click();
    void Clear2Click();
    void Action2Execute();
    void Checkfornewerbeta1Click();
    void TarnTCPVer1Data(const QString& data);
    void TarnTCPVer1Error(const QString& error);
    static QString UpdateHost();  // "Update Host" of "_Main_": the server asked for the newest version

    // ---- Panes, layout and list presentation --------------------------------------------
    void ShowListSummary(RemoteListView* list, QLabel* panel);
    void MultiTimerTimer();
    void Date1Click();
    void Owner1Click();
    void group1Click();
    void Attrib1Click();
    void FindInList(bool continueSearch);
    void ListClick(Side s);
    void LvKeyDown();
    void ListColumnClick(Side s, int column);
    // The compiled forms of SkipList and FavoriteList, rebuilt when those lists change.
    const NamePatternList& skipPatterns();
    const NamePatternList& favoritePatterns();

    // ---- Connecting ---------------------------------------------------------------------
    void ToolButton10Click();
    void SavePath1Click();
    void BuildSiteMenu();
    void CloseConnections();  // the exit command's closing of both control connections
    void LIdleTimerTimer();
    void RIdleTimerTimer();
    void TimerConnectTimer();
    void ConnectFromCommandLine();
    void WriteWinsockLine();  // the socket layer's description line at start
    void StartIdentServer();
    void TarnIDENT1Ident(const QString& ip);
    void TarnIDENT1Error(const QString& error);

    // ---- Remote listing, trees and cache ------------------------------------------------
    void Refresh1Click();
    void Transfer3Click();
    void RemoveCacheFiles();  // every cache file of both sides, also a capture in progress
    void ResetRemoteList(RemoteListView* list);
    void LLvKeyPress();  // Enter in the list
    void rcbKeyPress();
    // Whether a remote pane (list or tree) takes a drag from source: only from the other side's
    // list, tree or local list, and only while the pane's own side is connected.
    bool RemoteDragAccepted(Side target, QObject* source) const;

    // ---- Transfer queue -----------------------------------------------------------------
    void TransferAs1Click();
    void Queue1Click();
    void LocalQueue1Click();
    void Download1Click();
    void ChangeTo1Click();
    void Delete2Click();
    void MoveUp1Click();
    void MoveDown1Click();
    void QueueInfo1Click();
    void Save1Click();
    void LoadQueue1Click();
    void ClearQueue1Click();
    void TransferTimerTimer();
    // Progress of uploads and downloads (TForm1Progress.cpp). The packet events of both
    // connections; a side's transfer shows its progress between start and end.
    void PacketEvent(Side s, bool upload, TBlockSock* sender);
    void startLocalProgress(Side s, bool uploading, qint64 expectedTotal = 0);
    void endLocalProgress(Side s);
    // The Abort button's part: cancels the side's upload or download in hand.
    void abortLocalTransfer(Side s);
    void QueueDoubleClickedFile(Side from);  // "On Double Click": 1 queue, 2 transfer
    // Which of the window's widgets a drag comes from.
    QueueDropRules::DragSource dragSourceOf(QObject* source) const;
    void WriteStats();  // what is counted reaches "Stats.dat" now
    runner::FileOutcome QueuedUpload(const QueueEntry& entry);

    // ---- Local folder panes -------------------------------------------------------------
    void ToolButton25Click();
    void ToolButton26Click();
    LocalTransfer::Hooks localTransferHooks();           // console lines of uploads and downloads
    void CopyLocalItems(Side from, Side to, bool move);  // the selected rows of one local list into the other's folder
    bool showsLocalList(Side s) const;
    void ShowDownloadDirectoryInLocalLists();  // both local lists to "Download Directory"
    QString LocalDownloadFolder(Side s);       // the side's local list folder, with a trailing "/"
    // Uploads from a local list (queueing mode 3); an empty target is the other side's folder.
    void QueueLocalItems(Side localSide, bool all, const QString& targetDir = {});
    void RefuseUnsafeLocalName(const QString& name);  // the red line for a name that would leave the folder

    // ---- Folder trees -------------------------------------------------------------------
    Side sideOfTree(const QTreeWidget* tree) const { return tree == panes_[1].tree ? Side::Right : Side::Left; }
    QString TreeNodePath(QTreeWidget* tree, QComboBox* pathBox, bool parentOnly);
    void SelectNodeByPath(const QString& path, QTreeWidget* tree, QComboBox* pathBox);
    void ClearTree(QTreeWidget* tree);
    void TreeClick(Side s);
    // Queues the tree's selected folder site-to-site; an empty target is the other side's folder.
    void QueueTreeFolder(QTreeWidget* tree, const QString& targetFolder);
    QByteArray currentDirWire(Side s);  // the side's CurrentDir as the server's bytes
    // Queues one folder node of side s; an empty target is the other side's folder.
    void queueFolderNode(Side s, FolderNode* node, const QByteArray& targetFolder);
    // A drop onto a node of the target side's tree queues what was dragged (the other tree's
    // dragged node, the other pane's selected rows) into that node's folder. False: refused.
    bool TreeDragDrop(Side target, const QPoint& at, QObject* source);

    // ---- Remote file commands -----------------------------------------------------------
    void DeleteSelected(Side s);
    void NonRecursive1Click();

    // ---- Custom and raw commands --------------------------------------------------------
    void LoadCommands();
    // Brings the enabled state of the commands whose rule runs when their menu opens (the
    // Commands menu and the pop-ups) up to date; runs whenever a side's connection, busy flag
    // or the active side changes, so their shortcuts work without a menu being opened first.
    void UpdateCommandStates();
    void Define1Click();

    // ---- Duplicate filter ---------------------------------------------------------------
    void FilterDupes1Click();
    void Right1Click();
    void ToolButton22Click();
    void Race1Click();
    void ExactMatch1Click();
    void PartialMatch1Click();
    void TwoDayDupe();
    void DupeThreadDone();

    // ---- The original's left and right handler names ------------------------------------
    // The rest of the thin twins (the public part holds the ones tests call).
    void LlvEnter() { SetActiveSide(Side::Left); }
    void RLvClick() { ListClick(Side::Right); }
    bool LlocalListDragOver(QObject* source) { return localListDragOver(Side::Left, source); }
    void RTreeDblClick() { TreeClick(Side::Right); }
    bool LTreeDragDrop(const QPoint& at, QObject* source) { return TreeDragDrop(Side::Left, at, source); }
    void FtpClient1ListItem(const QByteArray& Listing);
    void FtpClient2ListItem(const QByteArray& Listing);
    void UpdateLeftPath();
    void UpdateRightPath();
    void FtpClient1HostResolved() {}
    void FtpClient2HostResolved() {}
    void FtpClient1InvalidHost();
    void FtpClient2InvalidHost();
    void FtpClient1Connect();
    void FtpClient2Connect();
    void FtpClient1ConnectionFailed();
    void FtpClient2ConnectionFailed();
    void FtpClient1ConnectionRequired();
    void FtpClient2ConnectionRequired();
    void FtpClient1Status(const QString& status);
    void FtpClient2Status(const QString& status);
    void FtpClient1Error(int errorNumber, const QString& errorText);
    void FtpClient2Error(int errorNumber, const QString& errorText);
    void FtpClient1Failure(bool& Handled, int Trans_Type);
    void FtpClient2Failure(bool& Handled, int Trans_Type);
    void FtpClient1Success(int Trans_Type);
    void FtpClient2Success(int Trans_Type);
    void FtpClient1Disconnect();
    void FtpClient2Disconnect();

    void buildLayout();
    void buildTimers();
    void applyTreeVisible(Side s, bool shown);
    void toggleTree(Side s);
    void applyLayoutChecks();
    void buildComponents();
    void buildConnections();
    void releaseConnections();
    void buildStatusWriter();
    void transferAbortedOn(std::optional<Side> side);
    void openProgramFile(const QString& name, const QString& missingText);

    // ---- Folder trees ----
    void setUpFolderTrees();
    std::array<FolderTree*, 2> folderTrees_{};

    // ---- List presentation ----
    void setUpListPresentation();
    bool listingSideConnected(Side s) const;
    std::unique_ptr<NamePatternList> skipPatterns_, favoritePatterns_;
    std::array<RemoteListing*, 2> listings_{};
    std::array<QObject*, 2> sideInputFilters_{};
    int savedClientSplit_ = 0;  // SavedClientSplit

    ProgramState program_;
    RemoteCommandState remoteCommands_;
    TwoDayFilterState twoDay_;
    std::array<SideState, 2> sides_;
    std::unique_ptr<TForm1Hosts> hosts_;
    std::array<SidePane, 2> panes_;
    std::array<LocalFolderPane*, 2> localPanes_{};
    LocalQueueStep::InterruptedEntry interruptedLocalEntry_;
    TransferProgress progress_;
    void bindProgressEvents();
    runner::FileOutcome transferLocalFile(const QueueEntry& entry);
    PaneSplitter* clientSplit_ = nullptr;
    PaneSplitter* topSplit_ = nullptr;
    PaneSplitter* bottomSplit_ = nullptr;
    QStackedWidget* queueArea_ = nullptr;
    QTreeView* queue_ = nullptr;
    QueueModel* queueModel_ = nullptr;
    std::unique_ptr<TForm1QueueHost> queueHost_;
    std::unique_ptr<QueueRunner> queueRunner_;
    QTreeView* makeQueueView(QWidget* parent);
    void queueChanged();
    void sizeQueueColumns(bool toContents);
    QTreeWidget* deleteList_ = nullptr;
    QStackedWidget* consoleArea_ = nullptr;
    TWinConsole* wcStatus_ = nullptr;
    QPlainTextEdit* tError_ = nullptr;
    std::unique_ptr<StatusWriter> status_;
    std::unique_ptr<StatsBook> stats_;
    StatusPanels* statusBar_ = nullptr;
    TTrayIcon* trayIcon_ = nullptr;
    TTarnTCPVer* versionCheck_ = nullptr;
    QList<QIcon> listImages_;

    QTimer* winTimer_ = nullptr;
    QTimer* multiTimer_ = nullptr;
    QTimer* transferTimer_ = nullptr;
    QTimer* timerConnect_ = nullptr;

    std::array<TFtpClient*, 2> ftpClients_{};
    TForm1ConnectHost* connectHost_ = nullptr;
    SideConnector* connector_ = nullptr;
    TTarnIDENT* ident_ = nullptr;

    MainMenus* menus_ = nullptr;
    std::array<bool, 2> transferRuns_{};  // see transferRunsOn
    bool commandStatesFollow_ = false;    // set once every piece the enabling rules read exists
    ModelessWindows* modeless_ = nullptr;
    bool shown_ = false;

    // ---- Saved geometry ----
    void applySplits(const WindowGeometry& g);
    void followFrame();  // notes the frame's margins; places the frame once they are known
    QMargins frameMargins() const;
    std::optional<FramePlacement> framePlacement_;   // until the window's frame is first known
    QMargins normalFrameMargins_;                    // last seen while neither maximised nor full screen
    QPoint restoredFrameCorner_;                     // the normal bounds' corner read at start
    std::optional<WindowGeometry> maximisedSplits_;  // saved splits waiting for the maximised size
    Side activeSide_ = Side::Right;
    DupeFilterRunner* dupeFilter_ = nullptr;
    RaceMode* raceMode_ = nullptr;
};

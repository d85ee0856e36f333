#include "mainwindow/TForm1.h"
#include "mainwindow/TForm1Hosts.h"

#include "dialogs/TForm6.h"

#include "components/TrayIcon.h"
#include "components/WinConsole.h"
#include "core/listing/ViewFolder.h"
#include "core/queue/QueueRunner.h"
#include "core/queue/StatsBook.h"
#include "core/settings/NamePatternList.h"
#include "core/settings/Settings.h"
#include "core/settings/WindowGeometry.h"
#include "mainwindow/FolderTreeView.h"
#include "mainwindow/LocalFolderPane.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/ModelessWindows.h"
#include "mainwindow/PaneSplitter.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/StatusPanels.h"
#include "mainwindow/StatusWriter.h"
#include "mainwindow/TForm1QueueHost.h"
#include "mainwindow/ToolbarImages.h"
#include "platform/DataFolder.h"
#include "platform/ExceptionGuard.h"
#include "platform/IniFile.h"
#include "platform/Version.h"
#include "platform/gui/PaintBatcher.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("Form1");
    setWindowTitle(platform::kProductName);
    // Only the exit command ends the program, even while the window is hidden in the tray.
    QApplication::setQuitOnLastWindowClosed(false);
    terminateProcess = [](int exitCode) {
        // The exit command may run inside an engine wait; unwinding back into it after the
        // connections are gone is never safe, so the process ends here.
        std::fflush(nullptr);
        ViewFolder::removePrivateTempFolder();
        std::_Exit(exitCode);
    };
    sides_[0].side = Side::Left;
    sides_[1].side = Side::Right;
    hosts_ = std::make_unique<TForm1Hosts>(*this);
    stats_ = std::make_unique<StatsBook>([] { return platform::dataFile(SiteStats::kFileName); });
    buildLayout();
    buildTimers();
    buildConnections();
    menus_ = new MainMenus(*this);
    menus_->build(panes_[0].toolBar, panes_[1].toolBar);
    for (Side s : bothSides) {
        menus_->attachPopup(pane(s).list, "PopUp");
        menus_->attachPopup(pane(s).tree, "PopTree");
        menus_->attachPopup(pane(s).localList, "LocalPop");
    }
    menus_->attachPopup(queue_, "PMQueue");
    setUpListPresentation();
    menus_->attachPopup(wcStatus_, "RTPopup");
    menus_->attachPopup(tError_, "PopError");
    buildStatusWriter();
    buildComponents();
    modeless_ = new ModelessWindows(this, winTimer_);
    modeless_->setReleasedCallback([this](ModelessKind kind) {
        if (kind == ModelessKind::CommandEditor)
            BuildCommandMenu();
    });
    // A run's console lines, status texts and queue changes are painted together.
    new platform::PaintBatcher(this, [this] { return queueRunner_ && queueRunner_->isRunning(); });
    for (SideState& state : sides_)
        state.SideBusy.onChange = [this] { UpdateCommandStates(); };
    commandStatesFollow_ = true;
    FormCreate();
}

TForm1::~TForm1()
{
    commandStatesFollow_ = false;
    // The input routers go first: widgets still send events while they are torn down, and
    // these would hand them to a window whose members are already gone.
    for (QObject*& filter : sideInputFilters_) {
        delete filter;
        filter = nullptr;
    }
    for (LocalFolderPane*& localPane : localPanes_) {
        delete localPane;
        localPane = nullptr;
    }
    releaseConnections();
    platform::setExceptionHandler({});
}

// Goes through menus_, so it can be used only after the constructor has created the menus;
// buildLayout and buildTimers run too early for it.
QAction* TForm1::item(const QString& name) const
{
    return menus_->action(name);
}

QMenu* TForm1::popup(const QString& name) const
{
    return menus_->menu(name);
}

// ---- Construction ---------------------------------------------------------------------------

void TForm1::buildTimers()
{
    // Each timer is a child of the window, which deletes it. Only the interval and the mode are
    // set here; no timer is started.
    auto makeTimer = [this](const char* name, int intervalMs, bool singleShot, void (TForm1::*handler)()) {
        auto* timer = new QTimer(this);
        timer->setObjectName(name);
        timer->setInterval(intervalMs);
        timer->setSingleShot(singleShot);
        platform::connectGuarded(timer, &QTimer::timeout, this, handler);
        return timer;
    };
    winTimer_ = makeTimer("WinTimer", 400, false, &TForm1::WinTimerTimer);
    // The one single-shot timer: it fires once for each start, while the others repeat until they
    // are stopped.
    multiTimer_ = makeTimer("MultiTimer", 400, true, &TForm1::MultiTimerTimer);
    transferTimer_ = makeTimer("TransferTimer", 1000, false, &TForm1::TransferTimerTimer);
    timerConnect_ = makeTimer("TimerConnect", 2000, false, &TForm1::TimerConnectTimer);
    // One idle timer per side, kept in that side's pane; 120000 ms is two minutes.
    panes_[0].idleTimer = makeTimer("LIdleTimer", 120000, false, &TForm1::LIdleTimerTimer);
    panes_[1].idleTimer = makeTimer("RIdleTimer", 120000, false, &TForm1::RIdleTimerTimer);
}

// Shared by the local lists and the delete list. The last column is not stretched and the minimum
// section size is 0, so widths set by code hold exactly, even a width of 0.
static QTreeWidget* makeList(const QString& name, const QStringList& columns, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setColumnCount(columns.size());
    list->setHeaderLabels(columns);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAllColumnsShowFocus(true);
    list->header()->setStretchLastSection(false);
    list->header()->setMinimumSectionSize(0);
    return list;
}

static SidePane buildPane(Side s, QWidget* parent)
{
    const bool left = s == Side::Left;
    SidePane p;
    p.paneWidget = new QWidget(parent);
    p.paneWidget->setObjectName(left ? "LeftPane" : "RightPane");
    auto* box = new QVBoxLayout(p.paneWidget);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(1);

    p.toolBar = new QToolBar(p.paneWidget);
    p.toolBar->setObjectName(left ? "ToolBar1" : "ToolBar2");
    box->addWidget(p.toolBar);

    p.pathBox = new QComboBox(p.paneWidget);
    p.pathBox->setObjectName(left ? "lcb" : "rcb");
    p.pathBox->setEditable(true);
    p.pathBox->setInsertPolicy(QComboBox::NoInsert);
    box->addWidget(p.pathBox);

    p.treeSplit = new PaneSplitter(Qt::Horizontal, left ? "LTreeSplit" : "RTreeSplit", p.paneWidget);
    p.treeSplit->setMinimumPane(0);
    p.tree = new FolderTreeView(p.treeSplit);
    p.tree->setObjectName(left ? "LTree" : "RTree");
    p.tree->setHeaderHidden(true);
    auto* listArea = new QWidget(p.treeSplit);
    listArea->setObjectName(left ? "LListArea" : "RListArea");
    auto* listBox = new QVBoxLayout(listArea);
    listBox->setContentsMargins(0, 0, 0, 0);
    p.list = new RemoteListView(listArea);
    p.list->setObjectName(left ? "Llv" : "Rlv");
    p.list->setColumnWidth(0, 73);
    p.list->setColumnWidth(1, 73);
    p.list->setColumnWidth(2, 73);
    p.list->setShownWidth(5, 0);
    p.localList = makeList(left ? "LlocalList" : "RlocalList", {"Name", "Size", "Type", "Date"}, listArea);
    p.localList->hide();
    listBox->addWidget(p.list);
    listBox->addWidget(p.localList);
    p.treeSplit->setPanes(p.tree, listArea);
    box->addWidget(p.treeSplit, 1);

    p.summaryPanel = new QLabel(p.paneWidget);
    p.summaryPanel->setObjectName(left ? "Panel5" : "Panel6");
    p.summaryPanel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    box->addWidget(p.summaryPanel);
    p.captionPanel = new QLabel(p.paneWidget);
    p.captionPanel->setObjectName(left ? "Panel3" : "Panel4");
    p.captionPanel->setAutoFillBackground(true);
    p.captionPanel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    p.captionPanel->setAlignment(Qt::AlignCenter);
    p.captionPanel->setMinimumHeight(p.captionPanel->fontMetrics().height() + 6);
    box->addWidget(p.captionPanel);
    return p;
}

void TForm1::buildLayout()
{
    clientSplit_ = new PaneSplitter(Qt::Vertical, "ClientSplit", this);
    topSplit_ = new PaneSplitter(Qt::Horizontal, "TopSplit", clientSplit_);
    for (Side s : bothSides)
        panes_[sideIndex(s)] = buildPane(s, topSplit_);
    topSplit_->setPanes(panes_[0].paneWidget, panes_[1].paneWidget);

    bottomSplit_ = new PaneSplitter(Qt::Horizontal, "BottomSplit", clientSplit_);
    queueArea_ = new QStackedWidget(bottomSplit_);
    queueArea_->setObjectName("QueueArea");
    queue_ = makeQueueView(queueArea_);
    deleteList_ = makeList("LVdelete", {"Delete Queue"}, queueArea_);
    deleteList_->setColumnWidth(0, 312);
    queueArea_->addWidget(queue_);
    queueArea_->addWidget(deleteList_);
    consoleArea_ = new QStackedWidget(bottomSplit_);
    consoleArea_->setObjectName("ConsoleArea");
    wcStatus_ = new TWinConsole(consoleArea_);
    wcStatus_->setObjectName("wcStatus");
    wcStatus_->setMaxRemove(15);
    wcStatus_->setSelectColor(clAqua);
    wcStatus_->URLText().Enabled = false;
    wcStatus_->URLText().Clickable = false;
    platform::connectGuarded(wcStatus_, &TCustomConsole::doubleClicked, this, [this] { wcStatusDblClick(); });
    // The error-only window lies in the console's place and is shown instead of it.
    tError_ = new QPlainTextEdit(consoleArea_);
    tError_->setObjectName("tError");
    tError_->setReadOnly(true);
    tError_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    consoleArea_->addWidget(wcStatus_);
    consoleArea_->addWidget(tError_);
    bottomSplit_->setPanes(queueArea_, consoleArea_);
    clientSplit_->setPanes(topSplit_, bottomSplit_);
    setCentralWidget(clientSplit_);

    statusBar_ = new StatusPanels(this);
    setStatusBar(statusBar_);

    resize(739, 460);
    setMinimumSize(404, 300);
    clientSplit_->setPosition(310);
    topSplit_->setPosition(367);
    panes_[0].treeSplit->setPosition(113);
    panes_[1].treeSplit->setPosition(113);
    bottomSplit_->setPosition(367);
    SetActiveSide(Side::Right);

    // A drag is the user's layout: the saved one no longer waits for the maximised size.
    platform::connectGuarded(topSplit_, &QSplitter::splitterMoved, this, [this] {
        maximisedSplits_.reset();
        TopSplitChange();
    });
    platform::connectGuarded(bottomSplit_, &QSplitter::splitterMoved, this, [this] {
        maximisedSplits_.reset();
        BottomSplitChange();
    });
    platform::connectGuarded(clientSplit_, &QSplitter::splitterMoved, this, [this] {
        maximisedSplits_.reset();
        ClientSplitChange();
    });
}

// ---- Lifecycle ------------------------------------------------------------------------------

void TForm1::FormCreate()
{
    setWindowIcon(QApplication::windowIcon().isNull() ? toolbarimages::programIcon() : QApplication::windowIcon());
    programState().ErrorLogPath = platform::dataFile("errorlog.txt");
    platform::setExceptionHandler([this](QObject* sender, const QString& message) { AppException(sender, message); });
    TrayIcon1()->setIcon(windowIcon());
    LoadFolderIcons();
    programState().SkipList.clear();
    programState().FavoriteList.clear();
    // One read of the settings file serves the settings and the hidden-commands switch.
    const platform::IniFile ini(settingsfile::path());
    LoadSettings(ini);
    // The two-day filter commands stay hidden unless the user asked for them.
    const bool all = ini.readBool(settingsfile::kMain, "all", false);
    showTwoDayFilter(all);
    for (Side s : bothSides)
        side(s).rawListing.clear();
    LoadCommands();
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Showing again after Hide or a minimise is not a new start.
    if (shown_)
        return;
    // Set before FormShow runs, so that a further show event arriving during that call cannot
    // start it a second time.
    shown_ = true;
    FormShow();
}

void TForm1::FormShow()
{
    const Settings& s = settings();
    setWindowTitle(QString("%1 %2").arg(platform::kProductName, platform::kVersionText));
    ApplyStatusSize();
    const WindowActions& a = windowActions();
    a.ownerColumn->setChecked(s.owner);
    a.groupColumn->setChecked(s.group);
    a.attribColumn->setChecked(s.attrib);

    const platform::IniFile ini(settingsfile::path());
    const WindowGeometry g = WindowGeometry::read(ini);
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    const QRect bounds = WindowGeometry::keepOnScreens(QRect(g.left, g.top, g.width, g.height), screens);
    move(bounds.topLeft());
    resize(bounds.size());
    restoredFrameCorner_ = bounds.topLeft();
    applySplits(g);
    // A fresh start's panes share the width evenly, also once the window is maximised.
    const auto evenShare = [this] { return WindowGeometry::defaultSplit(width()); };
    if (g.split1 < 0)
        topSplit_->followRule(evenShare);
    if (g.split2 < 0 && bottomSplit_->sideBySide())
        bottomSplit_->followRule(evenShare);
    // Started maximised, the frame is placed when the window first comes back to its normal size.
    framePlacement_.emplace(bounds.topLeft());
    if (g.state == 1) {
        // The splitters were saved for the maximised window: set for the normal size, they
        // would be cut to it first.
        maximisedSplits_ = g;
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    // The frame and the maximised size come from the window manager a moment after the show;
    // watched for a few seconds, then the layout is the user's.
    auto* watch = new QTimer(this);
    watch->setInterval(100);
    platform::connectGuarded(watch, &QTimer::timeout, this, [this, watch, ticks = 0]() mutable {
        followFrame();
        const bool maximised = windowState() & Qt::WindowMaximized;
        if (++ticks < 30 && ((framePlacement_ && !maximised) || maximisedSplits_))
            return;
        if (!maximised)
            framePlacement_.reset();
        maximisedSplits_.reset();
        watch->deleteLater();
    });
    watch->start();
    // A tree shown by the settings takes half of its pane as the pane now stands.
    for (Side side : bothSides)
        applyTreeVisible(side, a.showTree(side)->isChecked());
    const bool autoRefresh = ini.readInteger(settingsfile::kMain, "AutoRefresh", 0) == 1;
    for (QAction* action : {a.autoRefreshSeparator, a.autoRefresh, a.dupeAfterRefresh})
        action->setVisible(autoRefresh);
    const bool race = ini.readInteger(settingsfile::kMain, "Race", 0) == 1;
    for (QAction* action : {a.raceSeparator, a.race})
        action->setVisible(race);

    // The rest runs once the window stands: the pane checks need the final layout, and a
    // command-line connect waits on the network, which must not happen inside the show.
    QTimer::singleShot(0, this, platform::guardedSlot(this, [this] { FormShowAfterLayout(); }));
}

void TForm1::FormShowAfterLayout()
{
    BuildCommandMenu();
    BuildSiteMenu();
    applyLayoutChecks();
    WriteWinsockLine();
    const Settings& s = settings();
    // The ident server listens only when the user switched it on.
    if (!s.identdOnly && s.identdServer)
        StartIdentServer();
    if (!programState().CommandLine.isEmpty())
        ConnectFromCommandLine();
}

void TForm1::applyLayoutChecks()
{
    const int bottom = bottomSplit_->position();
    const bool consoleHidden = bottom == bottomSplit_->extent() - 1;
    const bool queueHidden = bottom == 1;
    const bool lowerHidden = clientSplit_->position() == clientSplit_->extent() - 1;
    windowActions().showStatus->setChecked(!consoleHidden && !lowerHidden);
    windowActions().showQueue->setChecked(!queueHidden && !lowerHidden);
}

// The event is ignored whatever the answer, since the program ends through Exit1Click and not by
// Qt closing the window. If the query refuses or throws, the window simply stays open.
void TForm1::closeEvent(QCloseEvent* event)
{
    event->ignore();
    platform::guarded(this, [&] {
        if (FormCloseQuery())
            Exit1Click();
    });
}

void TForm1::Exit1Click()
{
    programState().ShuttingDown = true;
    // A settings file that cannot be written must not keep the program from ending.
    platform::guarded(this, [this] { SaveWindowSettings(); });
    // An open command editor's edits are written as its own close would write them.
    platform::guarded(this, [this] {
        if (modeless_->isOpen(ModelessKind::CommandEditor) && !modeless_->isClosed(ModelessKind::CommandEditor))
            TForm6::SaveCommands();
    });
    platform::guarded(this, [this] { CloseConnections(); });
    platform::guarded(this, [this] { WriteStats(); });
    // The process ends without destructors: the cached listings are removed here.
    platform::guarded(this, [this] { RemoveCacheFiles(); });
    terminateProcess(0);
}

void TForm1::SaveWindowSettings()
{
    WindowGeometry g;
    const bool maximised = isMaximized();
    // While maximised the normal bounds are kept, so that the window comes back to them. The
    // position is the frame's, as the next start places it.
    const QRect normal = maximised ? normalGeometry() : geometry();
    QMargins margins = maximised ? normalFrameMargins_ : frameMargins();
    if (margins.isNull() && !maximised)
        margins = normalFrameMargins_;
    const QPoint corner = maximised && margins.isNull() ? restoredFrameCorner_
                                                        : FramePlacement::frameCorner(normal, margins);
    g.left = corner.x();
    g.top = corner.y();
    g.width = normal.width();
    g.height = normal.height();
    g.split1 = topSplit_->position();
    g.split2 = bottomSplit_->position();
    g.split3 = clientSplit_->position();
    g.state = maximised ? 1 : 0;
    platform::IniFile ini(settingsfile::path());
    g.write(ini);
    ini.save();
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    platform::guarded(this, [this] {
        FormResize();
        followFrame();
        if (maximisedSplits_ && isMaximized()) {
            applySplits(*maximisedSplits_);
            // Once the window has left its normal size, the maximised one stands.
            if (size() != QSize(maximisedSplits_->width, maximisedSplits_->height))
                maximisedSplits_.reset();
        }
    });
}

void TForm1::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    platform::guarded(this, [this] { followFrame(); });
}

QMargins TForm1::frameMargins() const
{
    // The window's own answer, not the widget's copy of it, which is taken only when the window
    // moves and so may still be empty long after the window manager framed the window.
    const QWindow* window = windowHandle();
    return window ? window->frameMargins() : QMargins();
}

void TForm1::followFrame()
{
    const QMargins margins = frameMargins();
    if (!margins.isNull() && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        normalFrameMargins_ = margins;
    if (!framePlacement_ || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const std::optional<QPoint> client = framePlacement_->correction(geometry(), margins);
    if (framePlacement_->settled())
        framePlacement_.reset();
    if (client)
        setGeometry(QRect(*client, size()));
}

void TForm1::applySplits(const WindowGeometry& g)
{
    clientSplit_->setPosition(g.split3);
    topSplit_->setPosition(g.split1 >= 0 ? g.split1 : WindowGeometry::defaultSplit(width()));
    bottomSplit_->setPosition(g.split2 >= 0 ? g.split2 : WindowGeometry::defaultSplit(width()));
}

// Panel 0 gets half the width less 5: at 739 that is 364. Panel 1 gets the same, or 0 when panel 2
// has a width. The delete list's column follows panel 1 less 50, so 314, and the lower bound of 0
// catches the case where panel 1 is 0.
void TForm1::FormResize()
{
    statusBar_->setPanelWidth(0, width() / 2 - 5);
    statusBar_->setPanelWidth(1, statusBar_->panelWidth(2) > 0 ? 0 : statusBar_->panelWidth(0));
    if (deleteList_->isVisible())
        deleteList_->setColumnWidth(0, std::max(0, statusBar_->panelWidth(1) - 50));
    sizeQueueColumns(true);
}

// Refits the columns of both remote lists, as moving the splitter changes the width of both panes.
// The other two splitter handlers reuse it.
void TForm1::TopSplitChange()
{
    AutoSizeColumns(pane(Side::Right).list);
    AutoSizeColumns(pane(Side::Left).list);
}

void TForm1::BottomSplitChange()
{
    TopSplitChange();
}

void TForm1::ClientSplitChange()
{
    TopSplitChange();
}

void TForm1::LoadFolderIcons()
{
    // Image numbers of the remote lists and trees: 0 parent entry, 1 folder, 2 link, 3 file,
    // 4 the open folder of a selected tree node.
    const QStyle* st = style();
    listImages_ = {st->standardIcon(QStyle::SP_FileDialogToParent), st->standardIcon(QStyle::SP_DirClosedIcon),
                   st->standardIcon(QStyle::SP_FileLinkIcon), st->standardIcon(QStyle::SP_FileIcon),
                   st->standardIcon(QStyle::SP_DirOpenIcon)};
}

// ---- Secondary windows ----------------------------------------------------------------------

void TForm1::WinTimerTimer()
{
    // Secondary windows that were closed are released here, on a timer tick of 400 ms, and not
    // from within their own close handling.
    modeless_->releaseClosed();
}

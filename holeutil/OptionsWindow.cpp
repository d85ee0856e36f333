/*
 * Runs the settings window and, through it, the tray icon and the mouse hook. The controls hold
 * the current settings: loading fills them, saving and the shared block read them, and the tray
 * menu mirrors them. OK, Cancel and the title bar's minimise all end in minimizeApplication, where
 * myMinimize sets or removes the hook and decides whether the window hides to the tray. Handlers
 * run inside guarded, so an exception becomes a message box. Controls must be built before they
 * are wired, and wired before settings are loaded.
 */
#include "holeutil/OptionsWindow.h"

#include "holeutil/LurnoIcons.h"
#include "holeutil/LurnoShell.h"
#include "holeutil/RadioGroup.h"
#include "holeutil/SharedInfoWriter.h"
#include "holeutil/TrayMenu.h"
#include "holeutil/lurnomhk/lurnomhk.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>
#include <exception>

namespace lurno {

namespace {
const QString WelcomeText = QStringLiteral(
    "Since this is seemingly the first time running this program on this machine, here's some quick instructions: "
    "\r\n\r\n*Press and hold the left and right mouse buttons (at the same time) on any window, and drag the mouse to "
    "create a shape.  Release the buttons and a \"hole\" should be created in the window.\r\n*To remove a \"hole\" "
    "from a window, press both mouse buttons down on the actual window (not the \"hole\") and release.");

// The object name lets the control be found by name from outside the window.
QCheckBox* checkBox(const char* name, const QString& caption, QWidget* parent)
{
    auto* cb = new QCheckBox(caption, parent);
    cb->setObjectName(QString::fromLatin1(name));
    return cb;
}
}

OptionsWindow::OptionsWindow(LurnoShell& shell, SettingsStorage storage, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint),
      shell_(shell), storage_(std::move(storage)), about_(this)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Lurno"));
    setWindowIcon(programIcon(true));
    // Wiring comes before loading so that values set by loadSettings already run the handlers that
    // enable or disable dependent controls.
    buildControls();
    wireHandlers();

    // What the window does when it is created.
    guarded([this] { loadSettings(true); });
    // Keeps the confirmed tray choice apart from the check box, which the user may tick without
    // pressing OK. Only this line and okClick change it.
    trayConfirmed_ = traycb->isChecked();
    trayIcon_->setVisible(trayConfirmed_);
}

OptionsWindow::~OptionsWindow() = default;

// Qt does not support exceptions passing out of a slot or event handler, so they end here. The
// rest of the failed handler is skipped; for instance, a Cancel whose load throws does not
// minimise the window.
void OptionsWindow::guarded(const std::function<void()>& handler)
{
    // A failing handler is reported and the program goes on.
    try {
        handler();
    } catch (const std::exception& e) {
        shell_.showMessage(this, QStringLiteral("Lurno"), QString::fromLocal8Bit(e.what()), QMessageBox::Critical);
    } catch (...) {
        shell_.showMessage(this, QStringLiteral("Lurno"), QStringLiteral("Unexpected error"), QMessageBox::Critical);
    }
}

void OptionsWindow::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    OptionsPC = new QTabWidget(this);
    OptionsPC->setObjectName(QStringLiteral("OptionsPC"));
    OptionsPC->addTab(buildHoleTab(), QStringLiteral("Lurno Hole"));
    OptionsPC->addTab(buildDrawingTab(), QStringLiteral("Drawing"));
    OptionsPC->addTab(buildMiscTab(), QStringLiteral("Miscellaneous"));
    layout->addWidget(OptionsPC);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    apply = new QPushButton(QStringLiteral("Apply"), this);
    apply->setObjectName(QStringLiteral("apply"));
    for (QPushButton* b : {ok, cancel, apply})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    // The menu must exist before wireHandlers, which connects its actions, and before the first
    // syncMenuChecks.
    pm_ = new TrayMenu(this);
    trayIcon_ = new QSystemTrayIcon(this);
    trayIcon_->setObjectName(QStringLiteral("TI"));
    trayIcon_->setContextMenu(pm_);
    trayIcon_->setToolTip(QStringLiteral("Lurno v1.0"));
    // The icon needs an image before the constructor makes it visible.
    setTrayIconIndex(0);

    // The window does not resize; it is as large as the desktop's fonts need, never smaller
    // than it was designed.
    ensurePolished();
    // Measured last, when all tabs and buttons are in the layout. expandedTo works per side: a
    // hint of 400x300 gives 400x347.
    setFixedSize(sizeHint().expandedTo(QSize(314, 347)));
}

// The page is made without a parent; addTab takes it over. The states set here and in the other
// two tabs are what a first run stores, so they must match the defaults in LurnoSettings.
QWidget* OptionsWindow::buildHoleTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    activecb = checkBox("activecb", QStringLiteral("Program Active"), tab);
    activecb->setChecked(true);
    layout->addWidget(activecb);

    CutAwayrg = new RadioGroup(QStringLiteral("Cut away method"),
                               {QStringLiteral("Cut out section traced out by the mouse"),
                                QStringLiteral("Keep section traced out, cut away rest")},
                               tab);
    CutAwayrg->setObjectName(QStringLiteral("CutAwayrg"));
    CutAwayrg->setItemIndex(0);
    layout->addWidget(CutAwayrg);

    auto* holes = new QGroupBox(QStringLiteral("Number of holes"), tab);
    auto* holesLayout = new QVBoxLayout(holes);
    lbl = new QLabel(
        QStringLiteral("Specify the maximum number of holes you want to\nbe able to create in each window."), holes);
    lbl->setObjectName(QStringLiteral("lbl"));
    maxholesse = new QSpinBox(holes);
    maxholesse->setObjectName(QStringLiteral("maxholesse"));
    // The same limits as readSettings uses. The range is set before the value because a spin box
    // forces its value into the range it has at that moment.
    maxholesse->setRange(1, 100);
    maxholesse->setValue(1);
    holesLayout->addWidget(lbl);
    holesLayout->addWidget(maxholesse, 0, Qt::AlignLeft);
    layout->addWidget(holes);
    layout->addStretch();
    return tab;
}

QWidget* OptionsWindow::buildDrawingTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    // The position of a caption is the stored shape number, and the tray menu's shapeItem uses it
    // too. Reordering the captions would change the meaning of saved settings.
    shaperg = new RadioGroup(QStringLiteral("Shape Type"),
                             {QStringLiteral("Standard rectangle shape"), QStringLiteral("Freehand pencil shape"),
                              QStringLiteral("Ellipse shape"), QStringLiteral("Round rectangle shape")},
                             tab);
    shaperg->setObjectName(QStringLiteral("shaperg"));
    shaperg->setItemIndex(0);
    layout->addWidget(shaperg);

    auto* pen = new QGroupBox(QStringLiteral("Pen width"), tab);
    auto* penLayout = new QGridLayout(pen);
    // The text and the slider span all three columns, so the captions below line up with the
    // slider's left, middle and right.
    penLayout->addWidget(new QLabel(QStringLiteral("Specify how \"thick\" you want the line being drawn."), pen), 0, 0,
                         1, 3);
    pwtb = new QSlider(Qt::Horizontal, pen);
    pwtb->setObjectName(QStringLiteral("pwtb"));
    pwtb->setRange(1, 3);
    pwtb->setPageStep(1);
    pwtb->setTickPosition(QSlider::TicksBelow);
    pwtb->setTickInterval(1);
    pwtb->setValue(2);
    penLayout->addWidget(pwtb, 1, 0, 1, 3);
    penLayout->addWidget(new QLabel(QStringLiteral("smallest"), pen), 2, 0, Qt::AlignLeft);
    penLayout->addWidget(new QLabel(QStringLiteral("medium"), pen), 2, 1, Qt::AlignHCenter);
    penLayout->addWidget(new QLabel(QStringLiteral("largest"), pen), 2, 2, Qt::AlignRight);
    layout->addWidget(pen);

    solidcb = checkBox("solidcb", QStringLiteral("Use solid black line when freehand drawing"), tab);
    // Off because the starting shape is the rectangle; shapergClick turns it on for freehand.
    solidcb->setEnabled(false);
    trapcb = checkBox("trapcb", QStringLiteral("\"Trap\" cursor to window dimensions while drawing"), tab);
    trapcb->setChecked(true);
    layout->addWidget(solidcb);
    layout->addWidget(trapcb);
    layout->addStretch();
    return tab;
}

QWidget* OptionsWindow::buildMiscTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* general = new QGroupBox(QStringLiteral("General"), tab);
    auto* generalLayout = new QVBoxLayout(general);
    startupcb = checkBox("startupcb", QStringLiteral("Start program on Windows startup"), general);
    savecb = checkBox("savecb", QStringLiteral("Save settings on exit"), general);
    traycb = checkBox("traycb", QStringLiteral("Minimize to system tray"), general);
    for (QCheckBox* cb : {startupcb, savecb, traycb}) {
        cb->setChecked(true);
        generalLayout->addWidget(cb);
    }
    layout->addWidget(general);

    auto* sound = new QGroupBox(QStringLiteral("Play sound"), tab);
    auto* soundLayout = new QGridLayout(sound);
    playcb = checkBox("playcb", QStringLiteral("Play sound when hole is created"), sound);
    soundedit = new QLineEdit(sound);
    soundedit->setObjectName(QStringLiteral("soundedit"));
    browsesp = new QToolButton(sound);
    browsesp->setObjectName(QStringLiteral("browsesp"));
    browsesp->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    testbtn = new QPushButton(QStringLiteral("Test"), sound);
    testbtn->setObjectName(QStringLiteral("testbtn"));
    // These start off to agree with the unticked playcb, whose handler switches them later. The
    // list type is spelled out because the three pointers have different types and none could be
    // deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{soundedit, browsesp, testbtn})
        w->setEnabled(false);
    soundLayout->addWidget(playcb, 0, 0, 1, 3);
    soundLayout->addWidget(soundedit, 1, 0);
    soundLayout->addWidget(browsesp, 1, 1);
    soundLayout->addWidget(testbtn, 1, 2);
    layout->addWidget(sound);
    layout->addStretch();
    return tab;
}

void OptionsWindow::wireHandlers()
{
    // Connects a signal to a member without arguments and drops whatever the signal carries.
    // Having this as context ends the connection together with the window.
    auto on = [this](auto* sender, auto signal, void (OptionsWindow::*handler)()) {
        connect(sender, signal, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    // Check boxes and radio groups answer every change of state, also one made by code.
    on(activecb, &QCheckBox::toggled, &OptionsWindow::activecbClick);
    on(CutAwayrg, &RadioGroup::clicked, &OptionsWindow::CutAwayrgClick);
    on(shaperg, &RadioGroup::clicked, &OptionsWindow::shapergClick);
    on(playcb, &QCheckBox::toggled, &OptionsWindow::playcbClick);
    on(testbtn, &QPushButton::clicked, &OptionsWindow::testbtnClick);
    on(browsesp, &QToolButton::clicked, &OptionsWindow::browsespClick);
    on(ok, &QPushButton::clicked, &OptionsWindow::okClick);
    on(cancel, &QPushButton::clicked, &OptionsWindow::cancelClick);
    on(apply, &QPushButton::clicked, &OptionsWindow::applyClick);
    // A plain QWidget does nothing on Escape by itself, unlike a dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    on(escape, &QShortcut::activated, &OptionsWindow::cancelClick);

    // Menu items answer only the user's choice, never a check mark set by code.
    on(pm_->Activate1, &QAction::triggered, &OptionsWindow::Activate1Click);
    // One handler serves all four shapes, so each connection captures its own item to tell it
    // which was chosen.
    for (QAction* item : {pm_->Rectangle1, pm_->Freehand1, pm_->Ellipse1, pm_->RoundRectangle1})
        connect(item, &QAction::triggered, this, [this, item] { guarded([this, item] { Ellipse1Click(item); }); });
    for (QAction* item : {pm_->Cutsection1, pm_->Keepsection1})
        connect(item, &QAction::triggered, this, [this, item] { guarded([this, item] { Keepsection1Click(item); }); });
    on(pm_->Settings1, &QAction::triggered, &OptionsWindow::Settings1Click);
    on(pm_->Help1, &QAction::triggered, &OptionsWindow::Help1Click);
    on(pm_->About1, &QAction::triggered, &OptionsWindow::About1Click);
    on(pm_->Exit1, &QAction::triggered, &OptionsWindow::Exit1Click);

    // Desktops with a StatusNotifier tray never report a double click, so a plain click
    // opens the settings as well.
    connect(trayIcon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger)
            guarded([this] { Settings1Click(); });
    });
}

// ---- settings ----

LurnoSettings OptionsWindow::currentSettings() const
{
    // Disabled controls are read as well, so a setting that does not apply at the moment is still
    // kept. The index of a group with nothing chosen goes through unchanged.
    LurnoSettings s;
    s.active = activecb->isChecked();
    s.cutAway = CutAwayrg->itemIndex();
    s.maxHoles = maxholesse->value();
    s.shape = shaperg->itemIndex();
    s.penWidth = pwtb->value();
    s.solid = solidcb->isChecked();
    s.trap = trapcb->isChecked();
    s.startup = startupcb->isChecked();
    s.save = savecb->isChecked();
    s.tray = traycb->isChecked();
    s.play = playcb->isChecked();
    s.sound = soundedit->text();
    return s;
}

// Setting a check box to the state it already has emits nothing, so dependent controls are not
// sure to be refreshed here. loadSettings therefore calls syncMenuChecks afterwards.
void OptionsWindow::applySettings(const LurnoSettings& s)
{
    activecb->setChecked(s.active);
    CutAwayrg->setItemIndex(s.cutAway);
    maxholesse->setValue(s.maxHoles);
    shaperg->setItemIndex(s.shape);
    pwtb->setValue(s.penWidth);
    solidcb->setChecked(s.solid);
    trapcb->setChecked(s.trap);
    startupcb->setChecked(s.startup);
    savecb->setChecked(s.save);
    traycb->setChecked(s.tray);
    playcb->setChecked(s.play);
    soundedit->setText(s.sound);
}

// Fills the controls from the store. When Cancel finds a first-run state, for instance because the
// first save failed, the defaults are shown and nothing is written.
void OptionsWindow::loadSettings(bool atStart)
{
    const StoredSettings stored = storage_.load();
    // Only a start counts as the first run: Cancel must never store what was not confirmed.
    if (stored.firstRun && atStart) {
        showWelcomeMessage();
        // Stores the controls as they were built. saveSettings also syncs the menu, so the early
        // return misses nothing.
        saveSettings();
        return;
    }
    if (!stored.unreadable.isEmpty())
        std::fprintf(stderr, "lurno: unreadable settings (%s) in %s; their initial values are used\n",
                     qPrintable(stored.unreadable.join(QStringLiteral(", "))), qPrintable(storage_.storePath()));
    applySettings(stored.values);
    syncMenuChecks();
}

void OptionsWindow::saveSettings()
{
    // An empty string means success. The menu is synced either way, since the controls keep their
    // values when a save fails.
    const QString error = storage_.save(currentSettings(), shell_.programPath());
    syncMenuChecks();
    if (!error.isEmpty() && !saveErrorShown_) {
        saveErrorShown_ = true;  // once: a read-only folder must not nag at every save
        shell_.showMessage(this, QStringLiteral("Error"), QStringLiteral("Settings could not be saved: ") + error,
                           QMessageBox::Critical);
    }
}

void OptionsWindow::showWelcomeMessage()
{
    shell_.showMessage(this, QStringLiteral("Welcome!"), WelcomeText, QMessageBox::Information);
}

// Marks the menu items that match the controls. Any cut-away index but 0, also -1, marks
// Keepsection1. Setting a mark does not emit triggered, so the menu handlers do not run in return.
void OptionsWindow::syncMenuChecks()
{
    (CutAwayrg->itemIndex() == 0 ? pm_->Cutsection1 : pm_->Keepsection1)->setChecked(true);
    // Called directly because the group's signal may not have come if its index did not change.
    CutAwayrgClick();
    // An index without a menu item gives null, and the marks stay as they are.
    if (QAction* item = pm_->shapeItem(shaperg->itemIndex()))
        item->setChecked(true);
    shapergClick();
}

// ---- the hook ----

void OptionsWindow::myMinimize()
{
    // Hidden to the tray only where a tray icon can be shown, so the program stays reachable.
    if (traycb->isChecked() && shell_.trayAvailable()) {
        // minimizeApplication reads this flag right after myMinimize returns and then hides the
        // window instead of minimising it.
        taskbarButtonVisible_ = false;
        trayIcon_->setVisible(true);
    }
    if (activecb->isChecked()) {
        setTrayIconIndex(0);
        // The hook takes the shape at this call; the other settings follow through the shared
        // block.
        SetHook(uint32_t(winId()), shaperg->itemIndex());
        setSharedInfo();
    } else {
        // May also run when no hook is set, as when an inactive program is minimised again.
        RemoveHook();
        setTrayIconIndex(1);
    }
}

void OptionsWindow::setSharedInfo()
{
    TSharedInfo* block = nullptr;
    // The pointer stays null when there is no block to fill, and then nothing is written.
    GetSharedData(&block);
    if (block)
        writeSharedInfo(*block, currentSettings());
}

// ---- the application's state ----

bool OptionsWindow::trayIconShown() const
{
    // isVisible only says that the icon was asked to show; without a tray on the desktop the user
    // would still not see it.
    return trayIcon_->isVisible() && shell_.trayAvailable();
}

void OptionsWindow::minimizeApplication()
{
    if (minimised_)
        return;  // an application already minimised gets no minimise event
    // Set before the window state changes, so changeEvent sees a minimise already dealt with and
    // does not queue a second one.
    minimised_ = true;
    // Must come before the test below, because it may clear taskbarButtonVisible_ and show the
    // tray icon.
    myMinimize();
    if (!taskbarButtonVisible_ && trayIconShown())
        hide();
    else
        showMinimized();
}

void OptionsWindow::restoreApplication()
{
    if (!minimised_)
        return;
    // Cleared before showNormal, or changeEvent would take the change for a restore from the task
    // bar and run the same steps again.
    minimised_ = false;
    // myMinimize may have shown the icon for a box ticked but never confirmed. With trayConfirmed_
    // false, the icon goes away again here.
    trayIcon_->setVisible(trayConfirmed_);
    showNormal();
    myRestore();
}

void OptionsWindow::myRestore()
{
    raise();
    activateWindow();
}

// While the window is open this only records the wish. While it is minimised the window changes at
// once, but it is hidden only if a tray icon is there to bring it back.
void OptionsWindow::setTaskbarButtonVisible(bool visible)
{
    taskbarButtonVisible_ = visible;
    if (!minimised_)
        return;
    if (visible)
        showMinimized();
    else if (trayIconShown())
        hide();
}

// Index 0 is the active icon; any other shows the inactive one.
void OptionsWindow::setTrayIconIndex(int index)
{
    trayIconIndex_ = index;
    trayIcon_->setIcon(programIcon(index == 0));
}

void OptionsWindow::shutdown()
{
    if (shutDown_)
        return;
    // Set first, so a second call does nothing, even one that arrives while a save error box is
    // open.
    shutDown_ = true;
    // The hook goes before the save, so a failing save cannot leave it in place.
    RemoveHook();
    // With the box unticked nothing is written here, so the unticking itself is kept only if OK or
    // Apply stored it.
    if (savecb->isChecked())
        saveSettings();
}

// ---- window events ----

void OptionsWindow::closeEvent(QCloseEvent* event)
{
    // With a tray icon, closing means Cancel: unsaved changes are replaced by the stored ones and
    // the program goes on. Without one, closing asks for the program's end.
    if (trayIconShown()) {
        event->ignore();
        guarded([this] { cancelClick(); });
        return;
    }
    event->accept();
    emit endRequested();
}

void OptionsWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    if (windowState() & Qt::WindowMinimized) {
        // The title bar's minimise: apply the settings once the state change is done.
        if (!minimised_)
            QTimer::singleShot(0, this, [this] {
                // The window may have been restored before the timer fires; then there is nothing
                // left to apply.
                if (isMinimized())
                    guarded([this] { minimizeApplication(); });
            });
    } else if (minimised_ && isVisible()) {
        minimised_ = false;  // restored from the task bar
        trayIcon_->setVisible(trayConfirmed_);
        myRestore();
    }
}

void OptionsWindow::showEvent(QShowEvent* event)
{
    // Centred on the first show only, so the window comes back from the tray where the user left
    // it. On a 1920x1080 screen a 314x347 window goes to 960 - 157 = 803 and 540 - 173 = 367.
    if (!centred_) {
        centred_ = true;
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QSize s = screen->geometry().size();
            move(s.width() / 2 - width() / 2, s.height() / 2 - height() / 2);
        }
    }
    QWidget::showEvent(event);
}

// ---- handlers ----

void OptionsWindow::okClick()
{
    // Saved before minimising, which then gives the same values to the hook. A failed save is
    // reported but does not keep the window open.
    saveSettings();
    trayConfirmed_ = traycb->isChecked();
    trayIcon_->setVisible(trayConfirmed_);
    minimizeApplication();
}

void OptionsWindow::cancelClick()
{
    // The stored values must be back in the controls before minimising, since myMinimize reads the
    // controls to set up the hook.
    loadSettings(false);
    minimizeApplication();
}

void OptionsWindow::applyClick()
{
    // Stores the settings and leaves the window open; the hook and the shared block are brought up
    // to date at the next minimise.
    saveSettings();
}

void OptionsWindow::activecbClick()
{
    const bool on = activecb->isChecked();
    // Sets the menu's mark without emitting triggered, so Activate1Click does not call back into
    // this handler.
    pm_->Activate1->setChecked(on);
    lbl->setEnabled(on);
    maxholesse->setEnabled(on);
    CutAwayrg->setEnabled(on);
}

void OptionsWindow::CutAwayrgClick()
{
    // Only item 0 turns the hole limit on; item 1 or no choice turns it off.
    const bool cutOut = CutAwayrg->itemIndex() == 0;
    lbl->setEnabled(cutOut);
    maxholesse->setEnabled(cutOut);
}

void OptionsWindow::shapergClick()
{
    // Item 1 is the freehand shape, the one the solid line option is about.
    solidcb->setEnabled(shaperg->itemIndex() == 1);
}

void OptionsWindow::playcbClick()
{
    const bool on = playcb->isChecked();
    soundedit->setEnabled(on);
    browsesp->setEnabled(on);
    testbtn->setEnabled(on);
}

void OptionsWindow::testbtnClick()
{
    // Text of blanks only plays nothing; otherwise the path is handed over exactly as typed.
    if (playcb->isChecked() && !soundedit->text().trimmed().isEmpty())
        shell_.playSound(soundedit->text());
}

void OptionsWindow::browsespClick()
{
    const QString file = shell_.chooseSoundFile(this);
    // Empty means the picker was cancelled, and the old path stays.
    if (!file.isEmpty())
        soundedit->setText(file);
}

void OptionsWindow::Activate1Click()
{
    // The menu item has switched its own mark already.
    activecb->setChecked(pm_->Activate1->isChecked());
    // Called directly because minimizeApplication returns early when the program already sits in
    // the tray, and the hook would not change. An open window stays open.
    myMinimize();
}

void OptionsWindow::Ellipse1Click(QAction* item)
{
    // Choosing the item already marked could clear its mark, so it is set again.
    item->setChecked(true);
    // Finds the item's position in the menu and uses it as the group's index; the fourth item, for
    // instance, selects index 3, the round rectangle.
    for (int i = 0; i < shaperg->count(); ++i)
        if (pm_->shapeItem(i) == item)
            shaperg->setItemIndex(i);
    // Passes the choice on at once through the shared block; the store is written only at the next
    // save.
    setSharedInfo();
}

void OptionsWindow::Keepsection1Click(QAction* item)
{
    item->setChecked(true);
    CutAwayrg->setItemIndex(item == pm_->Cutsection1 ? 0 : 1);
    // Run even if the index stayed the same, so the hole limit is sure to match the choice.
    CutAwayrgClick();
    setSharedInfo();
}

void OptionsWindow::Settings1Click()
{
    // Restored first, so that the next call finds the window open and only records the flag. The
    // other way round it would first show the window minimised.
    restoreApplication();
    setTaskbarButtonVisible(true);
}

void OptionsWindow::Help1Click()
{
    // The name ends in .hlp, but DesktopShell looks for lurno.html and uses the topic as its
    // anchor.
    shell_.openHelp(this, QCoreApplication::applicationDirPath() + QStringLiteral("/lurno.hlp"),
                    QStringLiteral("Introduction"));
}

void OptionsWindow::About1Click()
{
    // The about box is modal; its menu item stays off meanwhile so it cannot open twice.
    struct Reenable {
        // The destructor turns the item on again even if runModal throws.
        QAction* item;
        ~Reenable() { item->setEnabled(true); }
    } reenable{pm_->About1};
    pm_->About1->setEnabled(false);
    shell_.runModal(about_);
    // Has a visible effect only while the program is minimised: the window then goes back to the
    // tray if an icon is shown there.
    setTaskbarButtonVisible(false);
}

void OptionsWindow::Exit1Click()
{
    // Only asks for the end; removing the hook and saving happen in shutdown.
    emit endRequested();
}

}

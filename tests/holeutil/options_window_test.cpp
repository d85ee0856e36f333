// The settings window and tray menu on the offscreen platform, with a recording hook library
// in place of lurnomhk and a fake desktop.
#include "holeutil/LurnoShell.h"
#include "holeutil/OptionsWindow.h"
#include "holeutil/RadioGroup.h"
#include "holeutil/RegistryStore.h"
#include "holeutil/TrayMenu.h"
#include "tests/holeutil/LurnoTempHome.h"
#include "tests/holeutil/RecordingHook.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

using namespace lurno;
using lurnotest::HookCall;
using lurnotest::LurnoTempHome;
using lurnotest::recordedHook;

namespace {

// Answers the window's requests without opening a real dialog, player or help viewer. Each request
// is recorded in a list or counter, and the answers come from plain fields that a test sets
// beforehand.
struct FakeShell : LurnoShell {
    struct Message {
        QString caption, text;
        QMessageBox::Icon icon;
    };
    QList<Message> messages;
    int modalRuns = 0;
    // Runs inside runModal, so a test can look at the window and menu while a dialog counts as
    // open. When it is empty, runModal only counts the call and returns at once.
    std::function<void()> duringModal;
    QString chosenFile;
    QStringList played;
    QStringList help;
    bool tray = true;

    void showMessage(QWidget*, const QString& caption, const QString& text, QMessageBox::Icon icon) override
    {
        messages.append({caption, text, icon});
    }
    void runModal(QDialog&) override
    {
        ++modalRuns;
        if (duringModal)
            duringModal();
    }
    QString chooseSoundFile(QWidget*) override { return chosenFile; }
    void playSound(const QString& path) override { played << path; }
    // File and topic are joined with '#', so one string comparison covers both arguments.
    void openHelp(QWidget*, const QString& file, const QString& topic) override { help << file + u'#' + topic; }
    bool trayAvailable() const override { return tray; }
    // The space in the folder name matters: the autostart entry has to quote this path, and the
    // first-run test looks for the quoted form.
    QString programPath() const override { return QStringLiteral("/opt/lurno dir/lurno"); }
};

// Compared character for character with the message text, including the \r\n line ends.
const QString Welcome = QStringLiteral(
    "Since this is seemingly the first time running this program on this machine, here's some quick instructions: "
    "\r\n\r\n*Press and hold the left and right mouse buttons (at the same time) on any window, and drag the mouse to "
    "create a shape.  Release the buttons and a \"hole\" should be created in the window.\r\n*To remove a \"hole\" "
    "from a window, press both mouse buttons down on the actual window (not the \"hole\") and release.");

class OptionsWindowTest : public ::testing::Test {
protected:
    // The hook recorder outlives a single test, so its calls, its failure switch and its block are
    // reset here. Without this the failure switch set by MissingBlockIsNotWrittenThrough would
    // leak into later tests.
    void SetUp() override
    {
        recordedHook().clear();
        recordedHook().failGetSharedData = false;
        clearBlock();
    }

    // Values stored before the program starts, as name/DWORD pairs.
    void store(std::initializer_list<std::pair<const char*, int>> values, const QString& sound = {})
    {
        RegistryStore s(home_->storePath());
        s.load();
        for (const char* n : {"FirstTime", "active", "cutaway", "maxholes", "shape", "pw", "solid", "trap", "startup",
                              "save", "tray", "play"}) {
            const int initial = QByteArray("active trap startup save tray").contains(n) ? 1
                                : QByteArray(n) == "maxholes"                           ? 1
                                : QByteArray(n) == "pw"                                 ? 2
                                                                                        : 0;
            if (!s.valueExists(SettingsKey, QString::fromLatin1(n)))
                s.writeInteger(SettingsKey, QString::fromLatin1(n), quint32(initial));
        }
        s.writeString(SettingsKey, QStringLiteral("sound"), sound);
        for (auto [name, value] : values)
            s.writeInteger(SettingsKey, QString::fromLatin1(name), quint32(value));
        QString error;
        ASSERT_TRUE(s.save(&error));
    }

    // Reads the file afresh on each call, so it shows what was really saved and not what the
    // window holds. The result is empty when the value is absent or is not a DWORD.
    std::optional<qint32> stored(const char* name) const
    {
        RegistryStore s(home_->storePath());
        s.load();
        return s.readInteger(SettingsKey, QString::fromLatin1(name));
    }

    // What the program's start does: create the window, show it, minimise at once.
    OptionsWindow& start()
    {
        // The default SettingsStorage works on the folders of home_, so home_ has to exist, and
        // store() has to have run, before this point.
        window_ = std::make_unique<OptionsWindow>(shell_, SettingsStorage());
        window_->show();
        // With "active" on, this first minimise is what installs the hook. Tests that count later
        // calls therefore clear the recorder after start().
        window_->minimizeApplication();
        return *window_;
    }

    // "Open Settings..." from the tray.
    void openSettings() { window_->trayMenu()->Settings1->trigger(); }

    template <class T>
    T* child(const char* name) const
    {
        T* w = window_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    RadioGroup* radio(const char* name) const { return child<RadioGroup>(name); }
    QCheckBox* check(const char* name) const { return child<QCheckBox>(name); }
    TrayMenu* menu() const { return window_->trayMenu(); }

    // Fills the block with a pattern so that untouched fields can be told from written ones: a
    // byte field still reads 0xAA, a 32-bit field 0xAAAAAAAA.
    static void clearBlock() { std::memset(&recordedHook().block, 0xAA, sizeof(TSharedInfo)); }
    static const TSharedInfo& block() { return recordedHook().block; }
    static int calls(HookCall::Kind kind) { return recordedHook().count(kind); }
    // The title bar's minimise is applied from the event loop.
    static void minimiseFromTitleBar(OptionsWindow& w)
    {
        w.showMinimized();
        QElapsedTimer t;
        t.start();
        // Waits at most about three seconds, in slices of up to 5 ms. Running out of time is not
        // reported here, so callers check applicationMinimized() themselves.
        while (!w.applicationMinimized() && t.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    // A case of a table starts from an empty home of its own.
    void freshHome()
    {
        // The window goes before the home whose store it uses. The old home is then destroyed
        // before the new one is built; a plain assignment would build the new one first. The hook
        // recorder and shell_ are not reset.
        window_.reset();
        home_.reset();
        home_ = std::make_unique<LurnoTempHome>();
    }

    // The order of these members matters. They are destroyed in reverse, so the window goes first,
    // while the shell it was given and the home still exist.
    std::unique_ptr<LurnoTempHome> home_ = std::make_unique<LurnoTempHome>();
    FakeShell shell_;
    std::unique_ptr<OptionsWindow> window_;
};

}

TEST_F(OptionsWindowTest, FirstRunWelcomesStoresTheInitialValuesAndGoesToTheTray)
{
    // Nothing was stored, so this start is a first run.
    OptionsWindow& w = start();
    ASSERT_EQ(shell_.messages.size(), 1);
    EXPECT_EQ(shell_.messages[0].caption, QStringLiteral("Welcome!"));
    EXPECT_EQ(shell_.messages[0].text, Welcome);
    EXPECT_EQ(shell_.messages[0].icon, QMessageBox::Information);

    // Stored as 0 so that the next start is no longer a first run.
    EXPECT_EQ(stored("FirstTime"), 0);
    EXPECT_EQ(stored("pw"), 2);
    EXPECT_EQ(stored("maxholes"), 1);
    EXPECT_EQ(stored("startup"), 1);
    // The initial settings have "startup" on, so the first save also writes the autostart entry.
    QFile entry(home_->autostartFile());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(entry.readAll().contains("Exec=\"/opt/lurno dir/lurno\""));

    EXPECT_TRUE(w.applicationMinimized());
    EXPECT_FALSE(w.isVisible()) << "tray mode hides the window";
    EXPECT_FALSE(w.taskbarButtonVisible());
    EXPECT_TRUE(w.trayIconShown());
    // Index 0 is the icon for the active program; the index is 1 while it is switched off.
    EXPECT_EQ(w.trayIconIndex(), 0);
    ASSERT_EQ(calls(HookCall::Set), 1);
    // The hook is told which window it belongs to, with the window id cut to 32 bits. Set has to
    // be the very first recorded call for this index to work.
    EXPECT_EQ(recordedHook().calls[0].wnd, uint32_t(w.winId()));
    EXPECT_EQ(recordedHook().calls[0].shape, 0);
    EXPECT_EQ(block().PenWidth, 2);
    EXPECT_EQ(block().MaxHoles, 1);
    // The block holds the opposite sense of the "cutaway" index: item 0, cut out the section,
    // gives 1.
    EXPECT_EQ(block().CutOut, 1);
}

TEST_F(OptionsWindowTest, EveryControlWithItsCaptionAndInitialState)
{
    store({});
    OptionsWindow& w = start();
    EXPECT_TRUE(shell_.messages.isEmpty());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Lurno"));
    EXPECT_GE(w.width(), 314);
    EXPECT_GE(w.height(), 347);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(w.pos(), QPoint(screen.width() / 2 - w.width() / 2, screen.height() / 2 - w.height() / 2))
        << "not centred";
    auto* tabs = child<QTabWidget>("OptionsPC");
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Lurno Hole"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Drawing"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Miscellaneous"));

    struct Box {
        const char* name;
        const char* caption;
        bool checked, enabled;
    } boxes[] = {
        {"activecb", "Program Active", true, true},
        {"solidcb", "Use solid black line when freehand drawing", false, false},
        {"trapcb", "\"Trap\" cursor to window dimensions while drawing", true, true},
        {"startupcb", "Start program on Windows startup", true, true},
        {"savecb", "Save settings on exit", true, true},
        {"traycb", "Minimize to system tray", true, true},
        {"playcb", "Play sound when hole is created", false, true},
    };
    for (const Box& b : boxes) {
        QCheckBox* cb = check(b.name);
        EXPECT_EQ(cb->text(), QString::fromUtf8(b.caption)) << b.name;
        EXPECT_EQ(cb->isChecked(), b.checked) << b.name;
        EXPECT_EQ(cb->isEnabled(), b.enabled) << b.name;
    }
    RadioGroup* cut = radio("CutAwayrg");
    EXPECT_EQ(cut->title(), QStringLiteral("Cut away method"));
    EXPECT_EQ(cut->count(), 2);
    EXPECT_EQ(cut->button(1)->text(), QStringLiteral("Keep section traced out, cut away rest"));
    EXPECT_EQ(cut->itemIndex(), 0);
    RadioGroup* shape = radio("shaperg");
    EXPECT_EQ(shape->title(), QStringLiteral("Shape Type"));
    EXPECT_EQ(shape->button(3)->text(), QStringLiteral("Round rectangle shape"));
    EXPECT_EQ(shape->itemIndex(), 0);
    EXPECT_EQ(child<QLabel>("lbl")->text(),
              QStringLiteral("Specify the maximum number of holes you want to\nbe able to create in each window."));
    auto* spin = child<QSpinBox>("maxholesse");
    EXPECT_EQ(spin->minimum(), 1);
    EXPECT_EQ(spin->maximum(), 100);
    auto* pen = child<QSlider>("pwtb");
    EXPECT_EQ(pen->minimum(), 1);
    EXPECT_EQ(pen->maximum(), 3);
    EXPECT_EQ(pen->value(), 2);
    EXPECT_FALSE(child<QLineEdit>("soundedit")->isEnabled());
    EXPECT_FALSE(child<QToolButton>("browsesp")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("testbtn")->isEnabled());
    EXPECT_EQ(child<QPushButton>("ok")->text(), QStringLiteral("OK"));
    EXPECT_EQ(child<QPushButton>("cancel")->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(child<QPushButton>("apply")->text(), QStringLiteral("Apply"));

    QStringList items;
    std::function<void(QMenu*)> walk = [&](QMenu* m) {
        for (QAction* a : m->actions()) {
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
            if (a->menu())
                walk(a->menu());
        }
    };
    walk(menu());
    EXPECT_EQ(items.join(u'|'), QStringLiteral("&Active|-|Current Shape|Rectangle|Freehand|Ellipse|Round Rectangle|"
                                               "Cut Away Method|Cut out section|Cut away all but section|-|"
                                               "Open Settings...|-|&Help Topics|&About...|-|&Exit"));
    EXPECT_EQ(menu()->defaultAction(), menu()->Settings1);
    EXPECT_TRUE(menu()->Settings1->font().bold());
    EXPECT_TRUE(menu()->Activate1->isChecked());
    EXPECT_TRUE(menu()->Rectangle1->isChecked());
    EXPECT_TRUE(menu()->Cutsection1->isChecked());

    EXPECT_EQ(w.aboutBox()->windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(w.aboutBox()->size(), QSize(264, 281));
    auto* title = w.aboutBox()->findChild<QLabel*>(QStringLiteral("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Lurno v1.0"));
    EXPECT_TRUE(title->font().bold());
}

// Every caption, radio button and label gets the room its text needs with this desktop's
// fonts, on every tab and in the about box; nothing is squeezed or cut.
TEST_F(OptionsWindowTest, EveryTextShowsWhole)
{
    store({});
    OptionsWindow& w = start();
    openSettings();
    EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "the window does not resize";
    EXPECT_GE(w.width(), w.minimumSizeHint().width());
    EXPECT_GE(w.height(), w.minimumSizeHint().height());
    auto fits = [](QWidget* page, QWidget* control) {
        const QSize need = qobject_cast<QLabel*>(control) ? control->minimumSizeHint() : control->sizeHint();
        EXPECT_GE(control->width(), need.width())
            << control->objectName().toStdString() << " " << control->property("text").toString().toStdString();
        EXPECT_GE(control->height(), need.height()) << control->property("text").toString().toStdString();
        const QRect inPage(control->mapTo(page, QPoint(0, 0)), control->size());
        EXPECT_TRUE(page->rect().contains(inPage)) << control->property("text").toString().toStdString();
    };
    auto* tabs = child<QTabWidget>("OptionsPC");
    int controls = 0;
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QWidget* page = tabs->widget(i);
        for (QWidget* control : page->findChildren<QWidget*>()) {
            if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLabel*>(control)) {
                fits(page, control);
                ++controls;
            }
        }
    }
    EXPECT_EQ(controls, 20);
    for (QPushButton* b : {child<QPushButton>("ok"), child<QPushButton>("cancel"), child<QPushButton>("apply")})
        fits(&w, b);

    QDialog* about = w.aboutBox();
    about->show();
    for (QLabel* label : about->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            fits(about, label);
    about->hide();
}

TEST_F(OptionsWindowTest, LoadedValuesSetTheEnabledStatesLastHandlerWins)
{
    // Each column depends on one value. The cut-away group follows "active", the hole limit is
    // enabled only for cut-away item 0, the solid box only for shape 1 and the sound controls only
    // with "play" on. The first row shows that they are independent: switching the program off
    // disables the group but leaves the hole limit enabled.
    struct Case {
        const char* name;
        std::initializer_list<std::pair<const char*, int>> values;
        bool cutAwayEnabled, maxHolesEnabled, solidEnabled, soundEnabled;
    } cases[] = {
        {"inactive, cut out", {{"active", 0}}, false, true, false, false},
        {"active, keep section", {{"cutaway", 1}, {"maxholes", 20}}, true, false, false, false},
        {"freehand, sound", {{"shape", 1}, {"play", 1}}, true, true, true, true},
        {"no cut-away item, no shape", {{"cutaway", -1}, {"shape", -1}}, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshHome();
        store(c.values);
        start();
        EXPECT_EQ(radio("CutAwayrg")->isEnabled(), c.cutAwayEnabled);
        EXPECT_EQ(child<QSpinBox>("maxholesse")->isEnabled(), c.maxHolesEnabled);
        // The label is greyed together with the spin box it describes.
        EXPECT_EQ(child<QLabel>("lbl")->isEnabled(), c.maxHolesEnabled);
        EXPECT_EQ(check("solidcb")->isEnabled(), c.solidEnabled);
        EXPECT_EQ(child<QLineEdit>("soundedit")->isEnabled(), c.soundEnabled);
        EXPECT_EQ(child<QPushButton>("testbtn")->isEnabled(), c.soundEnabled);
        // The tray menu's mark has to agree with the check box after loading, without any click.
        EXPECT_EQ(menu()->Activate1->isChecked(), check("activecb")->isChecked());
    }
}

TEST_F(OptionsWindowTest, StartStoresNothingWhenValuesAreUnreadableAndStillInstallsTheHook)
{
    RegistryStore s(home_->storePath());
    s.writeInteger(SettingsKey, QStringLiteral("FirstTime"), 0);
    // A string where a DWORD belongs makes the value unreadable. FirstTime is 0, so this is not
    // taken for a first run, which would write the store.
    s.writeString(SettingsKey, QStringLiteral("active"), QStringLiteral("yes"));
    s.writeInteger(SettingsKey, QStringLiteral("shape"), 2);
    QString error;
    ASSERT_TRUE(s.save(&error));
    const QByteArray before = home_->readStore();
    start();
    EXPECT_TRUE(shell_.messages.isEmpty());
    // Compares whole files, so a repaired or an added value would show up as well.
    EXPECT_EQ(home_->readStore(), before);
    EXPECT_TRUE(check("activecb")->isChecked()) << "an unreadable value reads as the initial state";
    ASSERT_EQ(calls(HookCall::Set), 1);
    EXPECT_EQ(recordedHook().calls[0].shape, 2);
    // Item 2 and block code 2 both mean ellipse. The numbers agree only by chance: freehand is
    // item 1 but code 3, round rectangle item 3 but code 1.
    EXPECT_EQ(block().ShapeCode, 2);
}

TEST_F(OptionsWindowTest, OkApplyCancelAndMinimise)
{
    struct Case {
        const char* name;
        std::function<void(OptionsWindow&)> act;
        int storedShape;     // "shape" in the store afterwards
        int blockShapeCode;  // 0xAA: block not written
        int setHookCalls;
    } cases[] = {
        {"OK", [this](OptionsWindow&) { child<QPushButton>("ok")->click(); }, 2, lurno::ShapeEllipse, 1},
        {"Apply", [this](OptionsWindow&) { child<QPushButton>("apply")->click(); }, 2, 0xAA, 0},
        {"Cancel", [this](OptionsWindow&) { child<QPushButton>("cancel")->click(); }, 0, lurno::ShapeRectangle, 1},
        {"close box in tray mode", [](OptionsWindow& w) { w.close(); }, 0, lurno::ShapeRectangle, 1},
        {"title-bar minimise", [](OptionsWindow& w) { minimiseFromTitleBar(w); }, 0, lurno::ShapeEllipse, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshHome();
        store({});
        OptionsWindow& w = start();
        openSettings();
        ASSERT_TRUE(w.isVisible());
        ASSERT_FALSE(w.applicationMinimized());
        radio("shaperg")->button(2)->click();
        recordedHook().clear();
        clearBlock();
        c.act(w);
        EXPECT_EQ(stored("shape"), c.storedShape);
        EXPECT_EQ(block().ShapeCode, c.blockShapeCode);
        EXPECT_EQ(calls(HookCall::Set), c.setHookCalls);
        EXPECT_EQ(radio("shaperg")->itemIndex(), c.storedShape == 0 && c.blockShapeCode == 0 ? 0 : 2)
            << "Cancel shows the stored values again";
        EXPECT_EQ(w.applicationMinimized(), c.setHookCalls > 0);
    }
}

TEST_F(OptionsWindowTest, TrayMenuShapeAndCutAwayRewriteOnlyTheBlock)
{
    store({});
    OptionsWindow& w = start();
    const QByteArray before = home_->readStore();
    recordedHook().clear();
    clearBlock();

    menu()->Freehand1->trigger();
    // A menu choice goes through to the window's controls, and the states that depend on them,
    // such as the solid box, follow.
    EXPECT_EQ(radio("shaperg")->itemIndex(), 1);
    EXPECT_TRUE(check("solidcb")->isEnabled());
    EXPECT_EQ(block().ShapeCode, lurno::ShapeFreehand);
    EXPECT_EQ(calls(HookCall::Set), 0) << "the hook keeps the shape it was installed with";

    // Changes the control only; the block receives the 20 further down, when the cut-out method is
    // chosen again.
    child<QSpinBox>("maxholesse")->setValue(20);
    menu()->Keepsection1->trigger();
    EXPECT_TRUE(menu()->Keepsection1->isChecked());
    EXPECT_FALSE(menu()->Cutsection1->isChecked());
    EXPECT_EQ(radio("CutAwayrg")->itemIndex(), 1);
    EXPECT_FALSE(child<QSpinBox>("maxholesse")->isEnabled());
    // Keeping the section allows one hole whatever the spin box says. The box still holds 20,
    // which is why cutting out brings that number back into the block.
    EXPECT_EQ(block().MaxHoles, 1);
    EXPECT_EQ(block().CutOut, 0);
    menu()->Cutsection1->trigger();
    EXPECT_EQ(block().MaxHoles, 20);
    EXPECT_EQ(block().CutOut, 1);
    EXPECT_EQ(calls(HookCall::Set), 0);
    EXPECT_EQ(home_->readStore(), before) << "menu changes are not saved";
    EXPECT_TRUE(w.applicationMinimized());
}

TEST_F(OptionsWindowTest, ActiveFromTheTrayRemovesAndInstallsTheHookAtOnce)
{
    store({});
    OptionsWindow& w = start();
    const QByteArray before = home_->readStore();
    recordedHook().clear();

    menu()->Activate1->trigger();  // clears the mark
    EXPECT_FALSE(menu()->Activate1->isChecked());
    EXPECT_FALSE(check("activecb")->isChecked());
    EXPECT_EQ(calls(HookCall::Remove), 1);
    EXPECT_EQ(calls(HookCall::Set), 0);
    EXPECT_EQ(w.trayIconIndex(), 1);

    clearBlock();
    menu()->Activate1->trigger();
    EXPECT_TRUE(check("activecb")->isChecked());
    EXPECT_EQ(calls(HookCall::Set), 1);
    EXPECT_EQ(block().PenWidth, 2);
    EXPECT_EQ(w.trayIconIndex(), 0);
    EXPECT_EQ(home_->readStore(), before);
}

TEST_F(OptionsWindowTest, EveryMinimiseWhileActiveInstallsAgainButNotWhenAlreadyMinimised)
{
    store({{"shape", 3}});
    OptionsWindow& w = start();
    w.minimizeApplication();  // already minimised: no minimise event
    EXPECT_EQ(calls(HookCall::Set), 1);
    openSettings();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.taskbarButtonVisible());
    w.minimizeApplication();
    ASSERT_EQ(calls(HookCall::Set), 2);
    EXPECT_EQ(recordedHook().calls.last().kind, HookCall::GetData);
    EXPECT_EQ(block().ShapeCode, lurno::ShapeRoundRectangle);
}

TEST_F(OptionsWindowTest, TrayOffMinimisesToTheTaskBarAndClosingEndsTheProgram)
{
    store({{"tray", 0}});
    OptionsWindow& w = start();
    EXPECT_FALSE(w.trayIconShown());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isMinimized());
    EXPECT_TRUE(w.taskbarButtonVisible());

    QSignalSpy ended(&w, &OptionsWindow::endRequested);
    w.close();
    EXPECT_EQ(ended.count(), 1);
    check("activecb")->setChecked(false);  // unconfirmed; "save" is on, so the end stores it
    recordedHook().clear();
    w.shutdown();
    w.shutdown();
    EXPECT_EQ(calls(HookCall::Remove), 1);
    EXPECT_EQ(stored("active"), 0);
}

TEST_F(OptionsWindowTest, TrayOnClosingReloadsTheStoredValuesAndKeepsRunning)
{
    store({{"maxholes", 5}});
    OptionsWindow& w = start();
    openSettings();
    child<QSpinBox>("maxholesse")->setValue(9);
    QSignalSpy ended(&w, &OptionsWindow::endRequested);
    w.close();
    EXPECT_EQ(ended.count(), 0);
    // With a tray icon, closing acts like Cancel: the unconfirmed 9 gives way to the stored 5.
    EXPECT_EQ(child<QSpinBox>("maxholesse")->value(), 5);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.applicationMinimized());
}

TEST_F(OptionsWindowTest, EndWithSaveOffStoresNothing)
{
    store({{"save", 0}});
    OptionsWindow& w = start();
    const QByteArray before = home_->readStore();
    // Switches the program off in the running window only, so the store and the window differ when
    // the end comes.
    menu()->Activate1->trigger();
    w.shutdown();
    EXPECT_EQ(home_->readStore(), before);
    EXPECT_EQ(stored("active"), 1) << "after a restart the stored value decides again";
}

TEST_F(OptionsWindowTest, WindowIsReachableWhenTheTrayIsTickedButNotConfirmed)
{
    for (bool trayHost : {false, true}) {
        SCOPED_TRACE(trayHost ? "tray host" : "no tray host");
        freshHome();
        store({{"tray", 0}});
        shell_.tray = trayHost;
        OptionsWindow& w = start();
        openSettings();
        check("traycb")->setChecked(true);  // no OK
        minimiseFromTitleBar(w);
        EXPECT_TRUE(w.applicationMinimized());
        // Hidden only where a tray icon stands for it.
        EXPECT_EQ(w.isVisible(), !trayHost);
        EXPECT_EQ(w.trayIconShown(), trayHost);
    }
}

TEST_F(OptionsWindowTest, AboutFromTheTrayHidesTheTaskBarButtonAndCannotOpenTwice)
{
    store({});
    OptionsWindow& w = start();
    openSettings();
    EXPECT_TRUE(w.taskbarButtonVisible());
    bool aboutItemEnabled = true;
    shell_.duringModal = [&] { aboutItemEnabled = menu()->About1->isEnabled(); };
    menu()->About1->trigger();
    EXPECT_EQ(shell_.modalRuns, 1);
    EXPECT_FALSE(aboutItemEnabled);
    EXPECT_TRUE(menu()->About1->isEnabled());
    EXPECT_FALSE(w.taskbarButtonVisible());
    recordedHook().clear();
    openSettings();  // already shown: only the task-bar button comes back
    EXPECT_TRUE(w.taskbarButtonVisible());
    EXPECT_TRUE(recordedHook().calls.isEmpty());

    menu()->Help1->trigger();
    ASSERT_EQ(shell_.help.size(), 1);
    EXPECT_TRUE(shell_.help[0].endsWith(QStringLiteral("/lurno.hlp#Introduction")));
    QSignalSpy ended(&w, &OptionsWindow::endRequested);
    menu()->Exit1->trigger();
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(OptionsWindowTest, CancelNeverStoresWhatWasNotConfirmed)
{
    store({{"maxholes", 5}});
    OptionsWindow& w = start();
    openSettings();
    child<QSpinBox>("maxholesse")->setValue(9);
    store({{"FirstTime", 1}});  // someone asks for a first run meanwhile
    const QByteArray before = home_->readStore();
    child<QPushButton>("cancel")->click();
    EXPECT_TRUE(shell_.messages.isEmpty()) << "Cancel showed the welcome box";
    EXPECT_EQ(home_->readStore(), before);
    EXPECT_EQ(child<QSpinBox>("maxholesse")->value(), 1) << "the initial state is shown";
    EXPECT_TRUE(w.applicationMinimized());
}

TEST_F(OptionsWindowTest, SoundControlsBrowseAndTest)
{
    // Two spaces, not an empty string, so the Test button has to judge the name by more than its
    // length.
    store({{"play", 1}}, QStringLiteral("  "));
    start();
    openSettings();
    child<QPushButton>("testbtn")->click();
    EXPECT_TRUE(shell_.played.isEmpty()) << "a blank name plays nothing";
    shell_.chosenFile = QStringLiteral("/snd/ding.wav");
    child<QToolButton>("browsesp")->click();
    EXPECT_EQ(child<QLineEdit>("soundedit")->text(), QStringLiteral("/snd/ding.wav"));
    child<QPushButton>("testbtn")->click();
    // The list holds exactly one entry, which also proves that choosing the file did not play it.
    EXPECT_EQ(shell_.played, QStringList{QStringLiteral("/snd/ding.wav")});
    check("playcb")->setChecked(false);
    EXPECT_FALSE(child<QPushButton>("testbtn")->isEnabled());
}

TEST_F(OptionsWindowTest, MissingBlockIsNotWrittenThrough)
{
    recordedHook().failGetSharedData = true;
    store({});
    OptionsWindow& w = start();
    // The hook is installed before the block is asked for, so the installation is counted even
    // though no block comes back.
    EXPECT_EQ(calls(HookCall::Set), 1);
    // The untouched pattern, cast because the field is signed.
    EXPECT_EQ(block().PenWidth, int32_t(0xAAAAAAAA));
    EXPECT_TRUE(w.applicationMinimized());
}

TEST_F(OptionsWindowTest, SaveFailureIsReportedOnce)
{
    QFile(home_->configHome() + QStringLiteral("/lurno")).open(QIODevice::WriteOnly);  // a file where the folder goes
    OptionsWindow& w = start();
    ASSERT_EQ(shell_.messages.size(), 2);
    EXPECT_EQ(shell_.messages[1].caption, QStringLiteral("Error"));
    openSettings();
    child<QPushButton>("apply")->click();
    EXPECT_EQ(shell_.messages.size(), 2);
    EXPECT_TRUE(w.isVisible());
}

#pragma once

#include "holeutil/AboutBox.h"
#include "holeutil/LurnoSettings.h"
#include "holeutil/SettingsStorage.h"

#include <QWidget>

#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QSystemTrayIcon;
class QTabWidget;
class QToolButton;

namespace lurno {

class LurnoShell;
class RadioGroup;
class TrayMenu;

// frmOptions: lurno's settings window, and with its tray icon the whole program. It holds the
// settings in its controls, stores them in the registry, and hands them to the hook library
// whenever the program is minimised. The program's "minimised" state and its task-bar button
// are modelled here, as the desktop knows neither a hidden application window nor a tray-only
// program.
class OptionsWindow : public QWidget {
    Q_OBJECT
public:
    // Creates the window and loads the settings (the first run shows the welcome box).
    OptionsWindow(LurnoShell& shell, SettingsStorage storage, QWidget* parent = nullptr);
    ~OptionsWindow() override;

    void minimizeApplication();
    void restoreApplication();
    bool applicationMinimized() const { return minimised_; }
    bool taskbarButtonVisible() const { return taskbarButtonVisible_; }
    bool trayIconShown() const;
    int trayIconIndex() const { return trayIconIndex_; }
    QSystemTrayIcon* trayIcon() const { return trayIcon_; }
    TrayMenu* trayMenu() const { return pm_; }
    AboutBox* aboutBox() { return &about_; }
    // The program's end: removes the hook and saves when "Save settings on exit" is checked.
    void shutdown();

    LurnoSettings currentSettings() const;

    // Handlers, named after what they answer.
    void okClick();
    void cancelClick();
    void applyClick();
    void Activate1Click();
    void Ellipse1Click(QAction* item);
    void Keepsection1Click(QAction* item);
    void Settings1Click();
    void Help1Click();
    void About1Click();
    void Exit1Click();

signals:
    // The program should end (Exit, or the window closed without a tray icon).
    void endRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    QWidget* buildHoleTab();
    QWidget* buildDrawingTab();
    QWidget* buildMiscTab();
    void wireHandlers();
    void guarded(const std::function<void()>& handler);

    void loadSettings(bool atStart);
    void saveSettings();
    void showWelcomeMessage();
    void applySettings(const LurnoSettings& s);
    void syncMenuChecks();
    void myMinimize();
    void myRestore();
    void setSharedInfo();
    void setTaskbarButtonVisible(bool visible);
    void setTrayIconIndex(int index);

    void activecbClick();
    void CutAwayrgClick();
    void shapergClick();
    void playcbClick();
    void testbtnClick();
    void browsespClick();

    LurnoShell& shell_;
    SettingsStorage storage_;
    AboutBox about_;

    QTabWidget* OptionsPC = nullptr;
    QCheckBox* activecb = nullptr;
    RadioGroup* CutAwayrg = nullptr;
    QLabel* lbl = nullptr;
    QSpinBox* maxholesse = nullptr;
    RadioGroup* shaperg = nullptr;
    QSlider* pwtb = nullptr;
    QCheckBox* solidcb = nullptr;
    QCheckBox* trapcb = nullptr;
    QCheckBox* startupcb = nullptr;
    QCheckBox* savecb = nullptr;
    QCheckBox* traycb = nullptr;
    QCheckBox* playcb = nullptr;
    QLineEdit* soundedit = nullptr;
    QToolButton* browsesp = nullptr;
    QPushButton* testbtn = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* apply = nullptr;

    TrayMenu* pm_ = nullptr;
    QSystemTrayIcon* trayIcon_ = nullptr;
    int trayIconIndex_ = 0;
    bool trayConfirmed_ = false;  // the tray setting at start or at the last OK
    bool minimised_ = false;
    bool taskbarButtonVisible_ = true;
    bool centred_ = false;
    bool shutDown_ = false;
    bool saveErrorShown_ = false;
};

}

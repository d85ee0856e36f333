#pragma once

#include <QMessageBox>
#include <QString>

class QDialog;
class QSoundEffect;
class QWidget;

namespace lurno {

// Everything the settings window asks of the desktop: message boxes, modal dialogs, the file
// picker, sounds, help and the tray. Tests put a fake in its place so nothing ever blocks.
class LurnoShell {
public:
    virtual ~LurnoShell() = default;
    // text may hold CR LF pairs, as the program's own texts do.
    virtual void showMessage(QWidget* owner, const QString& caption, const QString& text, QMessageBox::Icon icon) = 0;
    virtual void runModal(QDialog& dialog) = 0;
    virtual QString chooseSoundFile(QWidget* owner) = 0;
    virtual void playSound(const QString& path) = 0;
    virtual void openHelp(QWidget* owner, const QString& helpFile, const QString& topic) = 0;
    virtual bool trayAvailable() const = 0;
    virtual QString programPath() const = 0;
};

// The real desktop. With LURNO_NO_DIALOGS=1 in the environment message boxes go to stderr
// instead, so scripted runs never wait for a click.
class DesktopShell : public LurnoShell {
public:
    DesktopShell();
    ~DesktopShell() override;

    void showMessage(QWidget* owner, const QString& caption, const QString& text, QMessageBox::Icon icon) override;
    void runModal(QDialog& dialog) override;
    QString chooseSoundFile(QWidget* owner) override;
    void playSound(const QString& path) override;
    void openHelp(QWidget* owner, const QString& helpFile, const QString& topic) override;
    bool trayAvailable() const override;
    QString programPath() const override;

private:
    bool noDialogs_;
    QSoundEffect* effect_ = nullptr;  // long-lived: a local one is gone before it plays
};

}

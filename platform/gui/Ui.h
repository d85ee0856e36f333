#pragma once

#include <QMessageBox>
#include <QString>

class QDialog;
class QFont;
class QWidget;

namespace platform {

// Every message box, input box and modal dialog of the program goes through the current Ui,
// so tests can answer them without a window ever blocking.
class Ui {
public:
    virtual ~Ui() = default;
    // Returns the QMessageBox::StandardButton chosen (NoButton when the box was closed).
    virtual int messageBox(QWidget* parent, const QString& title, const QString& text,
                           QMessageBox::StandardButtons buttons, QMessageBox::Icon icon,
                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) = 0;
    // Asks for a line of text, starting from value; true and the new value on OK.
    virtual bool inputBox(QWidget* parent, const QString& title, const QString& prompt, QString& value) = 0;
    // Runs a modal dialog; returns its result (QDialog::Accepted or Rejected, or done()'s value).
    virtual int execDialog(QDialog* dialog) = 0;
};

// The real thing: QMessageBox, QInputDialog and QDialog::exec.
class QtUi : public Ui {
public:
    int messageBox(QWidget* parent, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
                   QMessageBox::Icon icon, QMessageBox::StandardButton defaultButton) override;
    bool inputBox(QWidget* parent, const QString& title, const QString& prompt, QString& value) override;
    int execDialog(QDialog* dialog) override;
};

// The width a window needs for its title bar to show title whole in the given font.
int titleBarWidth(const QString& title, const QFont& font);

// The current one (never null); setUi(nullptr) brings back the Qt one. Not owned.
Ui* ui();
void setUi(Ui* ui);

}

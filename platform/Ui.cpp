/*
 * Shows message boxes, input boxes and modal dialogs through Qt, behind a pointer that ui() reads
 * on every call, so a replacement set by setUi() takes effect from the next call.
 */
#include "platform/Ui.h"

#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>

namespace platform {

namespace {

Ui* currentUi = nullptr;

}

int QtUi::messageBox(QWidget* parent, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
                     QMessageBox::Icon icon, QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    const int result = box.exec();
    // The clicked button decides the answer; the value of exec() is used only when no button is
    // recorded.
    return box.clickedButton() ? int(box.standardButton(box.clickedButton())) : result;
}

bool QtUi::inputBox(QWidget* parent, const QString& title, const QString& prompt, QString& value)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, value, &ok);
    // After a cancel the caller's value is left as it was.
    if (ok)
        value = text;
    return ok;
}

// A null dialog counts as rejected.
int QtUi::execDialog(QDialog* dialog) { return dialog ? dialog->exec() : QDialog::Rejected; }

Ui* ui()
{
    static QtUi qtUi;
    return currentUi ? currentUi : &qtUi;
}

void setUi(Ui* ui) { currentUi = ui; }

}

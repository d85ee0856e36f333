#include "platform/gui/Ui.h"

#include <QDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>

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
    return box.clickedButton() ? int(box.standardButton(box.clickedButton())) : result;
}

int titleBarWidth(const QString& title, const QFont& font)
{
    // Title bars mostly set their text in bold and add an icon and three buttons beside it.
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(title) + 10 * metrics.height();
}

bool QtUi::inputBox(QWidget* parent, const QString& title, const QString& prompt, QString& value)
{
    // Watched: the parent may go away while the box runs, taking the box with it.
    struct Box {
        QPointer<QInputDialog> dialog;
        ~Box() { delete dialog.data(); }
    } box{new QInputDialog(parent)};
    box.dialog->setWindowTitle(title);
    box.dialog->setLabelText(prompt);
    box.dialog->setInputMode(QInputDialog::TextInput);
    box.dialog->setTextValue(value);
    // A box narrower than its title gets the title cut short by the window manager. The box's
    // layout sets its size from its contents, so the text field carries the width.
    if (auto* edit = box.dialog->findChild<QLineEdit*>()) {
        const QMargins margins = box.dialog->layout() ? box.dialog->layout()->contentsMargins() : QMargins();
        edit->setMinimumWidth(titleBarWidth(title, box.dialog->font()) - margins.left() - margins.right());
    }
    const bool ok = box.dialog->exec() == QDialog::Accepted && box.dialog;
    if (ok)
        value = box.dialog->textValue();
    return ok;
}

int QtUi::execDialog(QDialog* dialog)
{
    return dialog ? dialog->exec() : QDialog::Rejected;
}

Ui* ui()
{
    static QtUi qtUi;
    return currentUi ? currentUi : &qtUi;
}

void setUi(Ui* ui)
{
    currentUi = ui;
}

}

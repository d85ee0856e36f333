/*
 * Each call is logged before its answer is taken from the front of that kind's own queue, so
 * answers must be queued in call order.
 */
#include "tests/support/gui/FakeUi.h"

#include <QDialog>

namespace testsupport {

FakeUi::FakeUi() : previous_(platform::ui())
{
    platform::setUi(this);
}

FakeUi::~FakeUi()
{
    platform::setUi(previous_);
}

int FakeUi::messageBox(QWidget* parent, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
                       QMessageBox::Icon icon, QMessageBox::StandardButton)
{
    messages.append({parent, title, text, buttons, icon});
    if (!messageAnswers_.isEmpty())
        return messageAnswers_.takeFirst();
    for (QMessageBox::StandardButton b : {QMessageBox::Ok, QMessageBox::Yes})
        if (buttons.testFlag(b))
            return b;
    // The lowest set bit wins, whatever the display order: No (0x10000) with Cancel (0x400000)
    // returns No at bit 16.
    for (int bit = 0; bit < 32; ++bit)
        if (buttons.toInt() & (1u << bit))
            return int(1u << bit);
    return QMessageBox::NoButton;
}

bool FakeUi::inputBox(QWidget*, const QString& title, const QString& prompt, QString& value)
{
    inputs.append({title, prompt, value});
    if (inputAnswers_.isEmpty())
        return false;
    const std::optional<QString> answer = inputAnswers_.takeFirst();
    // A queued nullopt is used up, and value stays unchanged.
    if (!answer)
        return false;
    value = *answer;
    return true;
}

int FakeUi::execDialog(QDialog* dialog)
{
    // Only the pointer is kept, so inspect the dialog's fields in the script, while it surely
    // exists.
    dialogs.append(dialog);
    if (dialogAnswers_.isEmpty())
        return QDialog::Rejected;
    return dialogAnswers_.takeFirst()(dialog);
}

}

#pragma once

#include "platform/gui/Ui.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

namespace testsupport {

// A scripted Ui: installs itself for its lifetime, records every call and answers from queues
// without showing a window. With nothing queued a message box answers Ok (else Yes, else its
// first button), an input box is cancelled and a dialog is rejected.
class FakeUi : public platform::Ui {
public:
    FakeUi();
    ~FakeUi() override;
    FakeUi(const FakeUi&) = delete;
    FakeUi& operator=(const FakeUi&) = delete;

    struct Message {
        QWidget* parent;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon;
    };
    struct Input {
        QString title;
        QString prompt;
        QString initial;
    };

    void answerMessage(QMessageBox::StandardButton button) { messageAnswers_.append(button); }
    void answerInput(std::optional<QString> value) { inputAnswers_.append(std::move(value)); }  // nullopt: cancel
    void answerDialog(int result)
    {
        answerDialog([result](QDialog*) { return result; });
    }
    // The script may fill in the dialog's fields before answering.
    void answerDialog(std::function<int(QDialog*)> script) { dialogAnswers_.append(std::move(script)); }

    QList<Message> messages;
    QList<Input> inputs;
    QList<QDialog*> dialogs;

    int messageBox(QWidget* parent, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
                   QMessageBox::Icon icon, QMessageBox::StandardButton defaultButton) override;
    bool inputBox(QWidget* parent, const QString& title, const QString& prompt, QString& value) override;
    int execDialog(QDialog* dialog) override;

private:
    platform::Ui* previous_;
    QList<QMessageBox::StandardButton> messageAnswers_;
    QList<std::optional<QString>> inputAnswers_;
    QList<std::function<int(QDialog*)>> dialogAnswers_;
};

}

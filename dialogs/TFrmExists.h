#pragma once

#include "core/settings/FileExistsAction.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

// "File Exists, Now what?": asks whether a download overwrites, resumes, renames or skips an
// existing local file. With the "Wait" option it answers Overwrite by itself after 45 seconds.
class TFrmExists : public QDialog {
    Q_OBJECT
public:
    static constexpr int CountdownSeconds = 45;

    explicit TFrmExists(QWidget* parent = nullptr, bool wait = false);

    QLabel* LFilename() const { return lFilename_; }
    QLabel* LSize() const { return lSize_; }
    QLabel* Rsize() const { return rSize_; }
    QLabel* Lwait() const { return lWait_; }
    QPushButton* button(FileExistsAction action) const;
    QTimer* Timer1() const { return timer_; }
    int countdown() const { return countdown_; }

    // One second of the countdown; the last one answers Overwrite.
    void Timer1Timer();

    // Fills the labels, centres the dialog over the owner, asks through the program's Ui and
    // returns the answer (a closed dialog is a skip).
    // timedOut tells whether the countdown gave the answer.
    static FileExistsAction ask(QWidget* owner, const QString& localFile, qint64 localSize,
                                const QString& remoteSizeText, bool wait, bool* timedOut = nullptr);
    bool answeredByCountdown() const { return countdown_ < 1; }

    // Esc and the window's close box skip the file.
    void reject() override;
    // Any answer ends the countdown.
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* lFilename_;
    QLabel* lSize_;
    QLabel* rSize_;
    QLabel* lWait_;
    QPushButton* buttons_[4];
    QTimer* timer_;
    int countdown_ = CountdownSeconds;
};

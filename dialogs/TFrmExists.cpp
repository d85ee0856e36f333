#include "dialogs/TFrmExists.h"

#include "platform/gui/Ui.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString groupedBytes(qint64 bytes)
{
    // The C locale leaves out group separators unless its number options are reset. With them
    // reset, 1234567 gives "1,234,567 bytes" whatever the system's locale is.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c.toString(bytes) + QStringLiteral(" bytes");
}

}

TFrmExists::TFrmExists(QWidget* parent, bool wait)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("FrmExists");
    setWindowTitle(QStringLiteral("File Exists, Now what?"));
    setModal(true);

    lFilename_ = new QLabel(QStringLiteral("Filename:"), this);
    lFilename_->setObjectName("LFilename");
    lSize_ = new QLabel(QStringLiteral("000,000,000,000 bytes"), this);
    lSize_->setObjectName("LSize");
    rSize_ = new QLabel(QStringLiteral("000,000,000,000 bytes"), this);
    rSize_->setObjectName("Rsize");
    lWait_ = new QLabel(this);
    lWait_->setObjectName("Lwait");

    auto* sizes = new QGridLayout;
    sizes->addWidget(new QLabel(QStringLiteral("Local Size:"), this), 0, 0);
    sizes->addWidget(lSize_, 0, 1);
    sizes->addWidget(new QLabel(QStringLiteral("Remote Size:"), this), 1, 0);
    sizes->addWidget(rSize_, 1, 1);

    static const char* const captions[] = {"&Overwrite", "&Resume", "Re&name", "&Skip"};
    static const char* const names[] = {"bOverwrite", "bResume", "bRename", "bSkip"};
    auto* row = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        buttons_[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        buttons_[i]->setObjectName(QString::fromLatin1(names[i]));
        buttons_[i]->setAutoDefault(false);
        const int result = i + 1;
        connect(buttons_[i], &QPushButton::clicked, this, [this, result] { done(result); });
        row->addWidget(buttons_[i]);
    }
    buttons_[0]->setDefault(true);

    auto* box = new QVBoxLayout(this);
    box->addWidget(lFilename_);
    box->addLayout(sizes);
    box->addWidget(lWait_);
    box->addLayout(row);
    setFixedSize(sizeHint());

    timer_ = new QTimer(this);
    timer_->setObjectName("Timer1");
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &TFrmExists::Timer1Timer);
    countdown_ = CountdownSeconds;
    if (wait)
        timer_->start();
}

QPushButton* TFrmExists::button(FileExistsAction action) const
{
    return buttons_[fileExistsActionFromResult(action) - 1];
}

void TFrmExists::Timer1Timer()
{
    // The label first changes after one second, to "Waiting 44 seconds."; the 45th tick reaches 0
    // and answers Overwrite.
    --countdown_;
    lWait_->setText(QStringLiteral("Waiting %1 seconds.").arg(countdown_));
    if (countdown_ < 1)
        done(faOverwrite);
}

void TFrmExists::reject()
{
    done(faSkip);
}

void TFrmExists::done(int result)
{
    // Stopping the timer freezes countdown_. A click with 3 seconds left keeps it at 3, so
    // answeredByCountdown() stays false.
    timer_->stop();
    QDialog::done(result);
}

void TFrmExists::closeEvent(QCloseEvent* event)
{
    // The event is refused because reject() ends the dialog itself, with the skip result.
    event->ignore();
    reject();
}

FileExistsAction TFrmExists::ask(QWidget* owner, const QString& localFile, qint64 localSize,
                                 const QString& remoteSizeText, bool wait, bool* timedOut)
{
    TFrmExists dialog(owner, wait);
    dialog.lFilename_->setText(QStringLiteral("Filename: ") + localFile);
    dialog.lSize_->setText(groupedBytes(localSize));
    dialog.rSize_->setText(remoteSizeText + QStringLiteral(" bytes"));
    if (owner) {
        const QRect o = owner->frameGeometry();
        // An owner 800 wide at left 100 and a dialog 300 wide give 100 + 400 - 150 = 350.
        dialog.move(o.left() + o.width() / 2 - dialog.width() / 2, o.top() + o.height() / 2 - dialog.height() / 2);
    }
    const FileExistsAction action = fileExistsActionFromResult(platform::ui()->execDialog(&dialog));
    if (timedOut)
        *timedOut = dialog.answeredByCountdown();
    return action;
}

#include "dialogs/TfrmQuick.h"

#include "core/settings/Settings.h"
#include "core/sites/HistoryFile.h"
#include "core/sites/SiteStore.h"
#include "dialogs/PasswordBox.h"
#include "dialogs/SiteOptionsBox.h"
#include "platform/DataFolder.h"
#include "platform/ExceptionGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* buddyLabel(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

}

TfrmQuick::TfrmQuick(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmQuick"));
    setWindowTitle(QStringLiteral("Quick Connect"));
    iniPath = settingsfile::path();
    historyPath = platform::dataFile(QString::fromLatin1(HistoryFile::kFileName));

    cbHistory = new QComboBox;
    cbHost = new QComboBox;
    cbHost->setEditable(true);
    cbHost->setInsertPolicy(QComboBox::NoInsert);
    tPort = new QLineEdit(QStringLiteral("21"));
    tUser = new QLineEdit;
    tPass = new QLineEdit;
    tPass->setEchoMode(QLineEdit::Password);
    tDir = new QLineEdit;
    cPasvList = new QCheckBox(QStringLiteral("PASV &Mode"));
    // The box has three states and starts in the middle one; bConnectClick turns the state into
    // the start of QuickOptions.
    cPasvList->setTristate(true);
    cPasvList->setCheckState(Qt::PartiallyChecked);
    cAnon = new QCheckBox(QStringLiteral("&Anonymous"));
    cFXP = new QCheckBox(QStringLiteral("Normal FXP"));
    bConnect = new QPushButton(QStringLiteral("Connect"));
    bConnect->setDefault(true);
    bClose = new QPushButton(QStringLiteral("Close"));

    auto* form = new QFormLayout;
    form->addRow(buddyLabel(QStringLiteral("&History:"), cbHistory), cbHistory);
    auto* hostRow = new QHBoxLayout;
    hostRow->addWidget(cbHost, 1);
    hostRow->addWidget(buddyLabel(QStringLiteral("P&ort"), tPort));
    hostRow->addWidget(tPort);
    tPort->setMaximumWidth(60);
    form->addRow(buddyLabel(QStringLiteral("&Server:"), cbHost), hostRow);
    form->addRow(buddyLabel(QStringLiteral("&User ID:"), tUser), tUser);
    form->addRow(buddyLabel(QStringLiteral("&Password:"), tPass), tPass);
    form->addRow(buddyLabel(QStringLiteral("&Remote Path:"), tDir), tDir);
    auto* boxes = new QHBoxLayout;
    for (QCheckBox* box : {cPasvList, cAnon, cFXP})
        boxes->addWidget(box);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bConnect);
    buttons->addWidget(bClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(boxes);
    layout->addLayout(buttons);

    using platform::connectGuarded;
    // QComboBox sends activated only when the user picks an entry, so filling the lists or
    // resetting their index in LoadSites and LoadHistory does not run these handlers.
    connectGuarded(cbHost, &QComboBox::activated, this, [this] { cbHostClick(); });
    connectGuarded(cbHistory, &QComboBox::activated, this, [this] { cbHistoryClick(); });
    // A state set by the program counts as a click too.
    connectGuarded(cAnon, &QCheckBox::stateChanged, this, [this] { cAnonClick(); });
    connectGuarded(bConnect, &QPushButton::clicked, this, [this] { bConnectClick(); });
    connectGuarded(bClose, &QPushButton::clicked, this, [this] { bCloseClick(); });
    // The filter sees key presses before the password box does, so a reveal key can be swallowed
    // instead of being typed.
    tPass->installEventFilter(this);
}

void TfrmQuick::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loading happens on the first show only, so a dialog that is hidden and shown again keeps its
    // lists and whatever was typed.
    if (!loaded_)
        platform::guarded(this, [this] { FormShow(); });
}

void TfrmQuick::FormShow()
{
    // Set before the loading, so a load that throws is not tried again on the next show.
    loaded_ = true;
    LoadSites();
    LoadHistory();
    cbHost->setFocus();
}

bool TfrmQuick::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tPass && event->type() == QEvent::KeyPress) {
        if (PasswordBox::isRevealKey(static_cast<QKeyEvent*>(event))) {
            tPass->setEchoMode(QLineEdit::Normal);  // the user asked to see it
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmQuick::LoadSites()
{
    cbHost->clear();
    cbHost->setEditText(QString());
    QStringList names = SiteStore(iniPath).names();
    // Sorting is harmless here because cbHostClick looks a site up by its text, not by its row.
    names.sort(Qt::CaseInsensitive);
    cbHost->addItems(names);
    // Qt selects the first item when an empty combo box is filled, so selection and edit text are
    // cleared again to start with a blank server.
    cbHost->setCurrentIndex(-1);
    cbHost->setEditText(QString());
}

void TfrmQuick::LoadHistory()
{
    QuickHistory = HistoryFile::load(historyPath);
    cbHistory->clear();
    // Rows must stay in the order of QuickHistory, one per entry, because cbHistoryClick uses the
    // row number as an index into that list. Sorting or skipping entries here would load the wrong
    // connection.
    for (const QString& entry : QuickHistory)
        cbHistory->addItem(HistoryFile::split(entry).server);
    cbHistory->setCurrentIndex(-1);
}

void TfrmQuick::cbHistoryClick()
{
    const int index = cbHistory->currentIndex();
    // Covers an empty selection and a row without a matching entry; the fields then stay as they
    // are.
    if (index < 0 || index >= QuickHistory.size())
        return;
    const HistoryFile::Fields f = HistoryFile::split(QuickHistory[index]);
    cbHost->setEditText(f.server);
    // The box comes first: ticking it fills in today's e-mail, the entry's own one replaces it.
    cAnon->setChecked(HistoryFile::isAnonymousLogin(f));
    tUser->setText(f.user);
    // The reveal key may have left the box readable. Masking it before the new text goes in keeps
    // this password from showing.
    tPass->setEchoMode(QLineEdit::Password);
    tPass->setText(f.password);
    tPort->setText(f.port);
    tDir->setText(f.path);
}

void TfrmQuick::cbHostClick()
{
    const SiteRecord site = SiteStore(iniPath).read(cbHost->currentText());
    tUser->setText(site.user);
    tPass->setEchoMode(QLineEdit::Password);
    tPass->setText(PasswordBox::unscrambledOrEmpty(site.scrambledPass));
    tPort->setText(site.port);
    cAnon->setChecked(site.anonymous);
    tDir->setText(site.path);
    SiteOptionsBox::setModeFromOptions(cPasvList, site.options);
}

void TfrmQuick::cAnonClick()
{
    // Clearing the tick leaves user and password untouched; only ticking fills them in.
    if (!cAnon->isChecked())
        return;
    tUser->setText(QStringLiteral("anonymous"));
    tPass->setText(settings().email);
}

void TfrmQuick::bConnectClick()
{
    // Whatever happens below, the dialog closes with OK.
    struct AcceptOnExit {
        QDialog* dialog;
        ~AcceptOnExit() { dialog->accept(); }
    } acceptOnExit{this};

    const QString server = cbHost->currentText();
    if (server.isEmpty())
        return;
    QuickIP = SiteStore(iniPath).read(server).ip;
    // The mode part must be assigned first, as it replaces the options of the previous use; the
    // FXP mark is then appended behind it.
    QuickOptions = SiteOptionsBox::modeDigit(cPasvList);
    if (cFXP->isChecked())
        QuickOptions += u'1';
    // An empty user means an anonymous login. This comes before AddHistory, which reads the boxes,
    // so the history entry holds the filled-in login.
    if (tUser->text().isEmpty()) {
        tUser->setText(QStringLiteral("anonymous"));
        tPass->setText(settings().email);
    }
    // No stored address was found under this text, so it is used as the address. A site with a
    // stored address skips this branch and does not enter the history.
    if (QuickIP.isEmpty()) {
        QuickIP = server;
        AddHistory();
    }
}

void TfrmQuick::AddHistory()
{
    const QString entry = HistoryFile::join(
        {cbHost->currentText(), tUser->text(), tPass->text(), tPort->text(), tDir->text()});
    HistoryFile::add(historyPath, QuickHistory, entry);
}

void TfrmQuick::bCloseClick()
{
    reject();
}

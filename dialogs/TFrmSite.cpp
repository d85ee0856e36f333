#include "dialogs/TFrmSite.h"

#include "core/queue/SiteStats.h"
#include "core/queue/TransferTexts.h"
#include "core/settings/Settings.h"
#include "core/sites/PasswordScrambler.h"
#include "core/sites/SiteStore.h"
#include "dialogs/PasswordBox.h"
#include "dialogs/SiteOptionsBox.h"
#include "platform/DataFolder.h"
#include "platform/ExceptionGuard.h"
#include "platform/gui/Ui.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// QPlainTextEdit has no length limit of its own; the textChanged handler in the constructor
// enforces this one.
constexpr int kNotesMaxLength = 250;

// A stored date in the locale's short date and a full time; a value that is no date is shown
// as it stands rather than as a date the site never saw.
QString dateText(const QString& stored)
{
    if (stored.trimmed().isEmpty())
        return QStringLiteral("none");
    const QDateTime when = SiteStats::parseDateTime(stored);
    if (!when.isValid())
        return stored;
    return QLocale().toString(when.date(), QLocale::ShortFormat) + u' '
           + when.time().toString(QStringLiteral("hh:mm:ss"));
}

QLabel* valueLabel()
{
    return new QLabel(QStringLiteral("0"));
}

}

// Builds the dialog with an empty list; LoadSiteList has to be called before any site appears.
TFrmSite::TFrmSite(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TFrmSite"));
    setWindowTitle(QStringLiteral("Site Manager"));
    setModal(false);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    // Both paths are read again at each use, so changing them redirects later reads and writes.
    iniPath = settingsfile::path();
    statsPath = platform::dataFile(QString::fromLatin1(SiteStats::kFileName));
    pickFolder = [](QWidget* parent, const QString& start) {
        return QFileDialog::getExistingDirectory(parent, QString(), start);
    };

    auto* listGroup = new QGroupBox(QStringLiteral("Site List"));
    LSite = new QListWidget;
    LSite->setSortingEnabled(true);
    (new QVBoxLayout(listGroup))->addWidget(LSite);

    PageControl1 = new QTabWidget;
    auto* general = new QWidget;
    auto* advanced = new QWidget;
    auto* stats = new QWidget;
    // The pages create the boxes and buttons that the connections below refer to, so they must be
    // built first.
    buildGeneralPage(general);
    buildAdvancedPage(advanced);
    buildStatsPage(stats);
    PageControl1->addTab(general, QStringLiteral("General"));
    PageControl1->addTab(advanced, QStringLiteral("Advanced"));
    PageControl1->addTab(stats, QStringLiteral("Site Stats"));

    bNew = new QPushButton(QStringLiteral("&New"));
    bSave = new QPushButton(QStringLiteral("&Save"));
    bDelete = new QPushButton(QStringLiteral("&Delete"));
    bClose = new QPushButton(QStringLiteral("&Close"));
    // Keeps Enter in a text box from pressing one of these four.
    for (QPushButton* b : {bNew, bSave, bDelete, bClose})
        b->setAutoDefault(false);
    bSave->setEnabled(false);
    bDelete->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {bNew, bSave, bDelete, bClose})
        buttons->addWidget(b);

    auto* right = new QVBoxLayout;
    right->addWidget(PageControl1);
    right->addLayout(buttons);
    auto* top = new QHBoxLayout(this);
    top->addWidget(listGroup, 2);
    top->addLayout(right, 5);

    using platform::connectGuarded;
    connectGuarded(LSite, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item && !fillingList_)
            LSiteClick();
    });
    // A click on the site already selected shows it again, dropping unsaved edits.
    connectGuarded(LSite, &QListWidget::itemClicked, this, [this] { LSiteClick(); });
    connectGuarded(LSite, &QListWidget::itemDoubleClicked, this, [this] { LSiteDblClick(); });
    connectGuarded(bNew, &QPushButton::clicked, this, [this] { bNewClick(); });
    connectGuarded(bSave, &QPushButton::clicked, this, [this] { bSaveClick(); });
    connectGuarded(bDelete, &QPushButton::clicked, this, [this] { bDeleteClick(); });
    connectGuarded(bClose, &QPushButton::clicked, this, [this] { bCloseClick(); });
    connectGuarded(bRename, &QToolButton::clicked, this, [this] { bRenameClick(); });
    connectGuarded(bLpath, &QToolButton::clicked, this, [this] { bLpathClick(); });
    connectGuarded(bReset, &QPushButton::clicked, this, [this] { bResetClick(); });
    connectGuarded(bResetTotal, &QPushButton::clicked, this, [this] { bResetTotalClick(); });
    connectGuarded(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    for (QLineEdit* edit : {tSiteName, tIP, tPort, tUser, tPass, tPath, tLpath})
        connectGuarded(edit, &QLineEdit::textChanged, this, [this] { PropertyChange(); });
    // State changes made by the program count as clicks too.
    for (QCheckBox* box : {cPasvList, cFXPMethod})
        connectGuarded(box, &QCheckBox::stateChanged, this, [this] { PropertyChange(); });
    connectGuarded(cAnonymous, &QCheckBox::stateChanged, this, [this] { cAnonymousClick(); });
    connectGuarded(Notes, &QPlainTextEdit::textChanged, this, [this] {
        // setPlainText fires textChanged again, but the nested call finds exactly 250 characters
        // and does nothing, so this goes only one level deep.
        if (Notes->toPlainText().size() > kNotesMaxLength) {
            QTextCursor cursor = Notes->textCursor();
            Notes->setPlainText(Notes->toPlainText().left(kNotesMaxLength));
            // Replacing the text puts the cursor at the start; moving it to the end lets the user
            // go on from there.
            cursor.movePosition(QTextCursor::End);
            Notes->setTextCursor(cursor);
        }
    });
    // Both boxes react to the reveal key; the notes also need their key presses watched for
    // changes and for ";".
    tPass->installEventFilter(this);
    Notes->installEventFilter(this);

    setFixedSize(sizeHint().expandedTo(QSize(435, 255)));
}

void TFrmSite::buildGeneralPage(QWidget* page)
{
    tSiteName = new QLineEdit;
    // The name is the key the site is stored under, so it changes only through New, Rename, Delete
    // or picking another site, not by typing here.
    tSiteName->setReadOnly(true);
    tSiteName->setBackgroundRole(QPalette::Button);
    tSiteName->setStyleSheet(QStringLiteral("QLineEdit { background: palette(button); }"));
    bRename = new QToolButton;
    bRename->setText(QStringLiteral("&R"));
    bRename->setToolTip(QStringLiteral("Rename Site"));
    tIP = new QLineEdit;
    // 21 is the standard FTP control port; clearSiteBoxes puts the same value back.
    tPort = new QLineEdit(QStringLiteral("21"));
    tUser = new QLineEdit;
    cAnonymous = new QCheckBox(QStringLiteral("Anonymous"));
    tPass = new QLineEdit;
    tPass->setEchoMode(QLineEdit::Password);
    tPath = new QLineEdit;
    tLpath = new QLineEdit;
    bLpath = new QToolButton;
    bLpath->setText(QStringLiteral("..."));

    auto row = [](QWidget* a, QWidget* b) {
        auto* l = new QHBoxLayout;
        l->addWidget(a, 1);
        l->addWidget(b);
        return l;
    };
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("Site Name"), row(tSiteName, bRename));
    form->addRow(QStringLiteral("IP Address"), tIP);
    form->addRow(QStringLiteral("Port"), tPort);
    form->addRow(QStringLiteral("User Name"), row(tUser, cAnonymous));
    form->addRow(QStringLiteral("Password"), tPass);
    form->addRow(QStringLiteral("Remote Path"), tPath);
    form->addRow(QStringLiteral("Local Path"), row(tLpath, bLpath));
}

void TFrmSite::buildAdvancedPage(QWidget* page)
{
    cFXPMethod = new QCheckBox(QStringLiteral("Use Normal FXP Method"));
    cPasvList = new QCheckBox(QStringLiteral("Use PASV Mode"));
    // Qt's cycle is clear, grayed, checked: the one the box needs.
    cPasvList->setTristate(true);
    // This is set before the signals are connected, so it does not enable Save.
    cPasvList->setCheckState(Qt::PartiallyChecked);
    Notes = new QPlainTextEdit;
    Notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(cFXPMethod);
    layout->addWidget(cPasvList);
    layout->addWidget(new QLabel(QStringLiteral("Notes:")));
    layout->addWidget(Notes);
}

void TFrmSite::buildStatsPage(QWidget* page)
{
    // Lstat1 to Lstat6 belong to the selected site and are filled by ShowSiteStats. Lstat7 and
    // Lstat8 are the overall totals, filled by PageControl1Change when the tab is opened.
    Lstat1 = valueLabel();
    Lstat2 = valueLabel();
    Lstat3 = valueLabel();
    Lstat4 = valueLabel();
    Lstat5 = valueLabel();
    Lstat6 = valueLabel();
    Lstat7 = valueLabel();
    Lstat8 = valueLabel();
    bReset = new QPushButton(QStringLiteral("Reset"));
    bResetTotal = new QPushButton(QStringLiteral("Reset Total"));
    auto* layout = new QVBoxLayout(page);
    auto* site = new QFormLayout;
    site->addRow(QStringLiteral("Total Connects:"), Lstat1);
    site->addRow(QStringLiteral("Last Connect:"), Lstat2);
    site->addRow(QStringLiteral("Files Uploaded:"), Lstat3);
    site->addRow(QStringLiteral("Files Downloaded:"), Lstat4);
    site->addRow(QStringLiteral("Bytes Uploaded:"), Lstat5);
    site->addRow(QStringLiteral("Bytes Downloaded:"), Lstat6);
    site->addRow(QString(), bReset);
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    auto* total = new QFormLayout;
    total->addRow(QStringLiteral("Total Since:"), Lstat7);
    total->addRow(QStringLiteral("Total Bytes:"), Lstat8);
    total->addRow(QString(), bResetTotal);
    layout->addLayout(site);
    layout->addWidget(rule);
    layout->addLayout(total);
    layout->addStretch();
}

bool TFrmSite::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == tPass || watched == Notes)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The key works from either box but acts on the password box, and true keeps it from being
        // typed. The password stays readable until maskPassword runs, which happens on loading a
        // site or clearing the boxes.
        if (PasswordBox::isRevealKey(key)) {
            tPass->setEchoMode(QLineEdit::Normal);  // the user asked to see it
            return true;
        }
        if (watched == Notes) {
            // A key press is what marks the notes as changed, even a cursor key: their textChanged
            // handler only limits the length and leaves Save alone.
            bSave->setEnabled(true);
            if (key->text() == QStringLiteral(";"))
                return true;  // ";" separates the stored lines
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- the list --------------------------------------------------------------------------

void TFrmSite::LoadSiteList()
{
    // Clearing and refilling can change the current item; the flag keeps that from loading a site.
    fillingList_ = true;
    LSite->clear();
    // Sorted once at the end, not on every insertion; one entry per site as in addToList.
    LSite->setSortingEnabled(false);
    // Spellings of one stored section share a folded key, and the first one met is shown. The set
    // also avoids scanning the whole list for each name, as addToList does.
    QSet<QString> seen;
    QStringList names;
    for (const QString& name : SiteStore(iniPath).names()) {
        const QString key = SiteStore::foldedSectionName(name);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        names << name;
    }
    LSite->addItems(names);
    LSite->setSortingEnabled(true);
    LSite->sortItems();
    fillingList_ = false;
}

QListWidgetItem* TFrmSite::addToList(const QString& name)
{
    // One entry per stored site: a name saved again in other letter case is the same site.
    for (int i = 0; i < LSite->count(); ++i)
        if (SiteStore::sameSectionName(LSite->item(i)->text(), name))
            return LSite->item(i);
    // The list takes ownership. With sorting on, the item lands at its sorted place, so callers
    // should use the returned pointer and not the last row.
    auto* item = new QListWidgetItem(name);
    LSite->addItem(item);
    return item;
}

void TFrmSite::removeFromList(const QString& name)
{
    // When the current item is taken out, Qt makes a neighbour current, which would load that site
    // into the boxes. The flag holds this back, and row -1 then leaves no site current.
    fillingList_ = true;
    for (int i = 0; i < LSite->count(); ++i)
        if (SiteStore::sameSectionName(LSite->item(i)->text(), name)) {
            // takeItem gives ownership to the caller, so the item is deleted here. One match is
            // enough, since the list holds one entry per site.
            delete LSite->takeItem(i);
            break;
        }
    LSite->setCurrentRow(-1);
    fillingList_ = false;
}

QString TFrmSite::selectedSite() const
{
    const QListWidgetItem* item = LSite->currentItem();
    // Qt can have a current item that is not selected; only one that is both counts as the chosen
    // site. An empty result means there is none.
    return item && item->isSelected() ? item->text() : QString();
}

void TFrmSite::maskPassword()
{
    tPass->setEchoMode(QLineEdit::Password);
}

void TFrmSite::LSiteClick()
{
    const QString name = selectedSite();
    if (name.isEmpty())
        return;
    tSiteName->setText(name);
    const SiteRecord site = SiteStore(iniPath).read(name);
    tIP->setText(site.ip);
    tUser->setText(site.user);
    // Masked before the new password goes in, so a box left readable for the previous site does
    // not show this one.
    maskPassword();
    tPass->setText(PasswordBox::unscrambledOrEmpty(site.scrambledPass));
    tPort->setText(site.port);
    tPath->setText(site.path);
    tLpath->setText(site.localPath);
    // The store keeps the notes on one line: "a;b" appears as two lines here, and NotesToText
    // turns them back.
    Notes->setPlainText(QString(site.notes).replace(u';', QStringLiteral("\n")));
    SiteOptionsBox::setModeFromOptions(cPasvList, site.options);
    // The second character is the FXP digit that siteFromBoxes writes after the PASV digit. A
    // stored text of fewer than two characters leaves the box clear.
    cFXPMethod->setChecked(site.options.size() > 1 && site.options[1] == u'1');
    // If this ticks a clear box, cAnonymousClick runs and puts its own user name and password over
    // those just loaded. Done before the setText calls above, the stored values would win instead.
    cAnonymous->setChecked(site.anonymous);
    // This has to follow the filling of the boxes, because setText and setChecked fire the same
    // change signals as the user's edits and so enable Save.
    bSave->setEnabled(false);
    bDelete->setEnabled(true);
    ShowSiteStats();
}

void TFrmSite::ShowSiteStats()
{
    const QString name = selectedSite();
    // Without a chosen site the labels keep what they last showed.
    if (name.isEmpty())
        return;
    const SiteStats::Record r = SiteStats::read(statsPath, name);
    Lstat1->setText(QString::number(r.logins));
    Lstat2->setText(dateText(r.lastLogin));
    Lstat3->setText(QString::number(r.sentFiles));
    Lstat4->setText(QString::number(r.receivedFiles));
    Lstat5->setText(formatGrouped(r.sentBytes));
    Lstat6->setText(formatGrouped(r.receivedBytes));
}

void TFrmSite::PageControl1Change()
{
    // The tab is recognised by its caption, which must match the one given in the constructor. The
    // totals are read anew each time the tab is opened, but not while the site list is empty.
    if (PageControl1->tabText(PageControl1->currentIndex()) != QStringLiteral("Site Stats") || LSite->count() == 0)
        return;
    const SiteStats::Totals totals = SiteStats::readTotals(statsPath);
    Lstat7->setText(dateText(totals.since));
    Lstat8->setText(formatGrouped(totals.bytes));
}

// ---- editing ---------------------------------------------------------------------------

SiteRecord TFrmSite::siteFromBoxes() const
{
    // The notes are left to the callers, which add them from NotesToText; that method may rewrite
    // the notes box, while this one is const.
    SiteRecord site;
    site.ip = tIP->text();
    site.user = tUser->text();
    site.scrambledPass = ScramblePassword(true, tPass->text());
    site.port = tPort->text();
    site.path = tPath->text();
    site.localPath = tLpath->text();
    // The PASV digit comes first and the FXP digit second, the order in which LSiteClick takes the
    // text apart.
    site.options = SiteOptionsBox::modeDigit(cPasvList) + (cFXPMethod->isChecked() ? u'1' : u'0');
    site.anonymous = cAnonymous->isChecked();
    return site;
}

QString TFrmSite::NotesToText()
{
    // A box holding "a ", " b" and two empty lines is tidied to "a" and "b" and stored as "a;b".
    // An empty box keeps its single empty line and gives an empty text.
    QStringList lines = Notes->toPlainText().split(u'\n');
    for (QString& line : lines)
        line = line.trimmed();
    // Lines left empty at the end are dropped, so the box's text and the stored text agree.
    while (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    const QString text = lines.join(u'\n');
    // The box is rewritten only when something changed, since setPlainText also resets the cursor
    // and the undo history.
    if (text != Notes->toPlainText())
        Notes->setPlainText(text);
    QString stored = lines.join(u';');
    // Pasted text can bring its own ";" at the end, as typing cannot: a last line "a;" is stored
    // as "a".
    if (stored.endsWith(u';'))
        stored.chop(1);
    return stored;
}

bool TFrmSite::refuse(int refusal, const QString& name)
{
    // Returns true when the store refused the name and the user has been told why, so the caller
    // must stop; None returns false without a message.
    const auto r = static_cast<SiteStore::Refusal>(refusal);
    if (r == SiteStore::Refusal::None)
        return false;
    platform::ui()->messageBox(this, QStringLiteral("Site Manager"), SiteStore::refusalText(r, name), QMessageBox::Ok,
                               QMessageBox::Warning);
    return true;
}

void TFrmSite::clearSiteBoxes()
{
    tIP->clear();
    tUser->clear();
    tPass->clear();
    maskPassword();
    // The port goes back to its default, not to blank. The site name and the check boxes are left
    // to the callers.
    tPort->setText(QStringLiteral("21"));
    tPath->clear();
}

void TFrmSite::bNewClick()
{
    QString name;
    if (!platform::ui()->inputBox(this, QStringLiteral("Add a site"), QStringLiteral("Enter site name"), name)
        || name.isEmpty())
        return;
    // Only the boxes are prepared here; the site enters the file and the list when bSaveClick
    // runs. A cancelled or empty name has already returned with the boxes untouched.
    tSiteName->setText(name);
    clearSiteBoxes();
    // Unticking also runs cAnonymousClick, but that fills the user and password only when the box
    // is ticked, so they stay cleared.
    cAnonymous->setChecked(false);
    cFXPMethod->setChecked(false);
}

void TFrmSite::bSaveClick()
{
    // Switched off before the work starts; the refusal and the exception below switch it on again,
    // so the edits can be saved in another try.
    bSave->setEnabled(false);
    const QString name = tSiteName->text();
    SiteRecord site = siteFromBoxes();
    site.notes = NotesToText();
    SiteStore::Refusal refusal;
    try {
        refusal = SiteStore(iniPath).save(name, site);
    } catch (...) {
        bSave->setEnabled(true);  // nothing was stored: the edits are still to be saved
        // The exception goes on to the guarded connection of the button, so the list is not
        // touched.
        throw;
    }
    if (refuse(int(refusal), name)) {
        bSave->setEnabled(true);
        return;
    }
    // Saving a site already listed finds its entry and adds no second one. A new entry is not made
    // current, unlike after a rename.
    addToList(name);
}

void TFrmSite::bDeleteClick()
{
    if (platform::ui()->messageBox(this, QStringLiteral("Warning"), QStringLiteral("Delete Site?"),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning)
        != QMessageBox::Yes)
        return;
    // The site named in the box is deleted, not the list's selection, so a name just typed in
    // through New is the one meant.
    const QString name = tSiteName->text();
    if (name.isEmpty())
        return;
    // The store comes first: if removing throws, the entry stays in the list and the boxes stay
    // filled.
    SiteStore(iniPath).remove(name);
    removeFromList(name);
    tSiteName->clear();
    clearSiteBoxes();
    cFXPMethod->setChecked(false);
    // The site's statistics stay: a site created again under that name finds them.
}

void TFrmSite::bRenameClick()
{
    const QString oldName = tSiteName->text();
    if (oldName.isEmpty())
        return;
    QString newName = oldName;
    // This comparison is exact, so changing only the letter case, as from "home" to "Home", goes
    // on to the store as a rename.
    if (!platform::ui()->inputBox(this, QStringLiteral("Rename"), QStringLiteral("To"), newName) || newName.isEmpty()
        || newName == oldName)
        return;
    // The record comes from the boxes, not from the file, so unsaved edits are passed on with the
    // new name.
    SiteRecord site = siteFromBoxes();
    site.notes = NotesToText();
    if (refuse(int(SiteStore(iniPath).rename(oldName, newName, site)), newName))
        return;
    removeFromList(oldName);
    tSiteName->setText(newName);
    // The boxes already show this site, so it is made current without loading it again.
    fillingList_ = true;
    LSite->setCurrentItem(addToList(newName));
    fillingList_ = false;
    bSave->setEnabled(false);
    // Statistics are looked up by name and must follow the site, or they would be left under the
    // old name. They move only after the store has accepted the rename.
    SiteStats::moveSite(statsPath, oldName, newName);
}

void TFrmSite::bCloseClick()
{
    close();
}

void TFrmSite::PropertyChange()
{
    bSave->setEnabled(true);
}

void TFrmSite::cAnonymousClick()
{
    bSave->setEnabled(true);
    // Anonymous FTP by custom takes a mail address as the password. Unticking the box leaves both
    // texts as they are.
    if (cAnonymous->isChecked()) {
        tUser->setText(QStringLiteral("anonymous"));
        tPass->setText(settings().email);
    }
}

void TFrmSite::bLpathClick()
{
    // The dialog starts at the folder picked last in this window, not at the path now in the box.
    // Cancelling changes neither.
    const QString folder = pickFolder(this, lastFolder_);
    if (folder.isEmpty())
        return;
    lastFolder_ = folder;
    tLpath->setText(folder);
}

// ---- statistics ------------------------------------------------------------------------

void TFrmSite::bResetClick()
{
    if (platform::ui()->messageBox(this, QStringLiteral("Warning"), QStringLiteral("Reset Stats?"),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning)
        != QMessageBox::Yes)
        return;
    // The selection decides here, not the name box: with no site selected nothing is reset, even
    // after a Yes.
    const QString name = selectedSite();
    if (name.isEmpty())
        return;
    SiteStats::resetSite(statsPath, name);
    // The labels are set directly to the reset state; the file is not read again.
    Lstat1->setText(QStringLiteral("0"));
    Lstat2->setText(QStringLiteral("none"));
    for (QLabel* l : {Lstat3, Lstat4, Lstat5, Lstat6})
        l->setText(QStringLiteral("0"));
}

void TFrmSite::bResetTotalClick()
{
    if (platform::ui()->messageBox(this, QStringLiteral("Warning"), QStringLiteral("Reset Total Stats?"),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning)
        != QMessageBox::Yes)
        return;
    // Only the totals are reset here; the labels of the selected site are left alone.
    SiteStats::resetTotals(statsPath);
    Lstat7->setText(QStringLiteral("none"));
    Lstat8->setText(QStringLiteral("0"));
}

// ---- connecting ------------------------------------------------------------------------

void TFrmSite::LSiteDblClick()
{
    // The left side is used when it is free, otherwise the right. With both connected, the user
    // gets a message and the dialog closes without connecting.
    Side side = Side::Left;
    if (isSideConnected(Side::Left)) {
        if (isSideConnected(Side::Right)) {
            platform::ui()->messageBox(this, QStringLiteral("Tarnwick"),
                                       QStringLiteral("Close One of the FTP Connections and try again."),
                                       QMessageBox::Ok, QMessageBox::NoIcon);
            close();
            return;
        }
        side = Side::Right;
    }
    // The clicks of the double click have already loaded the site, so the box holds its name. The
    // name is copied before closing, and connectLater comes after close(), so the dialog is out of
    // the way by then.
    const QString name = tSiteName->text();
    close();
    connectLater(side, name);
}

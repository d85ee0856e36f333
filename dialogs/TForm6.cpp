#include "dialogs/TForm6.h"

#include "core/commands/CommandEditing.h"
#include "core/commands/CommandFileWriter.h"
#include "core/commands/CustomCommands.h"
#include "dialogs/TForm9.h"
#include "platform/DataFolder.h"
#include "platform/ExceptionGuard.h"
#include "platform/IniWriteError.h"
#include "platform/gui/Sound.h"
#include "platform/gui/Ui.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These captions are also state: Button1Click compares the button's text with kUpdate to choose
// between changing a command and adding one. Set the button's text from these constants alone.
const QString kAdd = QStringLiteral("&Add");
const QString kUpdate = QStringLiteral("&Update");

// The buddy makes the letter after "&" in the label move the focus to the given widget. The label
// has no parent until its layout belongs to the dialog.
QLabel* buddyLabel(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

// A reference to the shared list, not a copy, so a change is in use before anything is saved.
// Adding a command may move the elements, so don't keep a reference to one across an add.
std::vector<Traw>& commands()
{
    return CustomCommands();
}

void beep()
{
    platform::soundBackend()->beep(platform::SoundKind::Beep);
}

}

TForm6::TForm6(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TForm6"));
    setWindowTitle(QStringLiteral("Define Commands"));
    // No close box: "&Close" (or Esc) saves on the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setModal(false);

    cGroup = new QComboBox;
    ListCap = new QListWidget;
    ListCap->setSelectionMode(QAbstractItemView::SingleSelection);
    ListCap->setContextMenuPolicy(Qt::CustomContextMenu);
    tCaption = new QLineEdit;
    tSub2 = new QLineEdit;
    tShortcut = new QLineEdit;
    tShortcut->setMaxLength(1);
    tShortcut->setMaximumWidth(40);
    tCommand = new QPlainTextEdit;
    tCommand->setLineWrapMode(QPlainTextEdit::NoWrap);
    tCommand->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tCommand->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Button1 = new QPushButton(kAdd);
    Button1->setEnabled(false);
    Button2 = new QPushButton(QStringLiteral("&Delete"));
    Button3 = new QPushButton(QStringLiteral("&Close"));
    Button4 = new QPushButton(QStringLiteral("Add Group"));
    Button5 = new QPushButton(QStringLiteral("Delete Group"));
    Button6 = new QPushButton(QStringLiteral("&Help"));
    Button7 = new QPushButton(QStringLiteral("&Import"));
    for (QPushButton* b : {Button1, Button2, Button3, Button4, Button5, Button6, Button7})
        b->setAutoDefault(false);
    PopupMenu1 = new QMenu(this);
    Move1 = PopupMenu1->addAction(QStringLiteral("&Move"));
    Delete1 = PopupMenu1->addAction(QStringLiteral("&Delete"));

    auto* left = new QVBoxLayout;
    left->addWidget(buddyLabel(QStringLiteral("&Group"), cGroup));
    left->addWidget(cGroup);
    left->addWidget(ListCap, 1);
    auto* groupButtons = new QHBoxLayout;
    groupButtons->addWidget(Button4);
    groupButtons->addWidget(Button5);
    left->addLayout(groupButtons);

    auto* fields = new QGridLayout;
    fields->addWidget(buddyLabel(QStringLiteral("&Caption"), tCaption), 0, 0);
    fields->addWidget(tCaption, 0, 1, 1, 3);
    fields->addWidget(buddyLabel(QStringLiteral("&Sub Menu"), tSub2), 1, 0);
    fields->addWidget(tSub2, 1, 1);
    fields->addWidget(buddyLabel(QStringLiteral("&Shortcut:   Ctrl-Shift +"), tShortcut), 1, 2);
    fields->addWidget(tShortcut, 1, 3);
    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addWidget(buddyLabel(QStringLiteral("Co&mmand"), tCommand));
    right->addWidget(tCommand, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Button1, Button2, Button6, Button7})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Button3);
    right->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addLayout(right, 3);
    setFixedSize(560, 380);

    using platform::connectGuarded;
    // A group picked by the user; one set by the program changes nothing else.
    connectGuarded(cGroup, &QComboBox::activated, this, [this] { cGroupChange(); });
    connectGuarded(ListCap, &QListWidget::itemClicked, this, [this] { ListCapClick(); });
    connectGuarded(ListCap, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) { showPopup(at); });
    // Text set by the program counts as a change, as typing does.
    connectGuarded(tCaption, &QLineEdit::textChanged, this, [this] { tCaptionChange(); });
    connectGuarded(tSub2, &QLineEdit::textChanged, this, [this] { UpdateChange(); });
    connectGuarded(tShortcut, &QLineEdit::textChanged, this, [this] { UpdateChange(); });
    // The shortcut is a letter shown in upper case, however it was typed or set.
    connectGuarded(tShortcut, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text != text.toUpper())
            tShortcut->setText(text.toUpper());
    });
    connectGuarded(tCommand, &QPlainTextEdit::textChanged, this, [this] { UpdateChange(); });
    connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connectGuarded(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connectGuarded(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connectGuarded(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connectGuarded(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connectGuarded(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connectGuarded(Move1, &QAction::triggered, this, [this] { Move1Click(); });
    connectGuarded(Delete1, &QAction::triggered, this, [this] { Delete1Click(); });

    FormCreate();
}

// Index 0 has to be the group kNoGroup, since the titles loaded below are those of that group
// whatever the box shows.
void TForm6::FormCreate()
{
    cGroup->clear();
    cGroup->addItems(commandedit::groupsInOrder(commands()));
    cGroup->setCurrentIndex(0);
    ListCap->clear();
    for (const QString& title : commandedit::titlesOf(commands(), commandfile::kNoGroup))
        addTitle(title);
    setSubMenuEnabled();
}

// Reads the box rather than the commands, so a group just added that holds no command yet is
// offered as a move target too.
QStringList TForm6::groupEntries() const
{
    QStringList groups;
    for (int i = 0; i < cGroup->count(); ++i)
        groups << cGroup->itemText(i);
    return groups;
}

// The whole name is compared with its letter case, so "Net" and "net" are two groups. A name
// already there is ignored.
void TForm6::addGroupEntry(const QString& group)
{
    if (cGroup->findText(group, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
        cGroup->addItem(group);
}

void TForm6::clearBoxes()
{
    tCaption->clear();
    tCommand->clear();
    tSub2->clear();
    tShortcut->clear();
}

void TForm6::setSubMenuEnabled()
{
    // Commands without a group stand in the menu itself, where there is no sub menu.
    tSub2->setEnabled(cGroup->currentText() != commandfile::kNoGroup);
}

// The list keeps its titles in order regardless of letter case.
void TForm6::addTitle(const QString& title)
{
    // Equal titles are passed as well, so a new one lands behind them: adding "Make" to "Copy",
    // "make" steps over both and inserts at row 2.
    int row = 0;
    while (row < ListCap->count() && QString::compare(ListCap->item(row)->text(), title, Qt::CaseInsensitive) <= 0)
        ++row;
    ListCap->insertItem(row, title);
}

// Setting the current item from code emits no itemClicked, so the text boxes stay as they are. A
// title that is not found leaves no current item.
void TForm6::selectTitle(const QString& title)
{
    const QList<QListWidgetItem*> found = ListCap->findItems(title, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    ListCap->setCurrentItem(found.isEmpty() ? nullptr : found.first());
}

// A change of index by code emits no activated signal, so cGroupChange does not run; a caller that
// needs the list reloaded calls it. An unknown group leaves the choice as it was.
void TForm6::selectGroup(const QString& group)
{
    const int index = cGroup->findText(group, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index >= 0)
        cGroup->setCurrentIndex(index);
}

// Looks at the caption as it reads now, not at the title last clicked. The index holds only until
// the command list changes.
int TForm6::namedCommand() const
{
    return commandedit::findCommand(commands(), tCaption->text(), cGroup->currentText());
}

void TForm6::cGroupChange()
{
    ListCap->clear();
    clearBoxes();
    // This has to follow clearBoxes, because emptying a filled box runs UpdateChange and enables
    // the button again.
    Button1->setEnabled(false);
    for (const QString& title : commandedit::titlesOf(commands(), cGroup->currentText()))
        addTitle(title);
    setSubMenuEnabled();
}

void TForm6::ListCapClick()
{
    QListWidgetItem* selected = ListCap->currentItem();
    if (!selected)
        return;
    const int index = commandedit::findCommand(commands(), selected->text(), cGroup->currentText());
    if (index < 0)
        return;
    // A copy, so that the values do not depend on the list while each setText below runs the
    // change handlers.
    const Traw c = commands()[size_t(index)];
    tCaption->setText(c.title);
    tCommand->setPlainText(commandedit::linesFromCommand(c.command));
    selectGroup(c.group);
    tSub2->setText(c.subMenu);
    tShortcut->setText(c.shortcut);
    // Set last: filling the boxes has just enabled the button, although nothing differs from the
    // stored command yet.
    Button1->setText(kUpdate);
    Button1->setEnabled(false);
}

void TForm6::tCaptionChange()
{
    if (tCaption->text().isEmpty())
        return;
    // Decided anew at each keystroke. With "Make" in the group, "Mak" gives "&Add", "Make" gives
    // "&Update" and "Makes" gives "&Add" again. Typing a new title over a loaded command therefore
    // adds a second command and leaves the first unchanged.
    Button1->setText(namedCommand() >= 0 ? kUpdate : kAdd);
    Button1->setEnabled(true);
}

void TForm6::UpdateChange()
{
    Button1->setEnabled(true);
}

void TForm6::Button1Click()
{
    if (Button1->text() == kUpdate) {
        // The command the caption names: the button reads "&Update" because it exists.
        const int index = namedCommand();
        if (index < 0)
            return;
        // A reference into the shared list, so the assignments below change the command in place.
        // The title needs no writing, as the command was found by it.
        Traw& c = commands()[size_t(index)];
        c.command = commandedit::commandFromLinesForUpdate(tCommand->toPlainText());
        c.group = cGroup->currentText();
        c.subMenu = tSub2->text();
        c.shortcut = tShortcut->text();
        selectTitle(c.title);
        return;
    }
    Traw c;
    c.title = tCaption->text();
    c.command = commandedit::commandFromLinesForAdd(tCommand->toPlainText());
    c.group = cGroup->currentText();
    c.subMenu = tSub2->text();
    c.shortcut = tShortcut->text();
    // A negative result means the command was refused; the title list and the boxes then keep what
    // they show.
    if (commandedit::addCommand(commands(), c) < 0)
        return;
    // The title has to stand in the list before selectTitle can find it.
    addTitle(c.title);
    selectTitle(c.title);
    // The command exists now: a further edit updates it instead of being refused as a double.
    Button1->setText(kUpdate);
    Button1->setEnabled(false);
}

void TForm6::Button2Click()
{
    const QString title = tCaption->text();
    if (title.isEmpty())
        return;
    const int answer = platform::ui()->messageBox(this, windowTitle(), "Delete Select Item " + title + ", Are you sure",
                                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning);
    if (answer == QMessageBox::No)
        return;
    // The command the box named is the one removed.
    const int index = namedCommand();
    if (index < 0)
        return;
    // The element is marked by its title and not erased, so the indexes of the other commands do
    // not shift.
    commands()[size_t(index)].title = commandfile::kDeletedTitle;
    // Deleting a QListWidgetItem also takes it out of its list. The loop runs over the separate
    // list that findItems returned, so the removal does not disturb it.
    for (QListWidgetItem* item : ListCap->findItems(title, Qt::MatchFixedString | Qt::MatchCaseSensitive))
        delete item;
    clearBoxes();
}

void TForm6::Move1Click()
{
    if (namedCommand() < 0)
        return;
    TForm9 dialog(this, groupEntries());
    // Emptied first, so that a cancelled dialog does not leave the group of an earlier move here.
    MoveTargetGroup.clear();
    if (platform::ui()->execDialog(&dialog) == QDialog::Accepted)
        MoveTargetGroup = dialog.MoveTargetGroup;
    if (MoveTargetGroup.isEmpty())
        return;
    const QString title = tCaption->text();
    if (!commandedit::moveCommand(commands(), title, cGroup->currentText(), MoveTargetGroup)) {
        platform::ui()->messageBox(this, windowTitle(),
                                   "The group " + MoveTargetGroup + " already holds a command named " + title + ".",
                                   QMessageBox::Ok, QMessageBox::Warning);
        return;
    }
    // Reloads the group still shown in the box, which drops the moved title from the list and
    // empties the text boxes.
    cGroupChange();
}

void TForm6::Button4Click()
{
    QString group;
    if (!platform::ui()->inputBox(this, QStringLiteral("Add New Group"), QStringLiteral("Group"), group)
        || group.isEmpty())
        return;
    // A group that is there already is chosen instead of standing twice in the box.
    if (cGroup->findText(group, Qt::MatchFixedString | Qt::MatchCaseSensitive) >= 0) {
        selectGroup(group);
        cGroupChange();
        return;
    }
    cGroup->addItem(group);
    cGroup->setCurrentIndex(cGroup->count() - 1);
    ListCap->clear();
    setSubMenuEnabled();
}

void TForm6::Button5Click()
{
    const QString group = cGroup->currentText();
    // The entry for commands without a group has to stay in the box, so it is turned down with a
    // beep before any question is asked.
    if (group == commandfile::kNoGroup) {
        beep();
        return;
    }
    const int answer = platform::ui()->messageBox(this, windowTitle(), "Delete all items in " + group + ", Are you sure",
                                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning);
    if (answer == QMessageBox::No)
        return;
    // The commands go first, then the entry, and the reload comes last, because cGroupChange reads
    // both the list and the box.
    commandedit::deleteGroup(commands(), group);
    cGroup->removeItem(cGroup->currentIndex());
    cGroup->setCurrentIndex(0);
    cGroupChange();
}

void TForm6::Button6Click()
{
    const QStringList lines = {
        QStringLiteral("   Command Tokens:"),
        QString(78, u'-'),
        QStringLiteral("   %f - Selected filenames"),
        QStringLiteral("   %o - Selected Owners"),
        QStringLiteral("   %g - Selected Groups"),
        QStringLiteral("   %d - Dialog text"),
        QStringLiteral("   %[number] returns value of the [number] answer"),
    };
    platform::ui()->messageBox(this, QStringLiteral("Tarnwick"), lines.join(u'\n'), QMessageBox::Ok,
                               QMessageBox::NoIcon);
}

void TForm6::Button7Click()
{
    emit importRequested();
}

// Works on the shared list alone: text typed into the boxes but not yet added or updated is not
// written.
void TForm6::SaveCommands()
{
    commandfile::SaveCommands(platform::dataFile(commandfile::kFileName), CustomCommands());
}

bool TForm6::saveForClose()
{
    try {
        SaveCommands();
        emit commandsSaved();
        return true;
    } catch (const platform::IniWriteError& e) {
        // The write replaces the file in one step, so the old commands are still there.
        beep();
        const QString text = QString::fromUtf8(e.what())
                             + "\n\nThe commands were not saved; the command file was left as it was."
                               "\nClose the editor anyway? Your changes stay in use until the program ends.";
        return platform::ui()->messageBox(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No,
                                          QMessageBox::Warning, QMessageBox::No)
               != QMessageBox::No;
    }
}

void TForm6::Button3Click()
{
    if (closing_ || !saveForClose())
        return;
    // Set before close(), because closeEvent runs inside that call and would otherwise save a
    // second time.
    closing_ = true;
    close();
}

void TForm6::reject()
{
    // QDialog::closeEvent calls reject() on a visible dialog. With closing_ set the call must
    // reach the base class, which hides the window; going to Button3Click again would leave it
    // open.
    if (closing_) {
        QDialog::reject();
        return;
    }
    // Esc arrives through this virtual method and not through connectGuarded, so the guard is put
    // round the call here.
    platform::guarded(this, [this] { Button3Click(); });
}

void TForm6::closeEvent(QCloseEvent* event)
{
    // Closed by the window system: saved on the way out like "&Close".
    if (!closing_) {
        // Starts as false, so a save that ends in an exception keeps the window open.
        bool mayClose = false;
        platform::guarded(this, [&] { mayClose = saveForClose(); });
        if (!mayClose) {
            event->ignore();
            return;
        }
        closing_ = true;
    }
    QDialog::closeEvent(event);
}

void TForm6::showPopup(const QPoint& at)
{
    // The popup acts on the entry under the mouse: it is chosen first, as a click would.
    if (QListWidgetItem* item = ListCap->itemAt(at)) {
        // Choosing the item by code emits no itemClicked, hence the direct call to ListCapClick.
        // Off any entry the menu still opens and acts on the command in the caption box.
        ListCap->setCurrentItem(item);
        ListCapClick();
    }
    PopupMenu1->popup(ListCap->viewport()->mapToGlobal(at));
}

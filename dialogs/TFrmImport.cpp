#include "dialogs/TFrmImport.h"

#include "core/commands/CommandImport.h"
#include "dialogs/TForm6.h"
#include "platform/DataFolder.h"
#include "platform/ExceptionGuard.h"
#include "platform/IniFile.h"
#include "platform/IniWriteError.h"
#include "platform/gui/Ui.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

enum Column { GroupColumn, NameColumn, SubMenuColumn, CommandColumn, ShortCutColumn };
const char* const kCaptions[] = {"Group", "Name", "Sub Menu", "Command", "ShortCut"};
constexpr int kWidths[] = {60, 100, 70, 200, 60};
// The group column's item data under this role holds the row's index in rows_.
constexpr int kRowRole = Qt::UserRole;

// The blank is for display only: sorting by sub menu compares it, but an import takes the real
// fields from rows_.
QString shown(const QString& field)
{
    return field.isEmpty() ? QStringLiteral(" ") : field;
}

int compareColumn(const QTreeWidgetItem* a, const QTreeWidgetItem* b, int column, int direction)
{
    // Negating the result reverses the order but leaves equal texts equal, so the stable sort
    // keeps their order in both directions.
    const int result = QString::localeAwareCompare(a->text(column), b->text(column));
    return direction == 0 ? result : -result;
}

}

TFrmImport::TFrmImport(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TFrmImport"));
    setWindowTitle(QStringLiteral("Import Custom Commands"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setModal(false);

    ToolBar1 = new QToolBar;
    ToolButton3 = ToolBar1->addAction(QStringLiteral("Close"));
    ToolBar1->addSeparator();
    ToolButton4 = ToolBar1->addAction(QStringLiteral("Open File"));
    ToolButton5 = ToolBar1->addAction(QStringLiteral("Import Selected"));
    for (QAction* a : {ToolButton3, ToolButton4, ToolButton5})
        a->setToolTip(a->text());

    LVImport = new QTreeWidget;
    LVImport->setColumnCount(5);
    QStringList captions;
    for (const char* c : kCaptions)
        captions << QString::fromLatin1(c);
    LVImport->setHeaderLabels(captions);
    for (int i = 0; i < 5; ++i)
        LVImport->setColumnWidth(i, kWidths[i]);
    LVImport->setRootIsDecorated(false);
    LVImport->setItemsExpandable(false);
    LVImport->setUniformRowHeights(true);
    LVImport->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LVImport->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LVImport->setSelectionBehavior(QAbstractItemView::SelectRows);
    LVImport->setAllColumnsShowFocus(true);
    LVImport->header()->setSectionsClickable(true);
    LVImport->header()->setSortIndicatorShown(false);

    StatusBar1 = new QStatusBar;
    StatusBar1->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(LVImport, 1);
    layout->addWidget(StatusBar1);
    resize(520, 320);

    using platform::connectGuarded;
    connectGuarded(ToolButton3, &QAction::triggered, this, [this] { ToolButton3Click(); });
    connectGuarded(ToolButton4, &QAction::triggered, this, [this] { ToolButton4Click(); });
    connectGuarded(ToolButton5, &QAction::triggered, this, [this] { ToolButton5Click(); });
    connectGuarded(LVImport->header(), &QHeaderView::sectionClicked, this,
                   [this](int column) { LVImportColumnClick(column); });

    chooseFile = [this] {
        QFileDialog dialog(this);
        dialog.setDirectory(platform::dataFolder());
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(QStringLiteral("dat"));
        dialog.setNameFilters({QStringLiteral("(*.dat) (*.dat)"), QStringLiteral("(All Files) (*)")});
        if (platform::ui()->execDialog(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().first();
    };
}

const Traw& TFrmImport::rowCommand(const QTreeWidgetItem* item) const
{
    // The reference points into rows_ and ends with the next "Open File"; copy what must last
    // longer. at() throws if the index lies outside rows_.
    return rows_.at(size_t(item->data(GroupColumn, kRowRole).toInt()));
}

void TFrmImport::ToolButton4Click()
{
    // The old rows go before the file is asked for, so cancelling leaves an empty list. Items and
    // rows_ are emptied together, because an item's index fits only the rows_ it was made from.
    LVImport->clear();
    rows_.clear();
    const QString path = chooseFile ? chooseFile() : QString();
    if (!path.isEmpty())
        loadFile(path);
}

void TFrmImport::loadFile(const QString& path)
{
    rows_ = commandimport::readRows(platform::IniFile(path));
    QList<QTreeWidgetItem*> items;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const Traw& r = rows_[i];
        auto* item = new QTreeWidgetItem({r.group, r.title, shown(r.subMenu), shown(r.command), shown(r.shortcut)});
        item->setData(GroupColumn, kRowRole, int(i));
        items << item;
    }
    LVImport->addTopLevelItems(items);
}

int TFrmImport::ImportCompareGroup(const QTreeWidgetItem* item1, const QTreeWidgetItem* item2, int direction)
{
    return compareColumn(item1, item2, GroupColumn, direction);
}

int TFrmImport::ImportCompareName(const QTreeWidgetItem* item1, const QTreeWidgetItem* item2, int direction)
{
    return compareColumn(item1, item2, NameColumn, direction);
}

int TFrmImport::ImportCompareSubMenu(const QTreeWidgetItem* item1, const QTreeWidgetItem* item2, int direction)
{
    return compareColumn(item1, item2, SubMenuColumn, direction);
}

void TFrmImport::LVImportColumnClick(int column)
{
    using Compare = int (*)(const QTreeWidgetItem*, const QTreeWidgetItem*, int);
    Compare compare = nullptr;
    switch (column) {
    case GroupColumn: compare = ImportCompareGroup; break;
    case NameColumn: compare = ImportCompareName; break;
    case SubMenuColumn: compare = ImportCompareSubMenu; break;
    default: return;
    }
    QTreeWidgetItem* header = LVImport->headerItem();
    // A caption that ends in "-" was sorted descending: this click sorts ascending.
    const int direction = header->text(column).contains(u'-') ? 0 : 1;
    header->setText(column, QString::fromLatin1(kCaptions[column]) + (direction == 0 ? u'+' : u'-'));
    for (int other : {GroupColumn, NameColumn, SubMenuColumn})
        if (other != column)
            header->setText(other, QString::fromLatin1(kCaptions[other]));

    QList<QTreeWidgetItem*> items;
    QList<QTreeWidgetItem*> selected = LVImport->selectedItems();
    while (LVImport->topLevelItemCount() > 0)
        items << LVImport->takeTopLevelItem(0);
    std::stable_sort(items.begin(), items.end(),
                     [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) { return compare(a, b, direction) < 0; });
    LVImport->addTopLevelItems(items);
    for (QTreeWidgetItem* item : selected)
        item->setSelected(true);
}

void TFrmImport::ToolButton5Click()
{
    std::vector<Traw> chosen;
    for (int i = 0; i < LVImport->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = LVImport->topLevelItem(i);
        if (item->isSelected())
            chosen.push_back(rowCommand(item));
    }
    TForm6* editor = openEditor ? openEditor() : nullptr;
    QStringList groups = editor ? editor->groupEntries() : QStringList();
    const commandimport::Outcome outcome = commandimport::importRows(CustomCommands(), chosen, groups);
    if (editor) {
        for (const QString& group : groups)
            editor->addGroupEntry(group);
        editor->cGroupChange();
    } else if (outcome.added > 0) {
        // No editor will write these on its close: they are written now, or they would be lost.
        try {
            TForm6::SaveCommands();
            emit commandsSaved();
        } catch (const platform::IniWriteError& e) {
            platform::ui()->messageBox(
                this, windowTitle(),
                QString::fromUtf8(e.what())
                    + "\n\nThe imported commands were not saved; the command file was left as it was.",
                QMessageBox::Ok, QMessageBox::Warning);
        }
    }
    platform::ui()->messageBox(this, windowTitle(), commandimport::completeText(outcome), QMessageBox::Ok,
                               QMessageBox::Information);
}

void TFrmImport::ToolButton3Click()
{
    close();
}

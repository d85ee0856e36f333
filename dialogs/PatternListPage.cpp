/*
 * Edits a list of patterns through a text box. New entries go in by an order that ignores letter
 * case. BeginEdit remembers the selected entry's text, which makes the next Add replace that entry
 * instead of inserting one; ForgetEdit ends this state.
 */
#include "dialogs/PatternListPage.h"

#include <QLineEdit>
#include <QListWidget>

#include <algorithm>

void PatternListPage::setEntries(const QStringList& entries)
{
    // Sorted once as a whole: adding thousands of entries one by one in place is quadratic.
    QStringList sorted = entries;
    // The stable sort keeps entries that differ only in letter case in their given order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    list_->clear();
    list_->addItems(sorted);
}

QStringList PatternListPage::entries() const
{
    QStringList result;
    for (int i = 0; i < list_->count(); ++i)
        result << list_->item(i)->text();
    return result;
}

void PatternListPage::insertSorted(const QString& text)
{
    int row = 0;
    while (row < list_->count() && QString::compare(list_->item(row)->text(), text, Qt::CaseInsensitive) <= 0)
        ++row;
    list_->insertItem(row, text);
}

void PatternListPage::Add()
{
    const QString text = edit_->text().trimmed();
    if (text.isEmpty())
        return;
    if (!editItem_.isEmpty()) {
        // The edited entry keeps its place; when it is gone, nothing is added.
        for (int i = 0; i < list_->count(); ++i) {
            // Found by its text, not its row, since rows can shift after BeginEdit.
            if (list_->item(i)->text() == editItem_) {
                list_->item(i)->setText(text);
                editItem_.clear();
                break;
            }
        }
    } else {
        insertSorted(text);
    }
    edit_->clear();
}

void PatternListPage::Remove()
{
    const int row = list_->currentRow();
    // A current row need not be selected, so both are tested. takeItem hands the item to the
    // caller, who must delete it.
    if (row >= 0 && list_->item(row)->isSelected())
        delete list_->takeItem(row);
}

void PatternListPage::BeginEdit()
{
    QListWidgetItem* current = list_->currentItem();
    if (!current || !current->isSelected())
        return;
    edit_->setText(current->text());
    editItem_ = current->text();
}

void PatternListPage::ForgetEdit()
{
    edit_->clear();
    editItem_.clear();
}

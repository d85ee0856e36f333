/*
 * Gives each radio button a group id equal to its position in the item list, so the id of the
 * checked button doubles as the index to read and set.
 */
#include "dialogs/TRadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(const QString& title, const QStringList& items, QWidget* parent)
    : QGroupBox(title, parent), group_(new QButtonGroup(this))
{
    auto* column = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        group_->addButton(button, i);
        column->addWidget(button);
        buttons_.append(button);
    }
}

int TRadioGroup::ItemIndex() const
{
    return group_->checkedId();
}

void TRadioGroup::setItemIndex(int index)
{
    // QList::value returns a null pointer for an index outside the list, so -1 or one past the end
    // reaches the clearing below.
    if (QRadioButton* button = buttons_.value(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one checked; none is wanted here.
    group_->setExclusive(false);
    for (QRadioButton* b : buttons_)
        b->setChecked(false);
    group_->setExclusive(true);
}

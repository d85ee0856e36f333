/*
 * Gives each radio button its list position as its id in an exclusive button group, so the group's
 * checked id serves directly as the item index.
 */
#include "holeutil/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace lurno {

RadioGroup::RadioGroup(const QString& title, const QStringList& items, QWidget* parent)
    : QGroupBox(title, parent), group_(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        group_->addButton(b, i);
        buttons_.append(b);
        layout->addWidget(b);
        // Moving from item 0 to item 2 toggles two buttons, but only the one going on reports, so
        // clicked(2) is emitted once.
        connect(b, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                emit clicked(i);
        });
    }
}

int RadioGroup::itemIndex() const
{
    return group_->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    index = std::clamp(index, -1, count() - 1);
    if (index == itemIndex())
        return;
    if (index >= 0) {
        buttons_[index]->setChecked(true);
        return;
    }
    // An exclusive group never lets its last button go by itself.
    group_->setExclusive(false);
    // A button is certainly checked here, since index -1 differed from itemIndex().
    group_->checkedButton()->setChecked(false);
    group_->setExclusive(true);
    // No button went on, so no toggled handler has reported this change.
    emit clicked(-1);
}

}

#pragma once

#include <QGroupBox>
#include <QList>

class QButtonGroup;
class QRadioButton;

// A titled column of radio buttons addressed by the index of the checked one.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr);

    int ItemIndex() const;         // -1 when none is checked
    void setItemIndex(int index);  // an index out of range checks none
    QRadioButton* button(int index) const { return buttons_.value(index); }

private:
    QButtonGroup* group_;
    QList<QRadioButton*> buttons_;
};

#pragma once

#include <QGroupBox>
#include <QList>

class QButtonGroup;
class QRadioButton;

namespace lurno {

// A titled group of radio buttons addressed by item index, -1 meaning no item. Every change
// of the index, by the user or by code, emits clicked(): the window's enabled states rely on
// that when settings are loaded.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr);

    int itemIndex() const;
    // Limited to -1..count-1.
    void setItemIndex(int index);
    int count() const { return int(buttons_.size()); }
    QRadioButton* button(int index) const { return buttons_.value(index); }

signals:
    void clicked(int index);

private:
    QButtonGroup* group_;
    QList<QRadioButton*> buttons_;
};

}

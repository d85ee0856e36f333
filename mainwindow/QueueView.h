#pragma once

#include <QTreeView>

// The queue's list. A run takes the head entry off after every file and each removal lays the
// view out anew, where the style measures the first row's texts for the height of all rows:
// shaping those texts cost more than the file's own round trips. Rows are one line high, so
// while laying out the height is measured once per font and style; everything else (fitting a
// column to its texts, a row with a line break) is measured in full.
class QueueView : public QTreeView {
public:
    explicit QueueView(QWidget* parent = nullptr);

    void doItemsLayout() override;
    int sizeHintForColumn(int column) const override;

    bool layingOut() const { return layingOut_; }

private:
    bool layingOut_ = false;
};

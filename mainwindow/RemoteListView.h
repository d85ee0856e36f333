#pragma once

#include <QTreeView>

class RemoteListModel;

// A remote list (Llv, Rlv): report style, multi-select, whole rows, over its own row model.
// Rows have one height and the header never measures contents by itself, so long listings
// stay cheap to show.
class RemoteListView : public QTreeView {
    Q_OBJECT
public:
    explicit RemoteListView(QWidget* parent = nullptr);

    RemoteListModel* rows() const { return model_; }
    // Rows selected, in list order.
    QList<int> selectedRowNumbers() const;
    // The first selected row in list order, or -1.
    int firstSelectedRow() const;
    // Width 0 is how a hidden column is kept; any other width shows the column again.
    void setShownWidth(int column, int width);

private:
    RemoteListModel* model_;
};

/*
 * The view and its delegate cooperate through one flag: doItemsLayout raises it, the delegate's
 * sizeHint then answers from a cached height, and sizeHintForColumn lowers it while widths are
 * measured.
 */
#include "mainwindow/QueueView.h"

#include <QStyledItemDelegate>

namespace {

class QueueRowDelegate : public QStyledItemDelegate {
public:
    explicit QueueRowDelegate(QueueView* view) : QStyledItemDelegate(view), view_(view) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!view_->layingOut() || !oneLine(index))
            return QStyledItemDelegate::sizeHint(option, index);
        const QStyle* style = option.widget ? option.widget->style() : nullptr;
        // A negative height means nothing is measured yet; a new style or font forces one full
        // measurement, which later one-line rows reuse.
        if (height_ < 0 || style != style_ || option.font != font_) {
            height_ = QStyledItemDelegate::sizeHint(option, index).height();
            style_ = style;
            font_ = option.font;
        }
        return {0, height_};  // the layout reads the height only
    }

private:
    // A text of one line: its height is the font's, whatever it says.
    static bool oneLine(const QModelIndex& index)
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        return !text.isEmpty() && !text.contains(u'\n') && !text.contains(QChar::LineSeparator);
    }

    QueueView* view_;
    mutable int height_ = -1;
    mutable const QStyle* style_ = nullptr;
    mutable QFont font_;
};

}

QueueView::QueueView(QWidget* parent) : QTreeView(parent)
{
    setItemDelegate(new QueueRowDelegate(this));
}

void QueueView::doItemsLayout()
{
    // Restoring the previous value, not false, keeps the flag raised for an outer layout if calls
    // nest.
    const bool outer = layingOut_;
    layingOut_ = true;
    QTreeView::doItemsLayout();
    layingOut_ = outer;
}

int QueueView::sizeHintForColumn(int column) const
{
    // Widths are always measured in full, even when the layout asks for them.
    auto* self = const_cast<QueueView*>(this);
    // With the flag left up, the delegate could return its cached hint, whose width is 0, and the
    // column would be sized too narrow.
    const bool outer = layingOut_;
    self->layingOut_ = false;
    const int width = QTreeView::sizeHintForColumn(column);
    self->layingOut_ = outer;
    return width;
}

#include "mainwindow/PaneSplitter.h"

#include <QResizeEvent>
#include <algorithm>

PaneSplitter::PaneSplitter(Qt::Orientation orientation, const QString& name, QWidget* parent)
    : QSplitter(orientation, parent)
{
    setObjectName(name);
    setChildrenCollapsible(true);
    setOpaqueResize(true);
    // A user's drag wins over any position still waiting for the first layout.
    connect(this, &QSplitter::splitterMoved, this, [this] {
        pending_ = -1;
        pendingHalf_ = false;
        rule_ = nullptr;
    });
}

int PaneSplitter::extent() const
{
    const int size = orientation() == Qt::Horizontal ? contentsRect().width() : contentsRect().height();
    return std::max(0, size - (count() > 1 ? handleWidth() : 0));
}

int PaneSplitter::position() const
{
    if (pending_ >= 0)
        return pending_;
    const QList<int> s = sizes();
    return s.isEmpty() ? 0 : s.first();
}

void PaneSplitter::setPosition(int position)
{
    rule_ = nullptr;
    pendingHalf_ = false;
    pending_ = std::max(0, position);
    applyPending();
}

void PaneSplitter::setPositionToHalf()
{
    rule_ = nullptr;
    if (isVisible() && extent() > 0) {
        setPosition(extent() / 2);
        return;
    }
    pendingHalf_ = true;
    pending_ = std::max(0, extent() / 2);
}

bool PaneSplitter::applyPending()
{
    if (pending_ < 0 || count() < 2)
        return false;
    const int total = extent();
    if (total <= 0)
        return false;
    if (pendingHalf_)
        pending_ = total / 2;
    const int low = std::min(minimumPane_, total);
    const int high = std::max(low, total - minimumPane_);
    const int first = std::clamp(pending_, low, high);
    setSizes({first, total - first});
    // Before the window is shown the sizes are provisional: keep the wanted position and
    // apply it again at the next resize.
    if (isVisible()) {
        pending_ = -1;
        pendingHalf_ = false;
    }
    return pending_ < 0;
}

void PaneSplitter::setPanes(QWidget* first, QWidget* second)
{
    // The panes may be made as small as the position asks, down to a single pixel.
    first->setMinimumSize(1, 1);
    second->setMinimumSize(1, 1);
    addWidget(first);
    addWidget(second);
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);
}

void PaneSplitter::resizeEvent(QResizeEvent* event)
{
    QSplitter::resizeEvent(event);
    if (rule_) {
        pendingHalf_ = false;
        pending_ = std::max(0, rule_());
    }
    applyPending();
}

void PaneSplitter::setSideBySide(bool sideBySide)
{
    const Qt::Orientation wanted = sideBySide ? Qt::Horizontal : Qt::Vertical;
    if (orientation() == wanted)
        return;
    const int keep = position();
    setOrientation(wanted);
    setPosition(keep);
}

#pragma once

#include <QSplitter>

#include <functional>

// A splitter of two panes whose "position" is the size of the first pane along the
// splitter's axis, as the saved layout and the pane toggles use it. The first pane keeps its
// size when the splitter grows or shrinks. A position set before the splitter has its final
// size is remembered and applied once the splitter is large enough to hold it, so saved
// positions survive the window's first layout.
class PaneSplitter : public QSplitter {
    Q_OBJECT
public:
    PaneSplitter(Qt::Orientation orientation, const QString& name, QWidget* parent = nullptr);

    // Adds the two panes; the second one takes up any change of the splitter's size.
    void setPanes(QWidget* first, QWidget* second);

    // Smallest size either pane keeps; position() stays in [minimumPane, extent - minimumPane].
    void setMinimumPane(int size) { minimumPane_ = size; }
    int minimumPane() const { return minimumPane_; }

    int position() const;
    void setPosition(int position);
    // Puts the handle in the middle, once the splitter has its size.
    void setPositionToHalf();
    // The space the two panes share along the axis (the splitter's size less its handle).
    int extent() const;

    // Until a drag or another setPosition places the handle, every resize of the splitter puts
    // it where the rule says (a fresh start's even share, whatever size the window takes).
    void followRule(std::function<int()> rule) { rule_ = std::move(rule); }

    // Side by side (true) or stacked (false); the position is kept where it fits.
    void setSideBySide(bool sideBySide);
    bool sideBySide() const { return orientation() == Qt::Horizontal; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool applyPending();

    std::function<int()> rule_;
    int minimumPane_ = 1;
    int pending_ = -1;
    bool pendingHalf_ = false;
};

#include "components/CustomConsole.h"
#include "platform/gui/ColorPaint.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

#include <cstdlib>

namespace {

// Control characters (a stray CR LF from a server) would draw as boxes: show them as blanks.
QString displayText(QStringView text)
{
    QString out = text.toString();
    // Replacing one for one keeps the length, and measure() gives these characters the width of a
    // blank too, so wrapping and painting agree.
    for (QChar& c : out)
        if (c.unicode() < 32)
            c = u' ';
    return out;
}

}  // namespace

TCustomConsole::TCustomConsole(QWidget* parent)
    : QAbstractScrollArea(parent), model_([this](QChar c, TFontStyles s) { return measure(c, s); })
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Qt no longer clears the viewport before painting, so paintEvent has to fill the whole
    // exposed rectangle itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    rewrapTimer_.setSingleShot(true);
    rewrapTimer_.setInterval(20);
    connect(&rewrapTimer_, &QTimer::timeout, this, &TCustomConsole::rewrapNow);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TCustomConsole::onScrollBarValue);
    // The model's measuring callback reads tables that are members declared after model_ and are
    // filled here, so no text may be measured before this call.
    takeFontMetrics();
    model_.setDefaultAttr({fontStyles(), fontColor_, color_});
    resize(185, 90);
    syncScrollBar();
}

TCustomConsole::~TCustomConsole() = default;

// Adds to the line being built without a repaint; EndLine does that once for the whole line,
// however many pieces it has.
bool TCustomConsole::AddText(const QString& text, TColor fore, TFontStyles style, TColor back)
{
    return model_.AddText(text, fore, style, back);
}

bool TCustomConsole::EndLine(bool wrap)
{
    if (!model_.EndLine(wrap))
        return false;
    syncScrollBar();
    viewport()->update();
    return true;
}

bool TCustomConsole::AddLine(const QString& text, TColor color)
{
    // Empty text is refused before it reaches the model, so this method adds no blank lines.
    if (text.isEmpty())
        return false;
    AddText(text, color, fontStyles(), color_);
    return EndLine(true);
}

bool TCustomConsole::AddLineNoFlag(const QString& text, TColor color)
{
    if (text.isEmpty())
        return false;
    AddText(text, color, fontStyles(), color_);
    return EndLine(false);
}

bool TCustomConsole::AddPlainLine(const QString& text)
{
    return AddLine(text, fontColor_);
}

void TCustomConsole::Clear()
{
    model_.Clear();
    // The remembered position refers to lines that are now gone; without the reset, a release
    // after this would look up a link there.
    pressHit_.reset();
    syncScrollBar();
    viewport()->update();
}

void TCustomConsole::CopyAllToClipboard()
{
    QString text = model_.allText();
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void TCustomConsole::setMaxRecords(int value)
{
    if (model_.setMaxRecords(value)) {
        syncScrollBar();
        viewport()->update();
    }
}

void TCustomConsole::setScrollDir(TScrollDir dir)
{
    if (dir == scrollDir_)
        return;
    // The direction matters only to visibleLines and hitAt. Wrapping and the scroll position do
    // not depend on it, so a repaint is enough.
    scrollDir_ = dir;
    viewport()->update();
}

void TCustomConsole::setScrollBar(bool on)
{
    if (on == scrollBar_)
        return;
    scrollBar_ = on;
    // Showing or hiding the bar can change the viewport width; the resize event that follows then
    // re-wraps through clientResized.
    setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TCustomConsole::setNoColors(bool on)
{
    if (on == noColors_)
        return;
    noColors_ = on;
    viewport()->update();
}

void TCustomConsole::setSelectColor(TColor color)
{
    if (color == selectColor_)
        return;
    selectColor_ = color;
    viewport()->update();
}

void TCustomConsole::setColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    model_.setDefaultAttr({fontStyles(), fontColor_, color_});
    viewport()->update();
}

void TCustomConsole::setConsoleFont(const QFont& font, TColor color)
{
    fontColor_ = color;
    model_.setDefaultAttr({fontStyles(), fontColor_, color_});
    setFont(font);  // the font change takes the new metrics and re-wraps
    viewport()->update();
}

TFontStyles TCustomConsole::fontStyles() const
{
    const QFont& f = font();
    return TFontStyles((f.bold() ? fsBold : 0) | (f.italic() ? fsItalic : 0) | (f.underline() ? fsUnderline : 0)
                       | (f.strikeOut() ? fsStrikeOut : 0));
}

// Prepares a font and its metrics for every combination of the four style bits, so that painting
// and measuring only have to index by style. Must run again whenever the widget font changes.
void TCustomConsole::takeFontMetrics()
{
    const QFont base = font();
    // The loop appends, so old entries must go first or the index would no longer equal the style
    // mask.
    styledMetrics_.clear();
    for (int s = 0; s < 16; ++s) {
        QFont f = base;
        f.setBold(s & fsBold);
        f.setItalic(s & fsItalic);
        f.setUnderline(s & fsUnderline);
        f.setStrikeOut(s & fsStrikeOut);
        styledFonts_[size_t(s)] = f;
        styledMetrics_.emplace_back(f);
        // -1 marks a width as not measured yet; measure() fills it on first use.
        asciiWidths_[size_t(s)].fill(-1);
    }
    QFontMetrics fm(base);
    // Kept at 1 or more because hitAt divides by the line height.
    lineHeight_ = std::max(1, fm.height());
    widestChar_ = std::max(1, fm.maxWidth());
}

// Gives the model the width of one character in one style. ASCII widths are cached per style,
// since wrapping asks for them again and again; other characters go to the font metrics each time.
int TCustomConsole::measure(QChar c, TFontStyles style)
{
    if (c.unicode() < 32)
        c = u' ';
    style &= 15;
    if (c.unicode() < 128) {
        // A reference, so the measured width is stored in the table itself.
        int& w = asciiWidths_[style][c.unicode()];
        if (w < 0)
            w = styledMetrics_[style].horizontalAdvance(c);
        return w;
    }
    return styledMetrics_[style].horizontalAdvance(c);
}

// The order matters: the model needs the new size before it wraps, and wrapping can change the row
// total that the scroll bar shows.
void TCustomConsole::clientResized()
{
    model_.setClientSize(viewport()->width(), viewport()->height(), lineHeight_);
    model_.rewrapVisible();
    syncScrollBar();
    viewport()->update();
}

// Carries the model's state to the bar; onScrollBarValue is the opposite direction. The signals
// are blocked so that setting the range or value here does not come back as a user scroll and
// start the re-wrap timer.
void TCustomConsole::syncScrollBar()
{
    QScrollBar* bar = verticalScrollBar();
    QSignalBlocker block(bar);
    const int total = model_.totalRows();
    // Rows count from 1. An empty model gives the range 1 to 1 with value 1, and the bar is then
    // disabled unless there are more rows than fit a page.
    const int maximum = std::max(1, total);
    if (bar->minimum() != 1 || bar->maximum() != maximum)
        bar->setRange(1, maximum);
    const int value = std::max(1, model_.scrollPos());
    if (bar->value() != value)
        bar->setValue(value);
    bar->setSingleStep(1);
    bar->setPageStep(model_.rowsPerPage());
    bar->setEnabled(total > model_.rowsPerPage());
}

// A timer that is already running is left alone, so long scrolling re-wraps about every 20 ms
// instead of on each step. Until then the rows are drawn with the wrapping they have.
void TCustomConsole::onScrollBarValue(int value)
{
    if (!model_.setScrollPos(value))
        return;
    // Scrolling re-wraps what came into view, once the scrolling pauses.
    if (!rewrapTimer_.isActive())
        rewrapTimer_.start();
    viewport()->update();
}

void TCustomConsole::rewrapNow()
{
    model_.rewrapVisible();
    syncScrollBar();
    viewport()->update();
}

void TCustomConsole::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    clientResized();
}

void TCustomConsole::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The new line height has to be known first, because clientResized hands it to the model.
        takeFontMetrics();
        clientResized();
    } else if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange) {
        viewport()->update();
    }
}

QColor TCustomConsole::paintColor(TColor color) const
{
    return platform::toQColor(color, palette());
}

// Walks from the line at the scroll position to older ones, until the viewport is full or the
// lines run out. The first and last entries may be partly outside; paintLine skips their hidden
// rows.
std::vector<std::pair<int, int>> TCustomConsole::visibleLines() const
{
    std::vector<std::pair<int, int>> out;
    auto at = model_.locate(model_.scrollPos());
    if (!at)
        return out;
    const int lh = lineHeight_;
    const int height = viewport()->height();
    if (scrollDir_ == TScrollDir::sdUp) {
        // The row at the scroll position is the bottom row; older lines stack upwards.
        int top = height - (at->row + 1) * lh;
        for (int i = at->line; i >= 0; --i) {
            if (i != at->line)
                top -= model_.line(i).Rows() * lh;
            if (top + model_.line(i).Rows() * lh <= 0)
                break;
            out.emplace_back(i, top);
        }
    } else {
        // Here the row at the scroll position is the top one and older lines follow downwards. For
        // row 1 and line height 20 the line starts at -20, which hides its row 0.
        int top = -at->row * lh;
        for (int i = at->line; i >= 0 && top < height; --i) {
            out.emplace_back(i, top);
            top += model_.line(i).Rows() * lh;
        }
    }
    return out;
}

// Draws each visible row as runs in which neither the attributes nor the selected state change.
void TCustomConsole::paintLine(QPainter& painter, int index, int top, const QColor& background)
{
    const TTextRec& line = model_.line(index);
    const auto [selBegin, selEnd] = model_.selectionIn(index);
    const SegmentAttr& def = model_.defaultAttr();
    const int lh = lineHeight_;
    const int width = viewport()->width();
    const int height = viewport()->height();
    for (int row = 0; row < line.Rows(); ++row) {
        const int y = top + row * lh;
        if (y + lh <= 0 || y >= height)
            continue;
        const int end = line.rowEnd(row);
        int pos = line.rowBegin(row);
        int x = ConsoleModel::LeftMargin;
        size_t nextAttr = line.nextAttrAfter(pos);
        SegmentAttr attr = line.attrAt(pos, def);
        while (pos < end) {
            // Moves on to the last attribute that starts at or before pos. What remains lies
            // beyond pos, so each run is at least one character long and the loop ends.
            while (nextAttr < line.Attributes.size() && line.Attributes[nextAttr].first <= pos)
                attr = line.Attributes[nextAttr++].second;
            // The run stops at the nearest boundary. In a row from 0 to 20 with an attribute
            // change at 8 and a selection from 5 to 12, the runs are 0-5, 5-8, 8-12 and 12-20.
            int next = end;
            if (nextAttr < line.Attributes.size())
                next = std::min(next, line.Attributes[nextAttr].first);
            if (pos < selBegin)
                next = std::min(next, selBegin);
            else if (pos < selEnd)
                next = std::min(next, selEnd);
            const bool selected = pos >= selBegin && pos < selEnd;
            const QFont& font = fontFor(attr.style);
            const QFontMetrics& fm = styledMetrics_[attr.style & 15];
            const QString text = displayText(QStringView(line.Text).mid(pos, next - pos));
            const int w = fm.horizontalAdvance(text);
            QColor back;
            // Selection wins even when colours are off. A back colour equal to the control's own
            // takes the background passed in, so such text follows the disabled look as well.
            if (selected)
                back = paintColor(selectColor_);
            else if (noColors_ || attr.back == color_)
                back = background;
            else
                back = paintColor(attr.back);
            // The last run of a row carries its back colour to the right edge: at x 150 with text
            // 30 wide in a viewport of 200, it fills 50.
            const int fillWidth = next == end ? std::max(w, width - x) : w;
            if (back != background)
                painter.fillRect(x, y, fillWidth, lh, back);
            painter.setFont(font);
            painter.setPen(paintColor(noColors_ ? fontColor_ : attr.fore));
            // drawText wants the baseline. Styles with a lower font height are centred in the
            // common line height.
            painter.drawText(QPoint(x, y + (lh - fm.height()) / 2 + fm.ascent()), text);
            x += w;
            pos = next;
        }
    }
}

void TCustomConsole::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QColor background = paintColor(isEnabled() ? color_ : clBtnFace);
    painter.fillRect(event->rect(), background);
    for (auto [index, top] : visibleLines())
        paintLine(painter, index, top, background);
}

std::optional<ConsoleModel::CharPos> TCustomConsole::hitAt(QPoint p) const
{
    const int height = viewport()->height();
    if (p.x() < 0 || p.y() < 0 || p.y() >= height)
        return std::nullopt;
    int rowsFromEdge = scrollDir_ == TScrollDir::sdUp ? (height - 1 - p.y()) / lineHeight_ : p.y() / lineHeight_;
    return model_.hitTest(rowsFromEdge, p.x());
}

void TCustomConsole::mousePressEvent(QMouseEvent* event)
{
    // Only the left button selects: a right click opens the menu and must not copy.
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    pressPos_ = event->position().toPoint();
    // Kept until the release, which looks for a link where the button went down and not where it
    // came up.
    pressHit_ = hitAt(pressPos_);
    if (pressHit_)
        model_.beginSelection(*pressHit_);
    else
        model_.clearSelection();
}

void TCustomConsole::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_ || !(event->buttons() & Qt::LeftButton))
        return;
    if (auto hit = hitAt(event->position().toPoint())) {
        model_.extendSelection(*hit);
        viewport()->update();
    }
}

// Ends the drag: a selection is copied to the clipboard and then cleared, so it is highlighted
// only while the button is down.
void TCustomConsole::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    pressed_ = false;
    const QPoint moved = event->position().toPoint() - pressPos_;
    // Hand jitter still counts as a click while it stays under one widest character across and one
    // line height down; at a line height of 16, moving 15 passes and 16 does not.
    const bool click = std::abs(moved.x()) < widestChar_ && std::abs(moved.y()) < lineHeight_;
    // Take everything from the model first: a link handler may add or clear lines.
    const QString selected = model_.selectionText();
    QString url;
    if (click && pressHit_ && URLText().Enabled && URLText().Clickable)
        url = model_.linkAt(*pressHit_);
    model_.clearSelection();
    pressHit_.reset();
    viewport()->update();
    if (!selected.isEmpty()) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(selected);
        // Platforms with a separate mouse selection, such as X11, get the text there too, for
        // pasting with the middle button.
        if (clipboard->supportsSelection())
            clipboard->setText(selected, QClipboard::Selection);
    }
    if (!url.isEmpty())
        emit UrlClick(url);
}

// pressed_ is not set here, so the release that ends a double click goes to the base class and
// neither copies nor reports a link a second time.
void TCustomConsole::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void TCustomConsole::contextMenuEvent(QContextMenuEvent* event)
{
    if (popupMenu_)
        popupMenu_->popup(event->globalPos());
    else
        QAbstractScrollArea::contextMenuEvent(event);
}

#include "core/console/ConsoleModel.h"

#include <QStringList>

#include <algorithm>
#include <stdexcept>

int TTextRec::rowEnd(int row) const
{
    return row + 1 < Rows() ? RowStarts[size_t(row) + 1] : int(Text.size());
}

SegmentAttr TTextRec::attrAt(int pos, const SegmentAttr& def) const
{
    auto it = std::upper_bound(Attributes.begin(), Attributes.end(), pos,
                               [](int p, const auto& a) { return p < a.first; });
    return it == Attributes.begin() ? def : std::prev(it)->second;
}

size_t TTextRec::nextAttrAfter(int pos) const
{
    auto it = std::upper_bound(Attributes.begin(), Attributes.end(), pos,
                               [](int p, const auto& a) { return p < a.first; });
    return size_t(it - Attributes.begin());
}

ConsoleModel::ConsoleModel(ConsoleMeasure measure) : measure_(std::move(measure)) {}

void ConsoleModel::setClientSize(int width, int height, int lineHeight)
{
    width_ = width;
    height_ = height;
    lineHeight_ = std::max(1, lineHeight);
}

int ConsoleModel::rowsPerPage() const
{
    return std::max(1, height_ / lineHeight_);
}

bool ConsoleModel::AddText(const QString& text, TColor fore, TFontStyles style, TColor back)
{
    if (!current_)
        current_.emplace();
    TTextRec& line = *current_;
    qsizetype room = MaxLineLength - line.Text.size();
    qsizetype take = std::min<qsizetype>(room, text.size());
    // Never split a surrogate pair at the cut.
    if (take > 0 && take < text.size() && text[take - 1].isHighSurrogate())
        --take;
    if (take <= 0)
        return true;
    int at = int(line.Text.size());
    line.Attributes.emplace_back(at, SegmentAttr{style, fore, back});
    line.Text += QStringView(text).left(take);
    return true;
}

bool ConsoleModel::EndLine(bool wrap)
{
    if (!current_)
        return false;
    TTextRec line = std::move(*current_);
    current_.reset();
    line.Wrap = wrap;
    bool wasAtEnd = atEnd();
    if (url_.Enabled)
        markLinks(line, url_, defaultAttr_);
    wrapLine(line);
    total_ += line.Rows();
    lines_.push_back(std::move(line));
    trim(wasAtEnd);
    if (wasAtEnd)
        pos_ = total_;
    return true;
}

void ConsoleModel::Clear()
{
    firstId_ += qint64(lines_.size());
    lines_.clear();
    total_ = 0;
    pos_ = 0;
    clearSelection();
}

QString ConsoleModel::GetLine(int index) const
{
    if (index < 0 || index >= LineCount())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return lines_[size_t(index)].Text;
}

bool ConsoleModel::setMaxRecords(int value)
{
    if (value < 0 || value > 32768)
        return false;
    if (value != maxRecords_) {
        maxRecords_ = value;
        trim(atEnd());
    }
    return true;
}

bool ConsoleModel::setMaxRemove(int value)
{
    if (value < 0 || value > 200 || value >= maxRecords_)
        return false;
    maxRemove_ = value;
    return true;
}

void ConsoleModel::trim(bool wasAtEnd)
{
    if (LineCount() <= maxRecords_)
        return;
    // A MaxRemove of 0 would let the list grow without end: drop at least one line.
    removeOldest(std::min(std::max(1, maxRemove_), LineCount()), wasAtEnd);
}

void ConsoleModel::removeOldest(int count, bool wasAtEnd)
{
    int removedRows = 0;
    for (int i = 0; i < count; ++i) {
        removedRows += lines_.front().Rows();
        lines_.pop_front();
    }
    firstId_ += count;
    total_ -= removedRows;
    if (wasAtEnd)
        pos_ = total_;
    else
        // Keep the rows the user is reading in view, and the position inside the list.
        pos_ = total_ == 0 ? 0 : std::clamp(pos_ - removedRows, 1, total_);
}

bool ConsoleModel::setScrollPos(int pos)
{
    int clamped = total_ == 0 ? 0 : std::clamp(pos, 1, total_);
    if (clamped == pos_)
        return false;
    pos_ = clamped;
    return true;
}

std::optional<ConsoleModel::RowRef> ConsoleModel::locate(int displayRow) const
{
    if (displayRow < 1 || displayRow > total_)
        return std::nullopt;
    // Walk from the nearer end; the view is usually at or near the newest lines.
    if (displayRow > total_ / 2) {
        int last = total_;  // display row of the last row of line i
        for (int i = LineCount() - 1; i >= 0; --i) {
            int first = last - lines_[size_t(i)].Rows() + 1;
            if (displayRow >= first)
                return RowRef{i, displayRow - first};
            last = first - 1;
        }
    } else {
        int first = 1;
        for (int i = 0; i < LineCount(); ++i) {
            int rows = lines_[size_t(i)].Rows();
            if (displayRow < first + rows)
                return RowRef{i, displayRow - first};
            first += rows;
        }
    }
    return std::nullopt;
}

int ConsoleModel::charWidth(const TTextRec& line, int pos, TFontStyles style) const
{
    return measure_ ? measure_(line.Text[pos], style) : 1;
}

void ConsoleModel::wrapLine(TTextRec& line) const
{
    line.RowStarts.assign(1, 0);
    const int len = int(line.Text.size());
    if (!line.Wrap || len == 0 || width_ <= 0)
        return;
    int rowStart = 0;
    int lastBlank = -1;
    int x = PenStart;
    size_t nextAttr = line.nextAttrAfter(0);
    TFontStyles style = line.attrAt(0, defaultAttr_).style;
    int i = 0;
    // Runs through i == len so that the last character is tested against the edge too.
    while (i <= len) {
        if (i > rowStart && x >= width_) {
            // A blank seen in this row (not its first character) keeps the word whole; else the
            // character that does not fit begins the next row. A row always keeps one character,
            // so a control narrower than one character still ends.
            int brk = lastBlank > rowStart ? lastBlank + 1 : std::max(i - 1, rowStart + 1);
            if (brk >= len)
                break;
            line.RowStarts.push_back(brk);
            rowStart = brk;
            lastBlank = -1;
            x = PenStart;
            i = brk;
            nextAttr = line.nextAttrAfter(i);
            style = line.attrAt(i, defaultAttr_).style;
            continue;
        }
        if (i == len)
            break;
        while (nextAttr < line.Attributes.size() && line.Attributes[nextAttr].first <= i) {
            style = line.Attributes[nextAttr].second.style;
            ++nextAttr;
        }
        if (line.Text[i] == u' ')
            lastBlank = i;
        x += charWidth(line, i, style);
        ++i;
    }
}

void ConsoleModel::rewrapVisible()
{
    if (total_ == 0)
        return;
    const int oldTotal = total_;
    const int oldPos = pos_;
    const bool wasAtEnd = atEnd();
    auto at = locate(pos_);
    if (!at)
        return;
    const int need = rowsPerPage();
    int filled = 0;
    for (int i = at->line; i >= 0 && filled < need; --i) {
        TTextRec& line = lines_[size_t(i)];
        int before = line.Rows();
        wrapLine(line);
        total_ += line.Rows() - before;
        filled += line.Rows();
    }
    if (wasAtEnd)
        pos_ = total_;
    else if (oldTotal != total_) {
        qint64 scaled = (qint64(total_) * oldPos * 2 + oldTotal) / (qint64(oldTotal) * 2);
        pos_ = std::clamp(int(scaled), 1, total_);
    }
}

std::optional<ConsoleModel::CharPos> ConsoleModel::hitTest(int rowsFromEdge, int x) const
{
    if (x > width_ || rowsFromEdge < 0)
        return std::nullopt;
    auto at = locate(pos_ - rowsFromEdge);
    if (!at)
        return std::nullopt;
    const TTextRec& line = lines_[size_t(at->line)];
    int begin = line.rowBegin(at->row);
    int end = line.rowEnd(at->row);
    if (begin >= end)
        return CharPos{lineId(at->line), begin};
    int w = LeftMargin;
    for (int c = begin; c < end; ++c) {
        w += charWidth(line, c, line.attrAt(c, defaultAttr_).style);
        if (w >= x)
            return CharPos{lineId(at->line), c};
    }
    return CharPos{lineId(at->line), end - 1};
}

int ConsoleModel::indexOfId(qint64 id) const
{
    qint64 index = id - firstId_;
    return index >= 0 && index < LineCount() ? int(index) : -1;
}

void ConsoleModel::beginSelection(CharPos at)
{
    selecting_ = true;
    extended_ = false;
    anchor_ = cursor_ = at;
}

void ConsoleModel::extendSelection(CharPos to)
{
    if (!selecting_)
        return;
    cursor_ = to;
    extended_ = true;
}

void ConsoleModel::clearSelection()
{
    selecting_ = false;
    extended_ = false;
}

std::pair<int, int> ConsoleModel::selectionIn(int index) const
{
    if (!selectionMade())
        return {0, 0};
    // Dragging upwards selects as well as downwards.
    auto [a, b] = std::minmax(anchor_, cursor_, [](const CharPos& l, const CharPos& r) {
        return l.lineId != r.lineId ? l.lineId < r.lineId : l.ch < r.ch;
    });
    qint64 id = lineId(index);
    if (id < a.lineId || id > b.lineId)
        return {0, 0};
    int len = int(lines_[size_t(index)].Text.size());
    int begin = id == a.lineId ? std::min(a.ch, len) : 0;
    int end = id == b.lineId ? std::min(b.ch + 1, len) : len;
    return begin < end ? std::pair{begin, end} : std::pair{0, 0};
}

QString ConsoleModel::selectionText() const
{
    if (!selectionMade())
        return {};
    qint64 lo = std::min(anchor_.lineId, cursor_.lineId);
    qint64 hi = std::max(anchor_.lineId, cursor_.lineId);
    QString out;
    for (qint64 id = std::max(lo, firstId_); id <= hi; ++id) {
        int index = indexOfId(id);
        if (index < 0)
            break;
        auto [begin, end] = selectionIn(index);
        out += QStringView(lines_[size_t(index)].Text).mid(begin, end - begin);
        out += u"\r\n";
    }
    return out;
}

QString ConsoleModel::allText() const
{
    QString out;
    if (total_ == 0)
        return out;
    qsizetype size = 0;
    for (const TTextRec& line : lines_)
        size += line.Text.size() + 2;
    out.reserve(size);
    for (const TTextRec& line : lines_) {
        out += line.Text;
        out += u"\r\n";
    }
    return out;
}

QString ConsoleModel::linkAt(CharPos at) const
{
    int index = indexOfId(at.lineId);
    if (index < 0)
        return {};
    const QString& text = lines_[size_t(index)].Text;
    if (!text.contains(u' '))
        return isLinkWord(text) ? text.toLower() : QString();
    if (at.ch < 0 || at.ch >= text.size() || text[at.ch] == u' ')
        return {};
    int begin = int(text.lastIndexOf(u' ', at.ch)) + 1;
    int end = int(text.indexOf(u' ', at.ch));
    if (end < 0)
        end = int(text.size());
    QString word = text.mid(begin, end - begin);
    return isLinkWord(word) ? word.toLower() : QString();
}

namespace {

bool hasDotFrom(const QString& w, int offset)
{
    return w.indexOf(u'.', offset) >= 0;
}

bool isDottedAddress(const QString& w)
{
    const QStringList fields = w.split(u'.');
    if (fields.size() < 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        const QString& f = fields[i];
        if (f.isEmpty() || f.size() > 3)
            return false;
        for (QChar c : f)
            if (c < u'0' || c > u'9')
                return false;
        if (f.toInt() > 255)
            return false;
    }
    return true;
}

bool isMailAddress(const QString& w)
{
    QString rest = w.startsWith(u"mailto:") ? w.mid(7) : w;
    if (rest.size() <= 5)
        return false;
    if (rest.indexOf(u'@') <= 0)
        return false;
    return rest.indexOf(u'.') >= 3;
}

}  // namespace

bool ConsoleModel::isLinkWord(const QString& word)
{
    const QString w = word.toLower();
    if (w.size() < 6 || w.contains(u"..") || w.startsWith(u'.') || w.endsWith(u'.'))
        return false;
    static const QString forbidden = QStringLiteral(";*<>{}[]|\\()^!");
    for (QChar c : w)
        if (c.unicode() < 33 || c.unicode() > 126 || forbidden.contains(c))
            return false;
    if (w.startsWith(u"www.") && hasDotFrom(w, 5))
        return true;
    if (w.startsWith(u"news:") && w.size() >= 8 && hasDotFrom(w, 6))
        return true;
    if (w.startsWith(u"http://") && w.size() >= 10 && hasDotFrom(w, 8))
        return true;
    if (w.startsWith(u"ftp://") && w.size() >= 9 && hasDotFrom(w, 7))
        return true;
    if (isMailAddress(w))
        return true;
    if (isDottedAddress(w))
        return true;
    return w.startsWith(u"ftp.") && hasDotFrom(w, 5);
}

void ConsoleModel::markLinks(TTextRec& line, const TURLData& url, const SegmentAttr& def)
{
    const QString& text = line.Text;
    const SegmentAttr link{url.FontStyle, url.ForeColor, url.BackColor};
    if (!text.contains(u' ')) {
        if (isLinkWord(text))
            line.Attributes.assign(1, {0, link});
        return;
    }
    const int len = int(text.size());
    int i = 0;
    while (i < len) {
        while (i < len && text[i] == u' ')
            ++i;
        int begin = i;
        while (i < len && text[i] != u' ')
            ++i;
        int end = i;  // the blank after the word, or the line's end
        if (begin == end || !isLinkWord(text.mid(begin, end - begin)))
            continue;
        // What was in effect at the blank, so the rest of the line looks as before.
        SegmentAttr after = line.attrAt(end, def);
        auto& attrs = line.Attributes;
        attrs.erase(std::remove_if(attrs.begin(), attrs.end(),
                                   [&](const auto& a) { return a.first >= begin && a.first <= end; }),
                    attrs.end());
        auto at = std::lower_bound(attrs.begin(), attrs.end(), begin, [](const auto& a, int p) { return a.first < p; });
        at = attrs.insert(at, {begin, link});
        if (end < len)
            attrs.insert(at + 1, {end, after});
    }
}

#pragma once

#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Color.h"

// Font style set of a console segment.
using TFontStyles = quint8;
enum : TFontStyles { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// sdUp: newest line at the bottom; sdDown: newest at the top.
enum class TScrollDir { sdDown, sdUp };

// Style and colours in effect from one character position on.
struct SegmentAttr {
    TFontStyles style = 0;
    TColor fore = clBlack;
    TColor back = clWindow;
    bool operator==(const SegmentAttr&) const = default;
};

// Link detection settings.
struct TURLData {
    bool Enabled = true;    // detect links
    bool Clickable = true;  // report clicks on links
    TColor ForeColor = clBlue;
    TColor BackColor = clWindow;
    TFontStyles FontStyle = fsUnderline;
};

// One stored console line. Attributes are sparse (only where a segment starts) and the display
// rows are kept as their start positions, so a line costs what its text costs.
struct TTextRec {
    QString Text;
    bool Wrap = false;
    std::vector<std::pair<int, SegmentAttr>> Attributes;  // sorted by position
    std::vector<int> RowStarts{0};                        // first character of each display row

    int Rows() const { return int(RowStarts.size()); }
    int rowBegin(int row) const { return RowStarts[size_t(row)]; }
    int rowEnd(int row) const;
    // The attribute in effect at pos (def before the first one).
    SegmentAttr attrAt(int pos, const SegmentAttr& def) const;
    // Index of the first attribute that starts after pos (Attributes.size() when none).
    size_t nextAttrAfter(int pos) const;
};

// Width in pixels of one character drawn in a style.
using ConsoleMeasure = std::function<int(QChar, TFontStyles)>;

// The console's lines, wrapping, line limit, scroll position and selection, without a window.
class ConsoleModel {
public:
    static constexpr int MaxLineLength = 1024;
    static constexpr int PenStart = 4;    // where wrapping starts measuring a row
    static constexpr int LeftMargin = 2;  // where rows are drawn

    struct RowRef {
        int line;  // index into the stored lines
        int row;   // display row within that line
    };
    struct CharPos {
        qint64 lineId;  // stable across trimming
        int ch;
    };

    explicit ConsoleModel(ConsoleMeasure measure);

    void setMeasure(ConsoleMeasure measure) { measure_ = std::move(measure); }
    // Client area as last seen; a width of 0 or less means "not laid out yet": lines stay one row.
    void setClientSize(int width, int height, int lineHeight);
    int clientWidth() const { return width_; }
    int clientHeight() const { return height_; }
    int lineHeight() const { return lineHeight_; }
    // Whole rows that fit into the client height (at least 1).
    int rowsPerPage() const;

    // Colours used where a segment has none of its own (and by the url attribute's "after" part).
    void setDefaultAttr(const SegmentAttr& attr) { defaultAttr_ = attr; }
    const SegmentAttr& defaultAttr() const { return defaultAttr_; }

    bool AddText(const QString& text, TColor fore, TFontStyles style, TColor back);
    bool EndLine(bool wrap);
    void Clear();
    int LineCount() const { return int(lines_.size()); }
    QString GetLine(int index) const;  // throws std::out_of_range outside the list
    const TTextRec& line(int index) const { return lines_[size_t(index)]; }
    bool hasCurrentLine() const { return current_.has_value(); }

    int MaxRecords() const { return maxRecords_; }
    int MaxRemove() const { return maxRemove_; }
    bool setMaxRecords(int value);  // ignored outside 0..32768; trims at once
    bool setMaxRemove(int value);   // ignored outside 0..200 or not below MaxRecords

    TURLData& URLText() { return url_; }
    const TURLData& URLText() const { return url_; }

    int totalRows() const { return total_; }
    int scrollPos() const { return pos_; }
    bool atEnd() const { return pos_ == total_; }
    // Clamps to 1..total; returns whether the position changed.
    bool setScrollPos(int pos);
    std::optional<RowRef> locate(int displayRow) const;

    // Re-wraps the lines from the one at the scroll position towards older ones until they
    // fill the client height; the scroll position is kept at the end or scaled.
    void rewrapVisible();
    // Wraps one line against the client width with the current measure.
    void wrapLine(TTextRec& line) const;

    // Hit test: rowsFromEdge counts whole rows from the bottom edge (sdUp) or top edge (sdDown).
    std::optional<CharPos> hitTest(int rowsFromEdge, int x) const;

    qint64 lineId(int index) const { return firstId_ + index; }
    int indexOfId(qint64 id) const;  // -1 when the line is gone

    void beginSelection(CharPos at);
    void extendSelection(CharPos to);
    bool selectionMade() const { return selecting_ && extended_; }
    // Selected characters [begin, end) of one stored line, or an empty pair.
    std::pair<int, int> selectionIn(int index) const;
    // Selected text, every line followed by CR LF; empty when nothing is selected.
    QString selectionText() const;
    void clearSelection();

    // Every stored line followed by CR LF; empty when there are no rows.
    QString allText() const;

    // The link under a character (lower case), or empty.
    QString linkAt(CharPos at) const;

    static bool isLinkWord(const QString& word);
    static void markLinks(TTextRec& line, const TURLData& url, const SegmentAttr& def);

private:
    void trim(bool wasAtEnd);
    void removeOldest(int count, bool wasAtEnd);
    int charWidth(const TTextRec& line, int pos, TFontStyles style) const;

    ConsoleMeasure measure_;
    std::deque<TTextRec> lines_;
    std::optional<TTextRec> current_;
    qint64 firstId_ = 0;
    int maxRecords_ = 500;
    int maxRemove_ = 10;
    TURLData url_;
    SegmentAttr defaultAttr_;
    int total_ = 0;
    int pos_ = 0;
    int width_ = 0;
    int height_ = 0;
    int lineHeight_ = 1;
    bool selecting_ = false;
    bool extended_ = false;
    CharPos anchor_{0, 0};
    CharPos cursor_{0, 0};
};

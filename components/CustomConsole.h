#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QFontMetrics>
#include <QPoint>
#include <QTimer>

#include <array>
#include <optional>
#include <vector>

#include "core/console/ConsoleModel.h"
#include "platform/Color.h"

class QMenu;
class QPainter;

// The coloured, word-wrapping, line-limited log control. All behaviour lives here; the lines,
// wrapping, trimming and selection are the ConsoleModel's, this class paints and handles input.
class TCustomConsole : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TCustomConsole(QWidget* parent = nullptr);
    ~TCustomConsole() override;

    bool AddText(const QString& text, TColor fore, TFontStyles style, TColor back);
    bool EndLine(bool wrap);
    bool AddLine(const QString& text, TColor color);
    bool AddLineNoFlag(const QString& text, TColor color);
    bool AddPlainLine(const QString& text);
    void Clear();
    QString GetLine(int index) const { return model_.GetLine(index); }
    int LineCount() const { return model_.LineCount(); }
    void CopyAllToClipboard();

    int MaxRecords() const { return model_.MaxRecords(); }
    void setMaxRecords(int value);
    int MaxRemove() const { return model_.MaxRemove(); }
    void setMaxRemove(int value) { model_.setMaxRemove(value); }
    TScrollDir ScrollDir() const { return scrollDir_; }
    void setScrollDir(TScrollDir dir);
    bool ScrollBar() const { return scrollBar_; }
    void setScrollBar(bool on);
    bool NoColors() const { return noColors_; }
    void setNoColors(bool on);
    TColor SelectColor() const { return selectColor_; }
    void setSelectColor(TColor color);
    // The background colour, also the back colour of plain lines (default the window colour).
    TColor Color() const { return color_; }
    void setColor(TColor color);
    TURLData& URLText() { return model_.URLText(); }
    // The font with its colour; lines added without a colour of their own use that colour.
    void setConsoleFont(const QFont& font, TColor color);
    TColor FontColor() const { return fontColor_; }
    void setPopupMenu(QMenu* menu) { popupMenu_ = menu; }
    QMenu* PopupMenu() const { return popupMenu_; }

    const ConsoleModel& model() const { return model_; }
    int lineHeight() const { return lineHeight_; }
    int widestChar() const { return widestChar_; }
    bool rewrapPending() const { return rewrapTimer_.isActive(); }

signals:
    // A link was clicked (lower case).
    void UrlClick(const QString& url);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void takeFontMetrics();
    void clientResized();
    void syncScrollBar();
    void onScrollBarValue(int value);
    void rewrapNow();
    int measure(QChar c, TFontStyles style);
    const QFont& fontFor(TFontStyles style) const { return styledFonts_[style & 15]; }
    std::optional<ConsoleModel::CharPos> hitAt(QPoint p) const;
    // Top of the line's first row, for every line that shows; returns (index, top) pairs.
    std::vector<std::pair<int, int>> visibleLines() const;
    void paintLine(QPainter& painter, int index, int top, const QColor& background);
    QColor paintColor(TColor color) const;
    TFontStyles fontStyles() const;

    ConsoleModel model_;
    TScrollDir scrollDir_ = TScrollDir::sdUp;
    bool scrollBar_ = true;
    bool noColors_ = false;
    TColor selectColor_ = clTeal;
    TColor color_ = clWindow;
    TColor fontColor_ = clWindowText;
    QMenu* popupMenu_ = nullptr;
    QTimer rewrapTimer_;
    int lineHeight_ = 1;
    int widestChar_ = 1;
    std::array<QFont, 16> styledFonts_;
    std::vector<QFontMetrics> styledMetrics_;
    std::array<std::array<int, 128>, 16> asciiWidths_{};
    std::optional<ConsoleModel::CharPos> pressHit_;
    QPoint pressPos_;
    bool pressed_ = false;
};

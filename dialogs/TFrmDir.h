#pragma once

#include <QMainWindow>
#include <QRect>

#include <functional>

#include "platform/Color.h"

class QAction;
class QMenu;
class QPlainTextEdit;

// The plain text window: the status window, "214" help replies and raw listings. It keeps its
// size and font in "_CusWindow_" of the main ini file. Server text is shown as plain text only.
class TFrmDir : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int DesignLeft = 153;
    static constexpr int DesignTop = 161;
    static constexpr int DesignWidth = 419;
    static constexpr int DesignHeight = 319;
    static constexpr int MinWidth = 200;
    static constexpr int MinHeight = 120;

    explicit TFrmDir(QWidget* owner = nullptr);

    // What the openers set.
    void setText(const QString& text);
    QString text() const;
    QPlainTextEdit* Memo1() const { return memo_; }

    // The stored geometry, or the design geometry where the stored one would not give a
    // visible, usable window.
    static QRect storedGeometry(const QString& iniPath, const QList<QRect>& screens);

    // Writes the text with CR LF line ends and one CR LF after it; throws on a write error.
    static void saveText(const QString& path, const QString& text);

    // Tests replace the dialogs: an empty name or font cancels.
    std::function<QString()> chooseSaveFile;
    std::function<bool(QFont& font)> chooseFont;

    void Save1Click();
    void SaveAs1Click();
    void Font1Click();
    void WordWrap1Click();
    void Copy1Click();
    void PopListPopup();
    void Close1Click();

    QAction* Copy1Action() const { return copy1_; }
    QAction* SaveAs1Action() const { return saveAs1_; }
    QAction* WordWrap1Action() const { return wordWrap1_; }

    // The stored size: the opener's size adjustment keeps it.
    QSize sizeHint() const override { return designSize_; }

signals:
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    QString selectedText() const;
    void saveWith(const QString& text);
    QString iniPath() const;

    QPlainTextEdit* memo_;
    QMenu* popList_;
    QAction* copy1_;
    QAction* saveAs1_;
    QAction* wordWrap1_;
    TColor fontColor_ = clWindowText;
    QSize designSize_{DesignWidth, DesignHeight};
};

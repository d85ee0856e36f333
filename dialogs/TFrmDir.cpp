#include "dialogs/TFrmDir.h"
#include "platform/gui/ColorPaint.h"
#include "platform/gui/FontPaint.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QFontDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTextDocumentFragment>

#include "dialogs/SaveFileName.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/ExceptionGuard.h"
#include "platform/FontSetting.h"
#include "platform/IniFile.h"
#include "platform/gui/Ui.h"

namespace {

const QString kSection = QStringLiteral("_CusWindow_");

// The style hint and the fixed pitch steer Qt to another monospaced face where Terminal is not
// installed, so columns in a listing still line up.
QFont designFont()
{
    QFont font(QStringLiteral("Terminal"), 8);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

}  // namespace

TFrmDir::TFrmDir(QWidget* owner) : QMainWindow(owner, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TFrmDir"));
    setAttribute(Qt::WA_DeleteOnClose, false);  // the main window's timer releases it

    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setFont(designFont());
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Key presses go to the focused editor, so Escape is caught there; a QMainWindow, unlike a
    // QDialog, does not close on Escape by itself.
    memo_->installEventFilter(this);
    setCentralWidget(memo_);
    // The first call creates the status bar; the returned pointer is not needed.
    statusBar();

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* save1 = file->addAction(QStringLiteral("&Save"));
    file->addSeparator();
    QAction* close1 = file->addAction(QStringLiteral("&Close"));
    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    QAction* changeFont1 = options->addAction(QStringLiteral("Change &Font"));
    wordWrap1_ = options->addAction(QStringLiteral("&Word Wrap"));
    wordWrap1_->setCheckable(true);

    popList_ = new QMenu(this);
    copy1_ = popList_->addAction(QStringLiteral("Copy"));
    saveAs1_ = popList_->addAction(QStringLiteral("Save Selection As.."));

    platform::connectGuarded(save1, &QAction::triggered, this, [this] { Save1Click(); });
    platform::connectGuarded(close1, &QAction::triggered, this, [this] { Close1Click(); });
    platform::connectGuarded(changeFont1, &QAction::triggered, this, [this] { Font1Click(); });
    // The wrap follows toggled, not triggered, so a change made by WordWrap1Click takes effect
    // just as a click in the menu does.
    platform::connectGuarded(wordWrap1_, &QAction::toggled, this, [this](bool on) {
        memo_->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    });
    platform::connectGuarded(copy1_, &QAction::triggered, this, [this] { Copy1Click(); });
    platform::connectGuarded(saveAs1_, &QAction::triggered, this, [this] { SaveAs1Click(); });
    // For a scroll area Qt gives this position in viewport coordinates, so the viewport maps it to
    // the screen. PopListPopup runs first, so the entries are greyed or enabled before the menu
    // appears.
    platform::connectGuarded(memo_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopListPopup();
        popList_->popup(memo_->viewport()->mapToGlobal(at));
    });

    chooseSaveFile = [this] { return askSaveFileName(this, QStringLiteral("Text File (*.txt)"), "txt"); };
    // The caller's font is changed only when the dialog is accepted; false leaves it as it was.
    chooseFont = [this](QFont& font) {
        QFontDialog dialog(font, this);
        if (platform::ui()->execDialog(&dialog) != QDialog::Accepted)
            return false;
        font = dialog.selectedFont();
        return true;
    };

    platform::guarded(this, [this] { FormCreate(); });
}

QString TFrmDir::iniPath() const
{
    return platform::dataFile(QStringLiteral("Tarnwick.ini"));
}

// The screens come in as a parameter, so the rules work without asking the display. The size is
// settled before the place, because the screen test uses it: a stored 100 x 50 first becomes 419 x
// 319 and is then tested at that size.
QRect TFrmDir::storedGeometry(const QString& path, const QList<QRect>& screens)
{
    const QRect design(DesignLeft, DesignTop, DesignWidth, DesignHeight);
    platform::IniFile ini(path);
    if (!ini.sectionExists(kSection))
        return design;
    // Each value has its own default, because Font1Click writes to the same section: after a font
    // change alone the section exists but may hold no geometry.
    QRect stored(ini.readInteger(kSection, QStringLiteral("Left"), DesignLeft),
                 ini.readInteger(kSection, QStringLiteral("Top"), DesignTop),
                 ini.readInteger(kSection, QStringLiteral("Width"), DesignWidth),
                 ini.readInteger(kSection, QStringLiteral("Height"), DesignHeight));
    // A window too small to see or to grab can never be closed, and while it exists no other
    // viewer opens: fall back to the design size.
    if (stored.width() < MinWidth || stored.height() < MinHeight)
        stored.setSize(design.size());
    // An empty screen list gives nothing to test against, so the stored place is kept.
    bool onScreen = screens.isEmpty();
    for (const QRect& screen : screens)
        onScreen |= screen.intersects(stored);
    // Touching one screen is enough to stay. With a single screen of 1920 x 1040 at (0, 0), a
    // window stored at Left 1900, Top 100 is kept, while one at Left 2500 moves to (153, 161) and
    // keeps its size.
    if (!onScreen)
        stored.moveTopLeft(design.topLeft());
    return stored;
}

void TFrmDir::FormCreate()
{
    QList<QRect> screens;
    // The available geometry leaves out task bars and docks, so a window lying wholly behind one
    // counts as off screen.
    for (QScreen* screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    const QRect geometry = storedGeometry(iniPath(), screens);
    designSize_ = geometry.size();
    move(geometry.topLeft());
    resize(geometry.size());
}

void TFrmDir::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    platform::guarded(this, [this] { FormShow(); });
}

void TFrmDir::FormShow()
{
    const QString text = platform::IniFile(iniPath()).readString(kSection, QStringLiteral("Font"), QString());
    if (text.isEmpty())
        return;
    // An unreadable font text keeps the design font; the window still opens.
    if (auto font = platform::StringToFont(text)) {
        memo_->setFont(platform::toQFont(*font));
        fontColor_ = font->color;
        QPalette palette = memo_->palette();
        palette.setColor(QPalette::Text, platform::toQColor(font->color, palette));
        memo_->setPalette(palette);
    }
}

void TFrmDir::closeEvent(QCloseEvent* event)
{
    // The geometry is saved while the window is still in place, and closed() goes out last, so a
    // listener hears of the close only after the save has been tried.
    platform::guarded(this, [this] { FormClose(); });
    QMainWindow::closeEvent(event);
    emit closed();
}

void TFrmDir::FormClose()
{
    // A maximized or minimized window stores the rectangle it would return to, not its present
    // one. Otherwise pos() with the frame and size() without it are stored, which is what move()
    // and resize() in FormCreate expect.
    const QRect frame = isMaximized() || isMinimized() ? normalGeometry() : QRect(pos(), size());
    platform::IniFile ini(iniPath());
    ini.writeInteger(kSection, QStringLiteral("Left"), frame.left());
    ini.writeInteger(kSection, QStringLiteral("Top"), frame.top());
    ini.writeInteger(kSection, QStringLiteral("Width"), frame.width());
    ini.writeInteger(kSection, QStringLiteral("Height"), frame.height());
    ini.save();
}

bool TFrmDir::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == memo_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        Close1Click();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFrmDir::setText(const QString& text)
{
    // Plain text only: a server's listing or help that looks like markup stays as it came.
    memo_->setPlainText(text);
}

QString TFrmDir::text() const
{
    return memo_->toPlainText();
}

QString TFrmDir::selectedText() const
{
    // The fragment's plain text separates lines with "\n", never with U+2029.
    return memo_->textCursor().selection().toPlainText();
}

void TFrmDir::saveText(const QString& path, const QString& text)
{
    // CR LF pairs are reduced to LF first, or the next step would turn "a\r\nb" into "a\r\r\nb".
    // The text "a\nb" is written as "a\r\nb\r\n", and an empty text as a single line end.
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\n', QStringLiteral("\r\n"));
    out += QStringLiteral("\r\n");
    platform::writeFileAtomically(path, out.toUtf8());
}

void TFrmDir::saveWith(const QString& text)
{
    // An unset chooser counts as a cancel, like an empty name.
    const QString path = chooseSaveFile ? chooseSaveFile() : QString();
    if (!path.isEmpty())
        saveText(path, text);
}

void TFrmDir::Save1Click()
{
    saveWith(text());
}

void TFrmDir::SaveAs1Click()
{
    // The popup menu offers this only with a selection. Called directly without one, it would
    // write a file holding just a line end.
    saveWith(selectedText());
}

void TFrmDir::Font1Click()
{
    QFont font = memo_->font();
    if (!chooseFont || !chooseFont(font))
        return;
    memo_->setFont(font);
    platform::IniFile ini(iniPath());
    ini.writeString(kSection, QStringLiteral("Font"), platform::FontToString(platform::fontFromQFont(font, fontColor_)));
    ini.save();
}

void TFrmDir::WordWrap1Click()
{
    wordWrap1_->toggle();  // the check mark and the wrap change together
}

void TFrmDir::Copy1Click()
{
    // Without a selection this would put an empty text on the clipboard; PopListPopup disables the
    // entry in that case.
    QGuiApplication::clipboard()->setText(selectedText());
}

void TFrmDir::PopListPopup()
{
    const bool selection = memo_->textCursor().hasSelection();
    copy1_->setEnabled(selection);
    saveAs1_->setEnabled(selection);
}

void TFrmDir::Close1Click()
{
    // close() leads to closeEvent, so the menu and Escape save the geometry just as the title
    // bar's close box does.
    close();
}

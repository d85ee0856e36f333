#include "dialogs/TForm5.h"
#include "platform/gui/FontPaint.h"

#include "components/TarnIdent.h"
#include "core/settings/Settings.h"
#include "dialogs/ColorBox.h"
#include "dialogs/FontSample.h"
#include "dialogs/PreferenceControls.h"
#include "dialogs/TRadioGroup.h"
#include "platform/DataFolder.h"
#include "platform/ExceptionGuard.h"
#include "platform/IniFile.h"
#include "platform/gui/Sound.h"
#include "platform/gui/Ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <climits>

namespace {

const QStringList kSoundNames = {"(none)", "Asterisk", "Beep", "Exclamation", "Question", "Stop", "<Wav File>"};

// The order of the items matters to callers, because the preferences store the current index and
// not the text.
QComboBox* dropDown(QWidget* parent, const char* name, const QStringList& items)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems(items);
    return list;
}

// Any key pressed in a pattern list forgets the entry being edited.
class KeyInList : public QObject {
public:
    // The list given as parent owns the filter. The page is held by reference and has to outlive
    // it, which holds for the page members of the dialog.
    KeyInList(QObject* parent, PatternListPage& page) : QObject(parent), page_(page) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            page_.ForgetEdit();
        // False passes the event on, so the list still handles the key itself.
        return false;
    }

private:
    PatternListPage& page_;
};

// Enter in a pattern box adds its text and goes no further: the dialog's default button
// would take it as OK and close the dialog.
class EnterInBox : public QObject {
public:
    EnterInBox(QObject* parent, PatternListPage& page) : QObject(parent), page_(page) {}
    bool eventFilter(QObject* box, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        platform::guarded(box, [this] { page_.Add(); });
        return true;
    }

private:
    PatternListPage& page_;
};

}

TForm5::TForm5(QWidget* owner, TTarnIDENT& ident) : QDialog(owner), ident_(ident)
{
    setObjectName("TForm5");
    setWindowTitle("Preferences");
    setModal(false);
    auto* column = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName("PageControl1");
    pages_->setUsesScrollButtons(false);
    pages_->addTab(buildGeneralPage(), "&General");
    pages_->addTab(buildOptionsPage(), "&Options");
    pages_->addTab(buildPatternPage(true), "&Skip List");
    pages_->addTab(buildPatternPage(false), "&Favorites");
    pages_->addTab(buildSoundsPage(), "&Sounds");
    pages_->addTab(buildIdentPage(), "&Ident Server / Firewall");
    pages_->addTab(buildDisplayPage(), "&Display");
    column->addWidget(pages_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("OK1");
    ok->setDefault(true);
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("Cancel1");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    platform::connectGuarded(ok, &QPushButton::clicked, this, [this] { OK1Click(); });
    platform::connectGuarded(cancel, &QPushButton::clicked, this, [this] { Cancel1Click(); });
    resize(419, 370);
}

TForm5::~TForm5() = default;

template <class W>
W* TForm5::control(const char* name) const
{
    return findChild<W*>(name);
}

// ---- Pages ----------------------------------------------------------------------------------

QSpinBox* TForm5::spinBox(const char* name, bool neverNegative)
{
    auto* spin = new QSpinBox(this);
    spin->setObjectName(name);
    // The default range of a spin box is 0 to 99 and would clamp larger stored values as they are
    // loaded.
    spin->setRange(INT_MIN, INT_MAX);
    // The range stays open below zero, and a negative value is corrected after the fact: -5
    // triggers the handler, which sets 0; the signal then fires again with 0 and nothing more
    // happens. This applies to typed values and to values loaded from the settings.
    if (neverNegative)
        platform::connectGuarded(spin, &QSpinBox::valueChanged, this, [spin](int value) {
            if (value < 0)
                spin->setValue(0);
        });
    return spin;
}

QCheckBox* TForm5::checkBox(const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(name);
    return box;
}

QLineEdit* TForm5::lineEdit(const char* name)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    return edit;
}

QToolButton* TForm5::browseButton(const char* name)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    return button;
}

// The row starts without a parent and gets one when a form layout takes it in. The field and the
// button become children of the row, and the stretch of 1 gives the field all the spare width.
static QWidget* withButton(QWidget* field, QWidget* button)
{
    auto* row = new QWidget;
    auto* box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(field, 1);
    box->addWidget(button);
    return row;
}

// A name is needed only for labels that a click handler enables and disables together with their
// field.
static QLabel* caption(const QString& text, const char* name = nullptr)
{
    auto* label = new QLabel(text);
    if (name)
        label->setObjectName(name);
    return label;
}

// The fields are created as children of the dialog and move under the page when the layouts take
// them. They are descendants of the dialog throughout, so control() can already find "cView" for
// the connection at the end.
QWidget* TForm5::buildGeneralPage()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    form->addRow("E-mail Address", lineEdit("Email"));
    auto* localPath = browseButton("SpeedButton2");
    form->addRow("Default Local Path", withButton(lineEdit("tFileDirectory"), localPath));
    auto* viewer = browseButton("SpeedButton3");
    form->addRow(caption("File Viewer", "lFileViewer"), withButton(lineEdit("tFileViewer"), viewer));
    form->addRow(checkBox("cView", "Use Shell association "));
    form->addRow(checkBox("cTemp", "Use windows temp directory"));
    auto* logFolder = browseButton("SpeedButton1");
    form->addRow("Log File", withButton(lineEdit("tname"), logFolder));
    form->addRow(checkBox("cLog", "Enable Logging"));
    form->addRow("Connect Timeout (sec)", spinBox("ConnectTimeout", true));
    form->addRow("Status Buffer Size (lines)", spinBox("tBufferSize", true));
    form->addRow("Retry Delay (sec)", spinBox("tRetryDelay", true));
    form->addRow("Retry Count", spinBox("tRetryCount", true));
    auto* idle = new QGroupBox("Anti-Idle", page);
    auto* idleRow = new QHBoxLayout(idle);
    idleRow->addWidget(checkBox("cIdle", "Enable Anti-Idle"));
    idleRow->addWidget(new QLabel("Interval (sec)"));
    idleRow->addWidget(spinBox("tidle", true));
    form->addRow(idle);

    platform::connectGuarded(localPath, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    platform::connectGuarded(viewer, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    platform::connectGuarded(logFolder, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    // The toggled signal also fires when the program changes the box, so loading the settings runs
    // the handler as well, though only if the state really changes.
    platform::connectGuarded(control<QCheckBox>("cView"), &QCheckBox::toggled, this, [this] { cViewClick(); });
    return page;
}

QWidget* TForm5::buildOptionsPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    auto* form = new QFormLayout;
    form->addRow("On Drag Drop", dropDown(page, "cDragDrop", {"Queue", "Transfer"}));
    form->addRow("On Double Click", dropDown(page, "cDoubleClick", {"(nothing)", "Queue", "Transfer"}));
    form->addRow("Duplicate local downloads",
                 dropDown(page, "cLocalDupe", {"Ask aways", "Overwrite aways", "Resume aways", "Skip always"}));
    grid->addLayout(form, 0, 0, 1, 2);
    auto* boxes = new QVBoxLayout;
    boxes->addWidget(checkBox("cWait", "Wait 45 sec. then overwite"));
    boxes->addWidget(checkBox("cAltList", "Use PASV Mode"));
    boxes->addWidget(checkBox("cNfo", "Show 214 replys in window"));
    boxes->addWidget(checkBox("cEmptyQueue", "Confirm Exit with non empty queue"));
    boxes->addWidget(checkBox("cRestoreResume", "If connection is lost, try to resume transfer"));
    auto* cleanUp = checkBox("cCleanup", "Clean up Empty Directorys");
    cleanUp->setVisible(false);
    boxes->addWidget(cleanUp);
    boxes->addStretch();
    grid->addLayout(boxes, 1, 0);
    auto* listType = new TRadioGroup("&List Method", {"Default", "Show Hidden files", "Custom List"}, page);
    listType->setObjectName("ListType");
    listType->layout()->addWidget(lineEdit("tCustom"));
    grid->addWidget(listType, 1, 1);
    return page;
}

void TForm5::bindPatternPage(PatternListPage& page, QLineEdit* edit, QListWidget* list, QPushButton* add,
                             QPushButton* remove)
{
    page = PatternListPage(edit, list);
    platform::connectGuarded(add, &QPushButton::clicked, this, [&page] { page.Add(); });
    platform::connectGuarded(remove, &QPushButton::clicked, this, [&page] { page.Remove(); });
    platform::connectGuarded(list, &QListWidget::itemDoubleClicked, this, [&page] { page.BeginEdit(); });
    list->installEventFilter(new KeyInList(list, page));
    edit->installEventFilter(new EnterInBox(edit, page));
}

// One builder serves both pattern pages; the flag selects the object names, the example text, the
// option boxes and the member that holds the entries.
QWidget* TForm5::buildPatternPage(bool skip)
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    QLineEdit* edit = lineEdit(skip ? "tSkip" : "tFavorite");
    auto* list = new QListWidget(page);
    list->setObjectName(skip ? "Lskip" : "Lfavorite");
    auto* add = new QPushButton("&Add", page);
    add->setObjectName(skip ? "Add1" : "add2");
    auto* remove = new QPushButton("&Remove", page);
    remove->setObjectName(skip ? "button1" : "Remove2");
    // Push buttons in a dialog are auto-default and would take over the role of default button
    // while they have the focus; switched off, OK keeps it.
    add->setAutoDefault(false);
    remove->setAutoDefault(false);
    grid->addWidget(edit, 0, 0);
    grid->addWidget(add, 0, 1);
    grid->addWidget(list, 1, 0, 3, 1);
    grid->addWidget(remove, 1, 1);

    const QString what = skip ? "skip files" : "highlights files";
    // All four arguments go in at once. For the skip list the second one turns the pattern line
    // into "*.txt <- skip files ending in .txt", and the third completes the line for ".index".
    const QString examples = QString("%1\n-----------------------------\n*.txt <- %2 ending in .txt\n"
                                     "bad* <- %2 starting with bad\n*fred* <- %2 containing fred\n.index <- %3")
                                 .arg(skip ? "File Skip List Examples" : "File Favorite List Examples", what,
                                      skip ? "skip .index" : "highlights .index");
    auto* example = new QPlainTextEdit(examples, page);
    example->setReadOnly(true);
    grid->addWidget(example, 2, 1);

    auto* options = new QVBoxLayout;
    if (skip) {
        options->addWidget(checkBox("cSkip", "Enable Skip List"));
        options->addWidget(checkBox("SkipNullFile", "Skip 0 byte files"));
        options->addWidget(checkBox("SkipEmptyDir", "Skip Empty Directories"));
        options->addWidget(checkBox("SkipListDir", "Skip List applies to dirs"));
        auto* colorRow = new QHBoxLayout;
        colorRow->addWidget(checkBox("cSkipRed", "Display Skip Items in"));
        auto* colors = new ColorBox(page);
        colors->setObjectName("gSkip");
        colorRow->addWidget(colors);
        options->addLayout(colorRow);
    } else {
        options->addWidget(checkBox("cFavorite", "High-lights Favorites"));
        auto* colorRow = new QHBoxLayout;
        colorRow->addWidget(new QLabel("Color"));
        auto* colors = new ColorBox(page);
        colors->setObjectName("gfavorite");
        colorRow->addWidget(colors);
        options->addLayout(colorRow);
    }
    // Row 4, because the list above spans rows 1 to 3.
    grid->addLayout(options, 4, 0, 1, 2);
    // Comes after the edit, the list and both buttons exist, since the binding connects all of
    // them.
    bindPatternPage(skip ? skipPage_ : favoritePage_, edit, list, add, remove);
    return page;
}

QWidget* TForm5::buildSoundsPage()
{
    struct Row {
        const char* caption;
        const char* list;
        const char* wave;
        const char* browse;
        const char* play;
    };
    static const Row rows[] = {
        {"On Connect", "bConnect", "tSndConnect", "sButton5", "sButton6"},
        {"On Disconnect", "bDisconnect", "tSndDisconnect", "Button4", "Button7"},
        {"On Error", "bError", "tSndError", "Button5", "Button8"},
        {"On Transfer Complete", "bQueue", "tSndQueue", "Button6", "Button9"},
    };
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    for (const Row& r : rows) {
        auto* group = new QGroupBox(r.caption, page);
        auto* grid = new QGridLayout(group);
        QComboBox* list = dropDown(group, r.list, kSoundNames);
        QLineEdit* wave = lineEdit(r.wave);
        QToolButton* browse = browseButton(r.browse);
        auto* play = new QToolButton(group);
        play->setObjectName(r.play);
        play->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
        grid->addWidget(list, 0, 0, 1, 3);
        grid->addWidget(new QLabel("Wav File:"), 1, 0);
        grid->addWidget(wave, 1, 1);
        grid->addWidget(browse, 1, 2);
        grid->addWidget(play, 0, 3);
        platform::connectGuarded(browse, &QToolButton::clicked, this,
                                 [this, wave] { chooseFile(wave, "Wav File (*.wav)"); });
        // The sound is tried with what the dialog shows, not with the stored settings.
        platform::connectGuarded(play, &QToolButton::clicked, this,
                                 [list, wave] { platform::playEventSound(list->currentIndex(), wave->text()); });
        column->addWidget(group);
    }
    column->addStretch();
    return page;
}

QWidget* TForm5::buildIdentPage()
{
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    auto* ident = new QGroupBox("Identd Server", page);
    auto* identForm = new QFormLayout(ident);
    identForm->addRow(checkBox("Identd", "Enable"));
    identForm->addRow(caption("User ID", "lIdentNick"), lineEdit("IdentNick"));
    // For display only: it has no object name and no row in the preferences table, so nothing
    // loads or stores it.
    auto* system = new QLineEdit("UNIX", ident);
    system->setEnabled(false);
    identForm->addRow("System", system);
    identForm->addRow(checkBox("cIdentOnly", "Enable only when connecting"));
    column->addWidget(ident);

    auto* proxy = new QGroupBox("FTP Proxy", page);
    auto* proxyForm = new QFormLayout(proxy);
    proxyForm->addRow(checkBox("cProxy", "Enable"));
    proxyForm->addRow(caption("Host", "lProxyHost"), lineEdit("tProxyIP"));
    // The port is a plain edit, so it travels through the preferences as text and not as a number.
    proxyForm->addRow(caption("Port", "lProxyPort"), lineEdit("tProxyPort"));
    column->addWidget(proxy);
    column->addStretch();
    platform::connectGuarded(control<QCheckBox>("Identd"), &QCheckBox::toggled, this, [this] { IdentdClick(); });
    platform::connectGuarded(control<QCheckBox>("cProxy"), &QCheckBox::toggled, this, [this] { cProxyClick(); });
    return page;
}

QWidget* TForm5::buildDisplayPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    auto* autoSort = new TRadioGroup("Auto-Sort", {"Name", "Size", "Date", "Owner", "Group", "None"}, page);
    autoSort->setObjectName("AutoSort");
    grid->addWidget(autoSort, 0, 0, 2, 1);
    auto* columns = new QGroupBox("File/Folder - Display", page);
    auto* columnBoxes = new QVBoxLayout(columns);
    columnBoxes->addWidget(checkBox("cOwner", "Owner"));
    columnBoxes->addWidget(checkBox("cGroup", "Group"));
    columnBoxes->addWidget(checkBox("cAttrib", "Attrib"));
    grid->addWidget(columns, 0, 1);
    auto* directories = new TRadioGroup("Directory Listing", {"Directories on top", "Mix files/directories"}, page);
    directories->setObjectName("Directories");
    grid->addWidget(directories, 1, 1);
    auto* sort = new TRadioGroup("Sort", {"Ascending", "Descending"}, page);
    sort->setObjectName("Sort");
    grid->addWidget(sort, 0, 2);

    auto* listFont = new FontSample("Font", page);
    listFont->setObjectName("pFont");
    auto* statusFont = new FontSample("Status Font", page);
    statusFont->setObjectName("pFont2");
    auto* bFont = new QPushButton("Font", page);
    bFont->setObjectName("bFont");
    auto* bFont2 = new QPushButton("Font", page);
    bFont2->setObjectName("bFont2");
    grid->addWidget(listFont, 2, 0);
    grid->addWidget(bFont, 2, 1);
    grid->addWidget(statusFont, 3, 0);
    grid->addWidget(bFont2, 3, 1);
    auto* menuRow = new QHBoxLayout;
    menuRow->addWidget(new QLabel("Connect Menu - Sites Per Column"));
    menuRow->addWidget(spinBox("tMenuCount", false));
    grid->addLayout(menuRow, 4, 0, 1, 3);

    platform::connectGuarded(bFont, &QPushButton::clicked, this, [this] { bFontClick(); });
    platform::connectGuarded(bFont2, &QPushButton::clicked, this, [this] { bFont2Click(); });
    platform::connectGuarded(control<QCheckBox>("cOwner"), &QCheckBox::toggled, this, [this] { cOwnerClick(); });
    platform::connectGuarded(control<QCheckBox>("cGroup"), &QCheckBox::toggled, this, [this] { cGroupClick(); });
    platform::connectGuarded(control<QCheckBox>("cAttrib"), &QCheckBox::toggled, this, [this] { cAttribClick(); });
    return page;
}

// ---- Settings into the controls -------------------------------------------------------------

void TForm5::FormCreate()
{
    SettingsToControls();
}

void TForm5::SettingsToControls()
{
    const Settings& s = settings();
    for (const PreferenceControl& row : preferenceControls())
        setControlValue(control<QWidget>(row.control), settingValue(s, row));
    control<QLineEdit>("IdentNick")->setText(ident_.User());
    const bool all = platform::IniFile(settingsfile::path()).readBool(settingsfile::kMain, "all", false);
    control<QCheckBox>("cCleanup")->setVisible(all);
    cViewClick();
    IdentdClick();
    cProxyClick();
    // The lists come from their files, not from the main window's loaded copies.
    skipPage_.setEntries(settingsfile::readPatternList("skiplist.dat", "_Skip_"));
    favoritePage_.setEntries(settingsfile::readPatternList("favorite.dat", "_favorite_"));
    cOwnerClick();
    cGroupClick();
    cAttribClick();
}

// ---- Enable states and changes that act at once ---------------------------------------------

void TForm5::cViewClick()
{
    const bool ownViewer = !control<QCheckBox>("cView")->isChecked();
    for (const char* name : {"lFileViewer", "tFileViewer", "SpeedButton3"})
        control<QWidget>(name)->setEnabled(ownViewer);
}

void TForm5::IdentdClick()
{
    const bool on = control<QCheckBox>("Identd")->isChecked();
    for (const char* name : {"lIdentNick", "IdentNick", "cIdentOnly"})
        control<QWidget>(name)->setEnabled(on);
}

void TForm5::cProxyClick()
{
    const bool on = control<QCheckBox>("cProxy")->isChecked();
    for (const char* name : {"lProxyHost", "lProxyPort", "tProxyIP", "tProxyPort"})
        control<QWidget>(name)->setEnabled(on);
}

void TForm5::setColumn(int column, bool shown, int width)
{
    emit columnWidthChosen(column, shown ? width : 0);
}

void TForm5::cOwnerClick()
{
    setColumn(3, control<QCheckBox>("cOwner")->isChecked(), 50);
}

void TForm5::cGroupClick()
{
    setColumn(4, control<QCheckBox>("cGroup")->isChecked(), 50);
}

void TForm5::cAttribClick()
{
    setColumn(5, control<QCheckBox>("cAttrib")->isChecked(), 70);
}

void TForm5::chooseFont(FontSample* sample, bool forConsole)
{
    QFontDialog dialog(lastDialogFont_, this);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (platform::ui()->execDialog(&dialog) != QDialog::Accepted)
        return;
    lastDialogFont_ = dialog.currentFont();
    const platform::FontSetting setting = platform::fontFromQFont(lastDialogFont_, sample->fontSetting().color);
    sample->setFontSetting(setting);
    if (forConsole)
        emit consoleFontChosen(setting);
    else
        emit listFontChosen(setting);
}

void TForm5::bFontClick()
{
    chooseFont(control<FontSample>("pFont"), false);
}

void TForm5::bFont2Click()
{
    chooseFont(control<FontSample>("pFont2"), true);
}

// ---- Folder and file buttons ----------------------------------------------------------------

void TForm5::SpeedButton1Click()
{
    // Only a folder is chosen and the file name is fixed: picking "/home/logs" gives
    // "/home/logs/tarnwick.log". The folder picker is shared with the button for the local path.
    if (folderBrowse_.Execute(this))
        control<QLineEdit>("tname")->setText(QDir(folderBrowse_.Directory()).filePath("tarnwick.log"));
}

void TForm5::SpeedButton2Click()
{
    if (folderBrowse_.Execute(this))
        control<QLineEdit>("tFileDirectory")->setText(folderBrowse_.Directory());
}

void TForm5::SpeedButton3Click()
{
    // The pattern "*" matches any file name, as programs need not have an extension.
    chooseFile(control<QLineEdit>("tFileViewer"), "Programs (*)");
}

// Shared by the viewer button and the browse buttons for sounds. ExistingFile limits the choice to
// one file that is already there, and a cancelled dialog leaves the target's text alone.
void TForm5::chooseFile(QLineEdit* target, const QString& filter)
{
    QFileDialog dialog(this, QString(), QString(), filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (platform::ui()->execDialog(&dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        target->setText(dialog.selectedFiles().first());
}

// ---- OK and Cancel --------------------------------------------------------------------------

void TForm5::writePatternFile(const QString& fileName, const QString& section, const QStringList& entries)
{
    // Trimming works on a copy, so the entries shown in the dialog are not altered; " *.txt " is
    // stored as "*.txt".
    QStringList trimmed;
    for (const QString& entry : entries)
        trimmed << entry.trimmed();
    platform::IniFile file(platform::dataFile(fileName));
    file.writeList(section, trimmed);
    file.save();
}

void TForm5::OK1Click()
{
    if (control<QSpinBox>("tidle")->value() < 30) {
        platform::soundBackend()->beep(platform::SoundKind::Stop);
        platform::ui()->messageBox(this, "Preferences", "Ant-idle value to low. \nLowest value 30 sec.",
                                   QMessageBox::Ok, QMessageBox::Critical);
        return;
    }
    const bool wasIdentOnly = settings().identdOnly;

    // Every key in one save: a failed write leaves the file as it was (and the dialog open).
    platform::IniFile ini(settingsfile::path());
    for (const PreferenceControl& row : preferenceControls()) {
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, bool>)
                    ini.writeBool(row.section, row.key, value);
                else if constexpr (std::is_same_v<T, int>)
                    ini.writeInteger(row.section, row.key, value);
                else
                    ini.writeString(row.section, row.key, value);
            },
            controlValue(control<QWidget>(row.control)));
    }
    // The skip list lives in its own file; the settings file keeps no copy.
    ini.eraseSection("_Skip_");
    ini.save();

    // The ident server listens all the time only while the user has it switched on.
    const bool identOnly = control<QCheckBox>("cIdentOnly")->isChecked();
    ident_.setUser(control<QLineEdit>("IdentNick")->text());
    if (!identOnly) {
        if (control<QCheckBox>("Identd")->isChecked())
            ident_.Start();
        else
            ident_.Stop();
    } else if (!wasIdentOnly) {
        ident_.Stop();
    }

    writePatternFile("skiplist.dat", "_Skip_", skipPage_.entries());
    writePatternFile("favorite.dat", "_favorite_", favoritePage_.entries());
    emit settingsApplied();
    close();
}

void TForm5::Cancel1Click()
{
    // Writes nothing: edits in the controls do not reach the settings file or the pattern files.
    close();
}

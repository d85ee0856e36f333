#pragma once

#include "components/FolderBrowse.h"
#include "dialogs/PatternListPage.h"
#include "platform/FontSetting.h"

#include <QDialog>
#include <QFont>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class FontSample;
class TTarnIDENT;

// The preferences dialog: every option of the program on seven pages. It starts from the
// settings as they are when it opens; OK writes them all to "Tarnwick.ini" in one save,
// rewrites the skip list and favourites files from its own copies, and says so
// (settingsApplied), so that the owner loads the settings again. Cancel writes nothing.
// The fonts and columns chosen act on the owner at once, through the signals below; the
// dialog touches no widget of the owner's.
class TForm5 : public QDialog {
    Q_OBJECT
public:
    TForm5(QWidget* owner, TTarnIDENT& ident);
    ~TForm5() override;

    // Fills the pages from the settings. The owner calls it once it listens to the signals:
    // filling already shows the stored columns.
    void FormCreate();
    void SettingsToControls();
    void OK1Click();
    void Cancel1Click();

    void cViewClick();
    void IdentdClick();
    void cProxyClick();
    void cOwnerClick();
    void cGroupClick();
    void cAttribClick();
    void bFontClick();
    void bFont2Click();
    void SpeedButton1Click();  // log file folder
    void SpeedButton2Click();  // default local folder
    void SpeedButton3Click();  // file viewer program

    PatternListPage& skipPage() { return skipPage_; }
    PatternListPage& favoritePage() { return favoritePage_; }
    TFolderBrowse& FolderBrowse1() { return folderBrowse_; }

signals:
    void settingsApplied();                                     // OK saved every setting and both list files
    void listFontChosen(const platform::FontSetting& font);     // the lists' and the queue's font
    void consoleFontChosen(const platform::FontSetting& font);  // the console's font
    void columnWidthChosen(int column, int width);              // a list column; width 0 hides it

private:
    template <class W>
    W* control(const char* name) const;
    QWidget* buildGeneralPage();
    QWidget* buildOptionsPage();
    QWidget* buildPatternPage(bool skip);
    QWidget* buildSoundsPage();
    QWidget* buildIdentPage();
    QWidget* buildDisplayPage();
    QSpinBox* spinBox(const char* name, bool neverNegative);
    QCheckBox* checkBox(const char* name, const QString& caption);
    QLineEdit* lineEdit(const char* name);
    QToolButton* browseButton(const char* name);
    void bindPatternPage(PatternListPage& page, QLineEdit* edit, QListWidget* list, QPushButton* add,
                         QPushButton* remove);
    void chooseFont(FontSample* sample, bool forConsole);
    void chooseFile(QLineEdit* target, const QString& filter);
    void setColumn(int column, bool shown, int width);
    static void writePatternFile(const QString& fileName, const QString& section, const QStringList& entries);

    TTarnIDENT& ident_;
    QTabWidget* pages_ = nullptr;
    PatternListPage skipPage_{nullptr, nullptr};
    PatternListPage favoritePage_{nullptr, nullptr};
    TFolderBrowse folderBrowse_;
    QFont lastDialogFont_;  // the font dialog opens with the font it returned last
};

#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;

// "Define Commands": the editor of the custom commands. It changes the program-wide command
// list at once; closing it writes "command.dat" and says so (commandsSaved), so that the
// owner rebuilds its command menu. A command is named by its title within its group: Update,
// Delete and Move act on the command the caption box names in the chosen group.
class TForm6 : public QDialog {
    Q_OBJECT
public:
    explicit TForm6(QWidget* owner);

    void FormCreate();
    void cGroupChange();
    void ListCapClick();
    void tCaptionChange();
    void UpdateChange();
    void Button1Click();
    void Button2Click();
    void Delete1Click() { Button2Click(); }
    void Move1Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button3Click();

    // Sorts the commands and writes them to "command.dat" in the data folder, atomically.
    // Throws platform::IniWriteError; the old file then stays as it was.
    static void SaveCommands();

    // The entries of the group box, "<none>" first; the import window adds its groups here.
    QStringList groupEntries() const;
    void addGroupEntry(const QString& group);

    QString MoveTargetGroup;  // the group chosen in the last "Move" dialog; empty when cancelled

    QComboBox* cGroup;
    QListWidget* ListCap;
    QLineEdit* tCaption;
    QLineEdit* tSub2;
    QLineEdit* tShortcut;
    QPlainTextEdit* tCommand;
    QPushButton* Button1;  // "&Add" / "&Update"
    QPushButton* Button2;  // "&Delete"
    QPushButton* Button3;  // "&Close"
    QPushButton* Button4;  // "Add Group"
    QPushButton* Button5;  // "Delete Group"
    QPushButton* Button6;  // "&Help"
    QPushButton* Button7;  // "&Import"
    QMenu* PopupMenu1;
    QAction* Move1;
    QAction* Delete1;

signals:
    void commandsSaved();    // "command.dat" holds the list now
    void importRequested();  // "&Import": the owner opens the import window

protected:
    void reject() override;  // Esc: the same as "&Close"
    void closeEvent(QCloseEvent* event) override;

private:
    bool saveForClose();  // false: the user keeps the editor open after a failed save
    void clearBoxes();
    void setSubMenuEnabled();
    void addTitle(const QString& title);
    void selectTitle(const QString& title);
    void selectGroup(const QString& group);
    int namedCommand() const;  // the command of the caption box in the chosen group, or -1
    void showPopup(const QPoint& at);

    bool closing_ = false;
};

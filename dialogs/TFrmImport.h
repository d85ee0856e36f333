#pragma once

#include "core/commands/CustomCommands.h"

#include <QDialog>
#include <functional>
#include <vector>

class QAction;
class QStatusBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TForm6;

// "Import Custom Commands": lists the commands of another command file and takes the chosen
// ones over into the program's list, never replacing a command of the same title and group.
class TFrmImport : public QDialog {
    Q_OBJECT
public:
    explicit TFrmImport(QWidget* owner);

    void ToolButton4Click();  // "Open File"
    void LVImportColumnClick(int column);
    void ToolButton5Click();  // "Import Selected"
    void ToolButton3Click();  // "Close"

    // Sort comparisons of the list's columns; direction 0 ascending, 1 descending.
    static int ImportCompareGroup(const QTreeWidgetItem* item1, const QTreeWidgetItem* item2, int direction);
    static int ImportCompareName(const QTreeWidgetItem* item1, const QTreeWidgetItem* item2, int direction);
    static int ImportCompareSubMenu(const QTreeWidgetItem* item1, const QTreeWidgetItem* item2, int direction);

    // Asks for the file to import; empty when cancelled. Tests replace it.
    std::function<QString()> chooseFile;
    // The command editor while it is open (it then adds the commands and saves them on its
    // close), else nullptr; set by the owner.
    std::function<TForm6*()> openEditor;

    // The commands a row stands for (the list shows a blank where a field is empty).
    const Traw& rowCommand(const QTreeWidgetItem* item) const;

    QTreeWidget* LVImport;
    QToolBar* ToolBar1;
    QAction* ToolButton3;
    QAction* ToolButton4;
    QAction* ToolButton5;
    QStatusBar* StatusBar1;

signals:
    void commandsSaved();  // imported without an editor open: "command.dat" holds them now

private:
    void loadFile(const QString& path);

    std::vector<Traw> rows_;
};

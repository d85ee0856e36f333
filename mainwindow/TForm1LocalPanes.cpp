#include "mainwindow/TForm1.h"

#include "mainwindow/LocalFolderPane.h"
#include "mainwindow/Settings.h"
#include "platform/Ui.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

// The local folder views of the panes.

LocalFolderPane& TForm1::localPane(Side s)
{
    LocalFolderPane*& pane = localPanes_[sideIndex(s)];
    if (!pane) {
        pane = new LocalFolderPane(s, this->pane(s), this);
        const QString start = settings().downloadDirectory;
        if (start.isEmpty() || !pane->list().setFolder(start))
            pane->list().setFolder(QDir::homePath());
    }
    return *pane;
}

void TForm1::ToggleLocalView(Side s, bool local)
{
    localPane(s).showLocal(local);
    item(s == Side::Left ? "ToolButton25" : "ToolButton26")->setChecked(local);
}

void TForm1::ToolButton25Click()
{
    ToggleLocalView(Side::Left, item("ToolButton25")->isChecked());
}

void TForm1::ToolButton26Click()
{
    ToggleLocalView(Side::Right, item("ToolButton26")->isChecked());
}

// The pop-up commands act on the active side's local list, and only while it is shown.
static LocalFolderPane* activeLocalPane(TForm1& form)
{
    LocalFolderPane& pane = form.localPane(form.ActiveSide());
    return pane.isShown() ? &pane : nullptr;
}

void TForm1::Parent1Click()
{
    if (LocalFolderPane* pane = activeLocalPane(*this))
        pane->parentFolder();
}

void TForm1::MakeDirectory3Click()
{
    LocalFolderPane* pane = activeLocalPane(*this);
    if (!pane)
        return;
    QString name;
    if (!platform::ui()->inputBox(this, QStringLiteral("Make Directory"), QStringLiteral("Name of Directory"), name)
        || name.isEmpty())
        return;
    if (!pane->makeFolder(name))
        platform::ui()->messageBox(this, QStringLiteral("Make Directory"), QStringLiteral("Cannot create directory"),
                                   QMessageBox::Ok, QMessageBox::Warning);
}

void TForm1::ChangeDirectory3Click()
{
    LocalFolderPane* pane = activeLocalPane(*this);
    if (!pane)
        return;
    QString answer = pane->list().folder();
    if (platform::ui()->inputBox(this, QStringLiteral("Change Directory"), QStringLiteral("Enter new directory"), answer))
        pane->changeFolder(answer);
}

void TForm1::Refresh2Click()
{
    if (LocalFolderPane* pane = activeLocalPane(*this))
        pane->refresh();
}

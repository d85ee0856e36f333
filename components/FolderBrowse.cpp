#include "components/FolderBrowse.h"

#include "platform/gui/Ui.h"

#include <QFileDialog>
#include <QFileInfo>

bool TFolderBrowse::Execute(QWidget* owner)
{
    QFileDialog dialog(owner, title_);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A folder that no longer exists leaves the dialog where it opens by default.
    if (!directory_.isEmpty() && QFileInfo(directory_).isDir())
        dialog.setDirectory(directory_);
    if (platform::ui()->execDialog(&dialog) != QDialog::Accepted)
        return false;
    // Without a selection the dialog answers with the folder it shows: choosing "this folder".
    const QString chosen = dialog.selectedFiles().value(0);
    if (chosen.isEmpty() || !QFileInfo(chosen).isDir())
        return false;
    directory_ = chosen;
    return true;
}

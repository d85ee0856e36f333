#include "mainwindow/TForm1.h"

#include "engine/TFtpClient.h"
#include "mainwindow/ListingItem.h"
#include "mainwindow/RemoteFileViewer.h"
#include "mainwindow/RemoteListModel.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/Settings.h"
#include "mainwindow/StatusPanels.h"
#include "platform/Ui.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

// The direct transfers of the list pop-up: a local upload into the active site's folder and
// viewing a remote file. Neither touches the queue.

namespace {

// Marks a side busy for the span of a direct transfer, whatever way it ends.
class BusySide {
public:
    BusySide(SideState& side, QWidget* list) : side_(side), list_(list)
    {
        side_.SideBusy = true;
        if (list_)
            list_->setEnabled(false);
    }
    ~BusySide()
    {
        if (list_)
            list_->setEnabled(true);
        side_.SideBusy = false;
    }

private:
    SideState& side_;
    QWidget* list_;
};

}

LocalTransfer::Hooks TForm1::localTransferHooks()
{
    LocalTransfer::Hooks hooks;
    hooks.console = [this](const QString& text, TColor colour) { AddStatus(text, colour); };
    return hooks;
}

void TForm1::UploadFile1Click()
{
    QFileDialog dialog(this, QStringLiteral("Local Upload"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("(All Files) (*)"));
    if (platform::ui()->execDialog(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().first();
    const Side s = ActiveSide();
    TFtpClient& ftp = FtpClient(s);
    if (side(s).SideBusy || !ftp.Connected())
        return;
    {
        const BusySide busy(side(s), nullptr);
        TransferTimer()->start();
        ftp.TransferType(2);
        LocalTransfer::UploadFromLocal(ftp, file, QFileInfo(file).fileName().toUtf8(), side(s).SiteAddress,
                                       side(s).DataConnectionMode, settings().altList, localTransferHooks());
        TransferTimer()->stop();
        StatusBar3()->setPanelText(s == Side::Left ? 0 : 1, QStringLiteral("Idle."));
    }
    if (ftp.Connected())
        RefreshDirectory(&ftp, false);
}

void TForm1::View()
{
    const Side s = ActiveSide();
    RemoteListView* list = pane(s).list;
    const int row = list->currentIndex().row();
    if (row < 0 || row >= list->rows()->rowCount())
        return;
    const ListingItem& item = list->rows()->item(row);
    TFtpClient& ftp = FtpClient(s);
    if (item.kind != ListingKind::File || side(s).SideBusy || !ftp.Connected())
        return;
    const Settings& options = settings();
    const RemoteFileViewer::Request request{ item.rawName, item.name, side(s).SiteAddress, side(s).DataConnectionMode };
    const RemoteFileViewer::ViewSettings viewSettings{ options.downloadDirectory, options.useTemp, options.altList,
                                                       options.view, options.fileViewer };
    const BusySide busy(side(s), list);
    RemoteFileViewer::view(ftp, request, viewSettings, localTransferHooks());
}

#include "mainwindow/TForm1.h"

#include "dialogs/TFrmAttrib.h"
#include "mainwindow/DialogLinks.h"
#include "mainwindow/RemoteListing.h"
#include "platform/gui/Ui.h"

#include <QApplication>
#include <QTreeWidget>

// Chmod of the active side's files: the attributes dialog, centred over the window.

void TForm1::Attributes1Click()
{
    const Side s = ActiveSide();
    // The chmod's replies must not mix with a listing's, a transfer's or a delete's.
    if (!listing(s).connected() || side(s).SideBusy || side(s).ListingInProgress)
        return;
    const QWidget* focused = QApplication::focusWidget();
    remoteCommandState().SelectionFromList = !(
        focused && (focused == pane(Side::Left).tree || focused == pane(Side::Right).tree));
    TFrmAttrib dialog(this, activeSideAttributes(*this));
    dialog.adjustSize();
    dialog.move(x() + width() / 2 - dialog.width() / 2, y() + height() / 2 - dialog.height() / 2);
    dialog.FormShow();
    platform::ui()->execDialog(&dialog);
}

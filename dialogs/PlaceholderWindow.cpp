#include "dialogs/PlaceholderWindow.h"

PlaceholderWindow::PlaceholderWindow(QWidget* owner, const QString& objectName, const QString& caption,
                                     QSize size)
    : QDialog(owner)
{
    // A child window of the main window: the window manager keeps it above its owner.
    setObjectName(objectName);
    setWindowTitle(caption);
    setModal(false);
    resize(size);
}

#pragma once

#include <QMenu>

class QAction;

namespace lurno {

// The tray icon's popup menu. Its items carry the names the settings window refers to them
// by; setting a check mark from code runs no handler (handlers go on triggered only).
class TrayMenu : public QMenu {
public:
    explicit TrayMenu(QWidget* parent = nullptr);

    QAction* Activate1;
    QAction* Rectangle1;
    QAction* Freehand1;
    QAction* Ellipse1;
    QAction* RoundRectangle1;
    QAction* Cutsection1;
    QAction* Keepsection1;
    QAction* Settings1;
    QAction* Help1;
    QAction* About1;
    QAction* Exit1;

    // The shape items in the settings window's shape order.
    QAction* shapeItem(int index) const;
};

}

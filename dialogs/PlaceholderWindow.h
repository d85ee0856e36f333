#pragma once

#include <QDialog>

// A secondary window that stays above the main window; the windows that are not built yet
// show only their caption.
class PlaceholderWindow : public QDialog {
    Q_OBJECT
public:
    PlaceholderWindow(QWidget* owner, const QString& objectName, const QString& caption, QSize size);
};

#pragma once

#include "dialogs/PlaceholderWindow.h"

// The window that imports custom commands from another command file.
class TFrmImport : public PlaceholderWindow {
    Q_OBJECT
public:
    explicit TFrmImport(QWidget* owner);
};

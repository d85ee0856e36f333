#pragma once

#include "dialogs/PlaceholderWindow.h"

// The custom-command editor.
class TForm6 : public PlaceholderWindow {
    Q_OBJECT
public:
    explicit TForm6(QWidget* owner);
};

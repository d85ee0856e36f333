#pragma once

#include "dialogs/PlaceholderWindow.h"

// The preferences dialog.
class TForm5 : public PlaceholderWindow {
    Q_OBJECT
public:
    explicit TForm5(QWidget* owner);
};

#pragma once

#include "dialogs/PlaceholderWindow.h"

// The about box.
class TfrmAbout : public PlaceholderWindow {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* owner);
};

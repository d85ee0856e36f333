#pragma once

#include "dialogs/PlaceholderWindow.h"

// The text viewer: the status window, help replies and raw listings.
class TFrmDir : public PlaceholderWindow {
    Q_OBJECT
public:
    explicit TFrmDir(QWidget* owner);
};

#pragma once

#include "dialogs/PlaceholderWindow.h"

// The site manager: keeps the stored sites.
class TFrmSite : public PlaceholderWindow {
    Q_OBJECT
public:
    explicit TFrmSite(QWidget* owner);

    // Fills the list of stored sites; called before the window is shown.
    void LoadSiteList();
};

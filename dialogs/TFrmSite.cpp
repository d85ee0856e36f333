#include "dialogs/TFrmSite.h"

TFrmSite::TFrmSite(QWidget* owner)
    : PlaceholderWindow(owner, "TFrmSite", "Site Manager", QSize(560, 400))
{
}

void TFrmSite::LoadSiteList()
{
}

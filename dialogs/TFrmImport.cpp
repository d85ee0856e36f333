#include "dialogs/TFrmImport.h"

TFrmImport::TFrmImport(QWidget* owner)
    : PlaceholderWindow(owner, "TFrmImport", "Import Custom Commands", QSize(420, 320))
{
}


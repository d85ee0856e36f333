#include "dialogs/TFrmDir.h"

TFrmDir::TFrmDir(QWidget* owner)
    : PlaceholderWindow(owner, "TFrmDir", "Text Viewer", QSize(500, 400))
{
}


#include "dialogs/TForm6.h"

TForm6::TForm6(QWidget* owner)
    : PlaceholderWindow(owner, "TForm6", "Define Commands", QSize(500, 380))
{
}


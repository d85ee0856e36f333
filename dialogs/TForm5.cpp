#include "dialogs/TForm5.h"

TForm5::TForm5(QWidget* owner)
    : PlaceholderWindow(owner, "TForm5", "Preferences", QSize(419, 370))
{
}


#include "dialogs/TfrmAbout.h"

TfrmAbout::TfrmAbout(QWidget* owner)
    : PlaceholderWindow(owner, "TfrmAbout", "About Tarnwick", QSize(300, 200))
{
}


#include "mainwindow/TForm1.h"

// Remote listings, folder trees and the directory cache. Entry points that are still empty do nothing yet.

void TForm1::Refresh1Click()
{
}

void TForm1::ToolButton7Click()
{
}

void TForm1::ToolButton15Click()
{
}

void TForm1::Transfer3Click()
{
}

void TForm1::Queue3Click()
{
}

void TForm1::ClearCache1Click()
{
}

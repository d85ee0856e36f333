#include "mainwindow/TForm1.h"

// The local folder views of the panes. Entry points that are still empty do nothing yet.

void TForm1::ToolButton25Click()
{
}

void TForm1::ToolButton26Click()
{
}

void TForm1::Parent1Click()
{
}

void TForm1::MakeDirectory3Click()
{
}

void TForm1::ChangeDirectory3Click()
{
}

void TForm1::Refresh2Click()
{
}

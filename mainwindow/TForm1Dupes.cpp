#include "mainwindow/TForm1.h"

// The duplicate filter. Entry points that are still empty do nothing yet.

void TForm1::FilterDupes1Click()
{
}

void TForm1::RemoveDupes1Click()
{
}

void TForm1::Left1Click()
{
}

void TForm1::Right1Click()
{
}

void TForm1::ToolButton21Click()
{
}

void TForm1::ToolButton22Click()
{
}

void TForm1::Action1Execute()
{
}

void TForm1::dupeExecute()
{
}

void TForm1::Race1Click()
{
}

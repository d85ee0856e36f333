#include "mainwindow/TForm1.h"

// Commands on the remote files and folders of the active side. Entry points that are still empty do nothing yet.

void TForm1::Move1Click()
{
}

void TForm1::Delete1Click()
{
}

void TForm1::Rename1Click()
{
}

void TForm1::MakeDirectory1Click()
{
}

void TForm1::ChangeDirectory1Click()
{
}

void TForm1::CopyDirectory1Click()
{
}

void TForm1::AbortClick()
{
}

void TForm1::ViewRawDirectory1Click()
{
}

void TForm1::CopyDirectorytoClipboard1Click()
{
}

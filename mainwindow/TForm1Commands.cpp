#include "mainwindow/TForm1.h"

#include "dialogs/TForm6.h"
#include "mainwindow/ModelessWindows.h"

// Custom and raw commands. Entry points that are still empty do nothing yet.

void TForm1::LoadCommands()
{
}

void TForm1::BuildCommandMenu()
{
}

void TForm1::Commands1Click()
{
}

void TForm1::RawCommand1Click()
{
}

void TForm1::CmdClick()
{
}

void TForm1::Define1Click()
{
    modeless().open(ModelessKind::CommandEditor, [this] { return new TForm6(this); });
}

#include "mainwindow/TForm1.h"

// Connecting and disconnecting a side, anti-idle and reconnect, the command-line connect. Entry points that are still empty do nothing yet.

void TForm1::ToolButton1MouseDown()
{
}

void TForm1::ToolButton9MouseDown()
{
}

void TForm1::ToolButton2Click()
{
}

void TForm1::ToolButton10Click()
{
}

void TForm1::ToolButton4Click()
{
}

void TForm1::ToolButton12Click()
{
}

void TForm1::QuickConnect1Click()
{
}

void TForm1::SavePath1Click()
{
}

void TForm1::BuildSiteMenu()
{
}

void TForm1::CloseConnections()
{
}

void TForm1::LIdleTimerTimer()
{
}

void TForm1::RIdleTimerTimer()
{
}

void TForm1::TimerConnectTimer()
{
}

void TForm1::ConnectFromCommandLine()
{
}

void TForm1::WriteWinsockLine()
{
}

void TForm1::StartIdentServer()
{
}

#include "mainwindow/TForm1.h"

// The transfer queue, its runner, uploads, downloads and queue files. Entry points that are still empty do nothing yet.

void TForm1::Transfer1Click()
{
}

void TForm1::Transfer2Click()
{
}

void TForm1::TransferAs1Click()
{
}

void TForm1::Queue1Click()
{
}

void TForm1::LocalQueue1Click()
{
}

void TForm1::Download1Click()
{
}

void TForm1::UploadFile1Click()
{
}

void TForm1::View()
{
}

void TForm1::PMQueuePopup()
{
}

void TForm1::ChangeTo1Click()
{
}

void TForm1::Delete2Click()
{
}

void TForm1::MoveUp1Click()
{
}

void TForm1::MoveDown1Click()
{
}

void TForm1::QueueInfo1Click()
{
}

void TForm1::Save1Click()
{
}

void TForm1::LoadQueue1Click()
{
}

void TForm1::ClearQueue1Click()
{
}

void TForm1::TransferTimerTimer()
{
}

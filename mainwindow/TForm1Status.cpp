#include "mainwindow/TForm1.h"

#include <QPlainTextEdit>

// The status console, the error-only window and their commands. Entry points that are still empty do nothing yet.

void TForm1::ApplyStatusSize()
{
}

void TForm1::Clear1Click()
{
}

void TForm1::Copy1Click()
{
}

void TForm1::SavetoFile1Click()
{
}

void TForm1::wcStatusDblClick()
{
}

void TForm1::ErrorOnlyStatusWindow1Click()
{
}

void TForm1::DefaultStatus1Click()
{
}

void TForm1::CopytoClipboard1Click()
{
}

void TForm1::Clear2Click()
{
}

void TForm1::Action2Execute()
{
}

void TForm1::Checkfornewerbeta1Click()
{
}

void TForm1::AddStatus(const QString& text, TColor)
{
    consolePlaceholder_->appendPlainText(text);
}

void TForm1::AppException(QObject*, const QString& message)
{
    AddStatus(message, clRed);
}

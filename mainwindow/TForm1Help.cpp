#include "mainwindow/TForm1.h"

#include "core/queue/QueueModel.h"
#include "core/settings/Settings.h"
#include "platform/DataFolder.h"
#include "platform/gui/Shell.h"
#include "platform/gui/Sound.h"
#include "platform/gui/Ui.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTreeWidget>

// Help, a second session, the notification area and the close question.

bool TForm1::FormCloseQuery()
{
    if (!settings().exitEmptyQueue || queue().isEmpty())
        return true;
    platform::soundBackend()->beep(platform::SoundKind::Question);
    return platform::ui()->messageBox(this, "Confirm", "Exit with non empty queue?", QMessageBox::Yes | QMessageBox::No,
                                      QMessageBox::Question)
           == QMessageBox::Yes;
}

// A file shipped with the program: in the data folder, else beside the executable (a build),
// else in the installed program's shared folder.
static QString programFile(const QString& name)
{
    const QString inData = platform::dataFile(name);
    if (QFileInfo::exists(inData))
        return inData;
    const QDir exeDir(QCoreApplication::applicationDirPath());
    for (const QString& path :
         {exeDir.filePath(name), exeDir.filePath(QStringLiteral(TW_INSTALLED_DATA_DIR "/") + name)})
        if (QFileInfo::exists(path))
            return QDir::cleanPath(path);
    return {};
}

void TForm1::CannotOpenFile(const QString& path, const QString& program)
{
    // Without this the command would seem to do nothing at all.
    const QString file = QDir::toNativeSeparators(path);
    const QString text = program.isEmpty()
                             ? QStringLiteral("No program could be started to open ") + file
                             : QStringLiteral("Unable to start ") + program + QStringLiteral(" to open ") + file;
    platform::soundBackend()->beep(platform::SoundKind::Stop);
    platform::ui()->messageBox(this, "Error", text, QMessageBox::Ok, QMessageBox::Critical);
}

// Opens a file shipped with the program with the desktop, or says that it is missing or that
// nothing opens it.
void TForm1::openProgramFile(const QString& name, const QString& missingText)
{
    const QString path = programFile(name);
    if (!path.isEmpty()) {
        if (!platform::shell()->openLocalFile(path))
            CannotOpenFile(path, QString());
        return;
    }
    platform::soundBackend()->beep(platform::SoundKind::Stop);
    platform::ui()->messageBox(this, "Error", missingText, QMessageBox::Ok, QMessageBox::Critical);
}

void TForm1::HelpFile1Click()
{
    // The help comes as a page that the desktop's browser shows.
    openProgramFile("Tarnwick.html", "Unable to find the help file Tarnwick.html");
}

void TForm1::Whatsnewtxt1Click()
{
    openProgramFile("whatsnew.txt", "Unable to find the whatsnew.txt");
}

void TForm1::NewSession1Click()
{
    platform::shell()->startOwnExecutable({});
}

void TForm1::PlayEventSound(const QString& wavFile, int kind)
{
    platform::playEventSound(kind, wavFile);
}

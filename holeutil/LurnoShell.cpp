/*
 * Answers the settings window's desktop requests with Qt dialogs, sounds and URL opening. Help
 * trouble is reported through showMessage, so it follows the same switch to stderr; the file
 * picker and runModal do not look at that switch and still wait for the user.
 */
#include "holeutil/LurnoShell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSoundEffect>
#include <QSystemTrayIcon>
#include <QUrl>

#include <cstdio>

namespace lurno {

// Read once at construction, and only the exact value "1" counts.
DesktopShell::DesktopShell() : noDialogs_(qEnvironmentVariable("LURNO_NO_DIALOGS") == QLatin1String("1")) {}

DesktopShell::~DesktopShell()
{
    // Still null when no sound was played, which delete accepts.
    delete effect_;
}

void DesktopShell::showMessage(QWidget* owner, const QString& caption, const QString& text, QMessageBox::Icon icon)
{
    // Works on a copy; only CR LF pairs become LF, a lone CR stays.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (noDialogs_) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(shown));
        std::fflush(stderr);
        return;
    }
    QMessageBox box(icon, caption, shown, QMessageBox::Ok, owner);
    box.exec();
}

void DesktopShell::runModal(QDialog& dialog)
{
    dialog.exec();
}

// A cancelled picker gives an empty string, which the settings window takes as no change.
QString DesktopShell::chooseSoundFile(QWidget* owner)
{
    return QFileDialog::getOpenFileName(owner, QStringLiteral("Open sound file"), QString(),
                                        QStringLiteral("Wave file (*.wav)"));
}

void DesktopShell::playSound(const QString& path)
{
    if (!effect_)
        effect_ = new QSoundEffect;
    // Stopping first makes a repeated request start the sound anew.
    effect_->stop();
    effect_->setSource(QUrl::fromLocalFile(path));
    effect_->play();  // a missing device or a bad file stays silent
}

void DesktopShell::openHelp(QWidget* owner, const QString& helpFile, const QString& topic)
{
    // The help ships as HTML: beside the program in the build, in the data folder once
    // installed. The topic is its anchor.
    const QFileInfo help(helpFile);
    // Only the last suffix is replaced: "lurno.hlp" becomes "lurno.html".
    const QString page = help.completeBaseName() + QStringLiteral(".html");
    // The first folder that holds the page wins, the program's own before the data folder. The
    // macro must be a string literal, as it is joined to "/" at compile time.
    for (const QString& dir : {help.path(), help.path() + QStringLiteral("/" LURNO_INSTALLED_DATA_DIR)}) {
        const QString html = QDir(dir).filePath(page);
        if (QFileInfo::exists(html)) {
            QUrl url = QUrl::fromLocalFile(QDir::cleanPath(html));
            // Set apart from the path, so a '#' in a folder name is not taken for the start of the
            // anchor.
            url.setFragment(topic);
            if (!QDesktopServices::openUrl(url))
                showMessage(owner, QStringLiteral("Lurno"),
                            QStringLiteral("Cannot open the help file ") + url.toLocalFile() + u'.',
                            QMessageBox::Warning);
            return;
        }
    }
    showMessage(owner, QStringLiteral("Lurno"),
                QStringLiteral("Cannot find the help file ") + QDir(help.path()).filePath(page) + u'.',
                QMessageBox::Warning);
}

bool DesktopShell::trayAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

QString DesktopShell::programPath() const
{
    return QCoreApplication::applicationFilePath();
}

}

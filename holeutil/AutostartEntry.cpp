/*
 * Creates, finds and deletes the desktop entry that starts the program at login. write() builds
 * the full text around execLine() and hands it to writeFileAtomically(), while exists() and
 * remove() work on the same path from filePath(). Nothing about the file is cached, so each call
 * sees the folder as it is at that moment.
 */
#include "holeutil/AutostartEntry.h"

#include "holeutil/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lurno {

AutostartEntry::AutostartEntry(QString folder) : folder_(std::move(folder)) {}

QString AutostartEntry::userAutostartFolder()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Unset and empty count alike: both fall back to .config in the home folder.
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart");
}

QString AutostartEntry::filePath() const
{
    return folder_ + QStringLiteral("/Lurno.desktop");
}

QString AutostartEntry::execLine(const QString& program)
{
    // Inside the quotes " ` $ \ take a backslash; the value as a whole then escapes every
    // backslash once more, and % is doubled for the field codes.
    QString argument;
    // First pass: /opt/a$b becomes /opt/a\$b. The second pass makes that /opt/a\\$b, and a single
    // backslash in the path ends up as four.
    for (QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            argument += u'\\';
        argument += c;
    }
    QString value;
    for (QChar c : argument) {
        if (c == u'\\')
            value += QStringLiteral("\\\\");
        else if (c == u'%')
            value += QStringLiteral("%%");
        else if (c == u'\n')
            value += QStringLiteral("\\n");
        else if (c == u'\r')
            value += QStringLiteral("\\r");
        else if (c == u'\t')
            value += QStringLiteral("\\t");
        else
            value += c;
    }
    return u'"' + value + u'"';
}

bool AutostartEntry::exists() const
{
    return QFileInfo::exists(filePath());
}

bool AutostartEntry::write(const QString& program, QString* error) const
{
    // The whole file every time: this also clears a Hidden=true a desktop left behind.
    const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=Lurno\nExec=") + execLine(program)
                         + QStringLiteral("\nX-GNOME-Autostart-enabled=true\n");
    return writeFileAtomically(filePath(), text.toUtf8(), error);
}

bool AutostartEntry::remove(QString* error) const
{
    QFile f(filePath());
    // A file that is already gone counts as removed, so a repeated call succeeds as well.
    if (!f.exists() || f.remove())
        return true;
    if (error)
        *error = QStringLiteral("cannot delete ") + filePath() + QStringLiteral(": ") + f.errorString();
    return false;
}

}

#pragma once

#include <QString>
#include <vector>

namespace platform {
class IniFile;
}

// One custom command: the menu caption, its group and sub menu, the command text (one or more
// FTP command lines joined by ";") and a shortcut letter.
struct Traw {
    QString title;
    QString group;
    QString subMenu;
    QString command;
    QString shortcut;
};

namespace commandfile {
inline const QString kFileName = QStringLiteral("command.dat");
inline const QString kSection = QStringLiteral("_Commands_");
inline const QString kNoGroup = QStringLiteral("<none>");
inline const QString kDeletedTitle = QStringLiteral("!!deleted!!");

// Reads the commands numbered 1, 2, ... up to the first missing or empty title. Element 0 is
// an empty record, so a command keeps the number it has in the file. A missing or unreadable
// file gives just that empty element.
std::vector<Traw> readCommands(const platform::IniFile& file);

// The five fields stored under number k (empty where a key is missing).
Traw readEntry(const platform::IniFile& file, int k);

// Whether a group text stands for "no group" ("<none>", or a hand-made file without the key).
bool isNoGroup(const QString& group);
}

// The program-wide list of custom commands, shared by the main window and the command editor.
std::vector<Traw>& CustomCommands();

#pragma once

#include "core/commands/CustomCommands.h"

#include <QString>
#include <QStringList>
#include <vector>

// The command editor's rules on the program-wide command array, apart from its widgets.
namespace commandedit {

// The index of the live command with exactly this title and group, or -1.
int findCommand(const std::vector<Traw>& commands, const QString& title, const QString& group);

// The groups of the live commands, "<none>" first, the others in the order of their first
// command.
QStringList groupsInOrder(const std::vector<Traw>& commands);

// The titles of the live commands of a group, in array order.
QStringList titlesOf(const std::vector<Traw>& commands, const QString& group);

// Puts a new command into the first removed slot, else at the end; returns its index. A
// command of that title and group that already exists is left alone (-1).
int addCommand(std::vector<Traw>& commands, const Traw& command);

// The command text from the lines of the command box. For a new command the lines are taken
// as they stand (a blank line gives an empty part); an update first drops blank lines and the
// blanks around each line, and a last ";" is dropped.
QString commandFromLinesForAdd(const QString& boxText);
QString commandFromLinesForUpdate(const QString& boxText);
// The command text shown as lines again.
QString linesFromCommand(const QString& command);

// Marks every command of the group removed; returns how many there were.
int deleteGroup(std::vector<Traw>& commands, const QString& group);

// Moves the command with this title and group into another group. Refused (false) when the
// target group already holds a command of that title: two commands of one title and group
// could no longer be told apart.
bool moveCommand(std::vector<Traw>& commands, const QString& title, const QString& fromGroup, const QString& toGroup);

}

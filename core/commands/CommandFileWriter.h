#pragma once

#include "core/commands/CustomCommands.h"

#include <QString>
#include <vector>

namespace platform {
class IniFile;
}

namespace commandfile {

// Whether a slot holds a command: removed slots ("!!deleted!!") and empty ones are dead.
bool isLive(const Traw& command);

// Sorts the whole array in place, element 0 and dead slots included, keeping the order of
// equal elements: by title (compared byte by byte, so upper case before lower case), or by
// group, where the commands without a group come before all grouped ones.
void SortCommands(std::vector<Traw>& commands, bool byGroup);

// Puts the live commands into the file's section numbered 1, 2, ... in array order, an empty
// field as a missing key, and removes the keys of higher numbers that an earlier, longer list
// left behind. Nothing reaches the disk until the file is saved.
void writeCommands(platform::IniFile& file, const std::vector<Traw>& commands);

// Sorts the array (by title, then by group) and replaces the command file with it in one
// atomic write, so a failure leaves the old file as it was. Throws platform::IniWriteError.
void SaveCommands(const QString& path, std::vector<Traw>& commands);

}

#pragma once

#include "core/commands/CustomCommands.h"

#include <QStringList>
#include <vector>

namespace platform {
class IniFile;
}

// Taking commands over from another command file.
namespace commandimport {

inline constexpr int kMaxRows = 10000;

// The commands of a command file, in file order, up to the first one without a group (at most
// kMaxRows). Removed or untitled entries are left out: they are no commands.
std::vector<Traw> readRows(const platform::IniFile& file);

struct Outcome {
    int added = 0;
    int skipped = 0;
};

// Appends each row to the commands unless a command of that title and group exists already
// (letter case ignored), so nothing here is ever overwritten. A row's group missing from
// groups (letter case ignored) is appended to it.
Outcome importRows(std::vector<Traw>& commands, const std::vector<Traw>& rows, QStringList& groups);

// "Import Complete", with the counts.
QString completeText(const Outcome& outcome);

}

#pragma once

#include <QString>
#include <vector>

namespace platform {
class IniFile;
}

// The command items of the "&Commands" menu as a tree, before any widget exists: command items,
// group and sub-menu items, and column breaks.
struct CommandMenuEntry {
    enum class Kind { Command, Group, SubMenu, ColumnBreak };
    Kind kind = Kind::Command;
    QString caption;
    QChar shortcut;                          // Ctrl+Shift+this letter; null for none
    std::vector<CommandMenuEntry> children;  // groups and sub menus
};

// Builds the entries from the titles, groups, sub menus and shortcuts stored in the command
// file for the indices 0 to highestIndex. Groups and sub menus are found by caption regardless
// of letter case (the first form met names the item). A column break comes before the command
// that finds itemCount, 2, 3 or 4 times itemCount top-level commands in place; grouped commands
// do not count.
std::vector<CommandMenuEntry> buildCommandMenuModel(const platform::IniFile& file, int highestIndex, int itemCount);

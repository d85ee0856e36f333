#include "core/commands/CommandMenuModel.h"

#include "core/commands/CustomCommands.h"
#include "platform/IniFile.h"

namespace {

CommandMenuEntry* findOrAdd(std::vector<CommandMenuEntry>& entries, CommandMenuEntry::Kind kind, const QString& caption)
{
    // Only an item of the same kind: a command item never becomes a submenu.
    for (CommandMenuEntry& e : entries) {
        if (e.kind == kind && e.caption.compare(caption, Qt::CaseInsensitive) == 0)
            return &e;
    }
    entries.push_back({kind, caption, QChar(), {}});
    return &entries.back();
}

}

std::vector<CommandMenuEntry> buildCommandMenuModel(const platform::IniFile& file, int highestIndex, int itemCount)
{
    using Kind = CommandMenuEntry::Kind;
    std::vector<CommandMenuEntry> top;
    int counter = 0;
    int lastBreakAt = -1;
    const QString& section = commandfile::kSection;
    for (int i = 0; i <= highestIndex; ++i) {
        const QString n = QString::number(i);
        const QString title = file.readString(section, "t" + n, QString());
        if (title.isEmpty())
            continue;
        const QString group = file.readString(section, "x" + n, QString());
        const QString subMenu = file.readString(section, "y" + n, QString());
        const QString shortcut = file.readString(section, "s" + n, QString());

        // At most five columns: the fifth takes all the rest.
        if (itemCount > 0 && counter > 0 && counter % itemCount == 0 && counter / itemCount <= 4
            && lastBreakAt != counter) {
            top.push_back({Kind::ColumnBreak, QString(), QChar(), {}});
            lastBreakAt = counter;
        }

        CommandMenuEntry command{Kind::Command, title, shortcut.isEmpty() ? QChar() : shortcut.at(0).toUpper(), {}};
        if (commandfile::isNoGroup(group)) {
            top.push_back(std::move(command));
            ++counter;
            continue;
        }
        CommandMenuEntry* groupItem = findOrAdd(top, Kind::Group, group);
        if (!subMenu.isEmpty())
            findOrAdd(groupItem->children, Kind::SubMenu, subMenu)->children.push_back(std::move(command));
        else
            groupItem->children.push_back(std::move(command));
    }
    return top;
}

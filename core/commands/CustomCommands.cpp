#include "core/commands/CustomCommands.h"

#include "platform/IniFile.h"

namespace commandfile {

std::vector<Traw> readCommands(const platform::IniFile& file)
{
    std::vector<Traw> commands(1);
    for (int k = 1;; ++k) {
        Traw entry = readEntry(file, k);
        if (entry.title.isEmpty())
            break;
        commands.push_back(std::move(entry));
    }
    return commands;
}

Traw readEntry(const platform::IniFile& file, int k)
{
    const QString n = QString::number(k);
    Traw entry;
    entry.title = file.readString(kSection, "t" + n, QString());
    entry.command = file.readString(kSection, "c" + n, QString());
    entry.group = file.readString(kSection, "x" + n, QString());
    entry.subMenu = file.readString(kSection, "y" + n, QString());
    entry.shortcut = file.readString(kSection, "s" + n, QString());
    return entry;
}

bool isNoGroup(const QString& group)
{
    return group.isEmpty() || group == kNoGroup;
}

}

std::vector<Traw>& CustomCommands()
{
    static std::vector<Traw> commands;
    return commands;
}

#include "core/commands/CommandEditing.h"

#include "core/commands/CommandFileWriter.h"

namespace commandedit {

using commandfile::isLive;

int findCommand(const std::vector<Traw>& commands, const QString& title, const QString& group)
{
    for (size_t i = 0; i < commands.size(); ++i) {
        const Traw& c = commands[i];
        if (isLive(c) && c.title == title && c.group == group)
            return int(i);
    }
    return -1;
}

QStringList groupsInOrder(const std::vector<Traw>& commands)
{
    QStringList groups{commandfile::kNoGroup};
    for (const Traw& c : commands)
        if (isLive(c) && !c.group.isEmpty() && !groups.contains(c.group))
            groups << c.group;
    return groups;
}

QStringList titlesOf(const std::vector<Traw>& commands, const QString& group)
{
    QStringList titles;
    for (const Traw& c : commands)
        if (isLive(c) && c.group == group)
            titles << c.title;
    return titles;
}

int addCommand(std::vector<Traw>& commands, const Traw& command)
{
    if (command.title.isEmpty() || command.title == commandfile::kDeletedTitle
        || findCommand(commands, command.title, command.group) >= 0)
        return -1;
    for (size_t i = 0; i < commands.size(); ++i) {
        if (commands[i].title == commandfile::kDeletedTitle) {
            commands[i] = command;
            return int(i);
        }
    }
    commands.push_back(command);
    return int(commands.size()) - 1;
}

namespace {

QStringList boxLines(const QString& boxText)
{
    QString text = boxText;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text.split(u'\n');
}

}

QString commandFromLinesForAdd(const QString& boxText)
{
    return boxLines(boxText).join(u';');
}

QString commandFromLinesForUpdate(const QString& boxText)
{
    QStringList kept;
    for (const QString& line : boxLines(boxText))
        if (!line.trimmed().isEmpty())
            kept << line.trimmed();
    QString command = kept.join(u';');
    if (command.endsWith(u';'))
        command.chop(1);
    return command;
}

QString linesFromCommand(const QString& command)
{
    QString lines = command;
    lines.replace(u';', u'\n');
    return lines;
}

int deleteGroup(std::vector<Traw>& commands, const QString& group)
{
    int n = 0;
    for (Traw& c : commands) {
        if (!group.isEmpty() && c.group == group && isLive(c)) {
            c.title = commandfile::kDeletedTitle;
            ++n;
        }
    }
    return n;
}

bool moveCommand(std::vector<Traw>& commands, const QString& title, const QString& fromGroup, const QString& toGroup)
{
    const int index = findCommand(commands, title, fromGroup);
    if (index < 0 || toGroup.isEmpty())
        return false;
    if (toGroup == fromGroup)
        return true;
    if (findCommand(commands, title, toGroup) >= 0)
        return false;
    commands[size_t(index)].group = toGroup;
    return true;
}

}

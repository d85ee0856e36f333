#include "core/commands/CommandImport.h"

#include "core/commands/CommandFileWriter.h"
#include "platform/IniFile.h"

namespace commandimport {

std::vector<Traw> readRows(const platform::IniFile& file)
{
    std::vector<Traw> rows;
    // A command file names a group for every command; the first without one ends the list.
    for (int i = 1; i <= kMaxRows; ++i) {
        Traw row = commandfile::readEntry(file, i);
        if (row.group.isEmpty())
            break;
        if (commandfile::isLive(row))
            rows.push_back(std::move(row));
    }
    return rows;
}

Outcome importRows(std::vector<Traw>& commands, const std::vector<Traw>& rows, QStringList& groups)
{
    Outcome outcome;
    for (const Traw& row : rows) {
        const QString title = row.title.toLower();
        const QString group = row.group.toLower();
        bool exists = false;
        for (const Traw& c : commands)
            exists = exists || (commandfile::isLive(c) && c.title.toLower() == title && c.group.toLower() == group);
        if (exists) {
            ++outcome.skipped;
            continue;
        }
        if (!groups.contains(row.group, Qt::CaseInsensitive))
            groups << row.group;
        commands.push_back(row);
        ++outcome.added;
    }
    return outcome;
}

QString completeText(const Outcome& outcome)
{
    return QStringLiteral("Import Complete\n\nAdded: %1\nDuplicates Skiped: %2").arg(outcome.added).arg(outcome.skipped);
}

}

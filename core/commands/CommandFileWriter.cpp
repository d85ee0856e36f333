#include "core/commands/CommandFileWriter.h"

#include "platform/IniFile.h"

#include <algorithm>

namespace commandfile {

namespace {

// A line break inside a field would split the file's line; the editor never makes one.
QString singleLine(QString value)
{
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

// A field of blanks only counts as empty: it would read back as nothing on Windows, and here
// it would make a blank sub menu or shortcut.
void writeField(platform::IniFile& file, const QString& key, const QString& value)
{
    if (value.trimmed().isEmpty())
        file.deleteKey(kSection, key);
    else
        file.writeString(kSection, key, singleLine(value));
}

int groupRank(const Traw& command)
{
    return command.group == kNoGroup ? 10 : 100;
}

}

bool isLive(const Traw& command)
{
    return !command.title.isEmpty() && command.title != kDeletedTitle;
}

void SortCommands(std::vector<Traw>& commands, bool byGroup)
{
    // A stable sort gives what exchanging neighbours does: equal elements keep their order.
    if (byGroup) {
        std::stable_sort(commands.begin(), commands.end(),
                         [](const Traw& a, const Traw& b) { return groupRank(a) < groupRank(b); });
    } else {
        std::stable_sort(commands.begin(), commands.end(),
                         [](const Traw& a, const Traw& b) { return a.title.toUtf8() < b.title.toUtf8(); });
    }
}

void writeCommands(platform::IniFile& file, const std::vector<Traw>& commands)
{
    int n = 1;
    for (const Traw& c : commands) {
        if (!isLive(c))
            continue;
        const QString k = QString::number(n);
        file.writeString(kSection, "t" + k, singleLine(c.title));
        writeField(file, "c" + k, c.command);
        writeField(file, "x" + k, c.group);
        writeField(file, "y" + k, c.subMenu);
        writeField(file, "s" + k, c.shortcut);
        ++n;
    }
    // Leftovers run up to the first missing title, also past the array's length: the file may
    // have grown since it was loaded.
    for (int k = n; file.valueExists(kSection, "t" + QString::number(k)); ++k) {
        const QString number = QString::number(k);
        for (const char* letter : {"t", "c", "x", "y", "s"})
            file.deleteKey(kSection, QLatin1String(letter) + number);
    }
}

void SaveCommands(const QString& path, std::vector<Traw>& commands)
{
    SortCommands(commands, false);
    SortCommands(commands, true);
    platform::IniFile file(path);
    writeCommands(file, commands);
    file.save();
}

}

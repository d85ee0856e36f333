// Saving the custom commands: sorting and writing 2000 commands to "command.dat" (one atomic
// replacement), and the import list read from a file of that size.
#include "bench/Measure.h"
#include "core/commands/CommandFileWriter.h"
#include "core/commands/CommandImport.h"
#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.path() + "/command.dat";
    constexpr int kCommands = 2000;
    std::vector<Traw> commands(1);
    for (int i = kCommands; i >= 1; --i) {
        const QString n = QString::number(i);
        commands.push_back(Traw{"Command " + n, i % 3 ? "Group " + QString::number(i % 40) : "<none>",
                                i % 2 ? "Sub" : "", "SITE X %d[Arg];PWD", i % 5 ? "" : "K"});
    }
    measure("Save 2000 commands (sort, write, atomic replace)", 10, [&] {
        std::vector<Traw> copy = commands;
        commandfile::SaveCommands(path, copy);
    });
    size_t rows = 0;
    measure("Read 2000 commands for the import list", 10,
            [&] { rows += commandimport::readRows(platform::IniFile(path)).size(); });
    return rows > 0 ? 0 : 1;
}

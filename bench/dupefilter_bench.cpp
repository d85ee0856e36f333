// The duplicate filter's comparison over two release-sized listings, and the command menu
// built from a large command file.
#include "bench/Measure.h"
#include "core/commands/CommandMenuModel.h"
#include "core/dupes/DupeFilter.h"
#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    // The right list copies two of three left names in other case and separators:
    // "Some.Release.Name.1-GRP" faces "some_release_name_1-grp". Rows whose number divides by 3
    // become "Other-0", "Other-3" and so on, so of 2000 rows 1333 have a counterpart.
    QCoreApplication app(argc, argv);
    for (int rows : {2000, 10000, 40000}) {
        QStringList left{".."}, right{".."};
        for (int i = 0; i < rows; ++i) {
            left << QStringLiteral("Some.Release.Name.%1-GRP").arg(i);
            right << (i % 3 ? QStringLiteral("some_release_name_%1-grp").arg(i) : QStringLiteral("Other-%1").arg(i));
        }
        int pairs = 0;
        const QByteArray exact = "Exact:   " + QByteArray::number(rows) + " x " + QByteArray::number(rows) + " rows";
        // The pair counts of all runs add up in pairs, the warm-up run included, and the test
        // below uses the sum.
        measure(exact.constData(), 3, [&] { pairs += dupefilter::exactMatch(left, right).pairs; });
        const QByteArray partial = "Partial: " + QByteArray::number(rows) + " x " + QByteArray::number(rows) + " rows";
        measure(partial.constData(), 3, [&] { pairs += dupefilter::partialMatch(left, right).pairs; });
        if (pairs < 0)
            return 1;
    }

    QTemporaryDir dir;
    const QString path = dir.path() + "/command.dat";
    QByteArray text = "[_Commands_]\r\n";
    constexpr int kCommands = 2000;
    for (int i = 1; i <= kCommands; ++i) {
        const QByteArray n = QByteArray::number(i);
        text += "t" + n + "=Command " + n + "\r\nc" + n + "=SITE X %d[Arg];PWD\r\nx" + n + "="
                + (i % 2 ? QByteArray("<none>") : "Group" + QByteArray::number(i % 30)) + "\r\n";
    }
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    // Closing writes out what QFile still buffers; the model below reads the file by its path.
    file.close();
    int entries = 0;
    measure("Commands menu model from 2000 commands", 20,
            [&] { entries += int(buildCommandMenuModel(platform::IniFile(path), kCommands, 17).size()); });
    return entries < 0;
}

// Settings-file speed: the one parse LoadSettings makes, the longest lists, many sites, a save.
#include "bench/Measure.h"
#include "core/TextUtils.h"
#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    // The file is closed when f goes out of scope, so the data is complete on disk before a caller
    // opens the path.
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(data);
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;

    const QString settings = dir.path() + "/Tarnwick.ini";
    QByteArray data = "[_Main_]\r\n";
    for (int i = 0; i < 70; ++i)
        data += "Key number " + QByteArray::number(i) + "=" + QByteArray::number(i * 7) + "\r\n";
    // 500 sections of nine keys add 4500 entries. The first measurement reads none of them, but
    // they are part of the file it has to parse.
    for (int site = 0; site < 500; ++site) {
        data += "\r\n[Site " + QByteArray::number(site) + "\xFF]\r\n";
        for (const char* key : {"IP", "User", "Pass", "Port", "Path", "LocalPath", "Notes", "Options", "Anonymous"})
            data += QByteArray(key) + "=value of " + key + "\r\n";
    }
    writeFile(settings, data);
    measure("parse 500 sites + 70 settings, read 70 settings", 200, [&] {
        // The object is made inside the body, so no run profits from what an earlier one has
        // parsed.
        platform::IniFile ini(settings);
        int sum = 0;
        for (int i = 0; i < 70; ++i)
            sum += ini.readInteger("_Main_", QString("Key number %1").arg(i), 0);
        // The stored values are 0, 7, 14 up to 483 and add up to 16905, so nothing is printed; the
        // test puts the sum to use.
        if (sum < 0)
            std::puts("");
    });

    const QString list = dir.path() + "/skiplist.dat";
    QByteArray listData = "[_Skip_]\r\n";
    for (int i = 0; i < 3001; ++i)
        listData += "s" + QByteArray::number(i) + "=*pattern" + QByteArray::number(i) + "*\r\n";
    writeFile(list, listData);
    measure("parse and read a 3001-entry list", 200, [&] {
        if (platform::IniFile(list).readList("_Skip_").size() != 3001)
            std::puts("wrong list length");
    });

    // These are the same 3001 patterns the file already holds, so a save replaces the list with an
    // equal one.
    QStringList entries;
    for (int i = 0; i < 3001; ++i)
        entries << QString("*pattern%1*").arg(i);
    measure("write a 3001-entry list and save (lock, re-read, rename)", 50, [&] {
        platform::IniFile ini(list);
        ini.writeList("_Skip_", entries);
        ini.save();
    });

    measure("one key changed in the 500-site file and saved", 50, [&] {
        platform::IniFile ini(settings);
        // "Left" is not among the 70 keys written above. The warm-up run adds it, and the timed
        // runs set it to the same value again.
        ini.writeString("_Main_", "Left", "100");
        ini.save();
    });

    const QString big = QString("site]name[").repeated(100000);  // 1 MB
    measure("ReplaceText of every ] in 1 MB", 20, [&] {
        // One character replaces one character, so the length must stay at 1,000,000.
        if (ReplaceText(big, "]", QString(QChar(0xFF))).size() != big.size())
            std::puts("wrong size");
    });
    const QString lines = QString("line of text\r\n").repeated(20000);
    // Each 14-character line shrinks to 13, taking the text from 280,000 to 260,000 characters.
    measure("ReplaceText of every CR LF in 280 KB (shrinking)", 20, [&] { ReplaceText(lines, "\r\n", ";"); });
    return 0;
}

// Pressing a Connect button reads the whole site list and builds the menu; with the largest
// list the ini holds (3001 sites, ten keys each) that must stay well below a human's notice.
// Also the scrambler over many history-sized passwords.
#include "bench/Measure.h"
#include "core/sites/PasswordScrambler.h"
#include "core/sites/SiteMenuModel.h"
#include "core/sites/SiteRecord.h"
#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.path() + "/Tarnwick.ini";
    QByteArray text = "[_Sites_]\r\n";
    constexpr int kSites = 3001;
    for (int i = 0; i < kSites; ++i)
        text += "s" + QByteArray::number(i) + "=" + (i % 3 ? "" : "<G" + QByteArray::number(i % 40) + "> ") + "site"
                + QByteArray::number(i) + "\r\n";
    for (int i = 0; i < kSites; ++i)
        text += "[site" + QByteArray::number(i) + "]\r\nIP=h" + QByteArray::number(i)
                + "\r\nUser=u\r\nPass=5A8B4121\r\nPort=21\r\nPath=/p\r\nLocalPath=\r\nNotes=n\r\n"
                  "Options=21\r\nAnonymous=0\r\n";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    file.close();

    int columns = 0;
    measure("Connect press: menu from 3001 stored sites (0.4 MB ini)", 20, [&] {
        const platform::IniFile ini(path);
        columns += int(SiteMenuModel::build(SiteRecord::readSiteList(ini), 17).columns.size());
    });
    int length = 0;
    int n = 0;
    measure("scramble and unscramble a 10-character password", 100000, [&] {
        length += ScramblePassword(false, ScramblePassword(true, QStringLiteral("password%1").arg(++n))).size();
    });
    std::printf("(%d %d)\n", columns, length);
    return 0;
}

// Pressing a Connect button reads the whole site list and builds the menu; with the largest
// list the ini holds (3001 sites, ten keys each) that must stay well below a human's notice.
// Also the scrambler over many history-sized passwords.
#include "mainwindow/PasswordScrambler.h"
#include "mainwindow/SiteMenuModel.h"
#include "mainwindow/SiteRecord.h"
#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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
        text += "s" + QByteArray::number(i) + "=" + (i % 3 ? "" : "<G" + QByteArray::number(i % 40) + "> ")
                + "site" + QByteArray::number(i) + "\r\n";
    for (int i = 0; i < kSites; ++i)
        text += "[site" + QByteArray::number(i) + "]\r\nIP=h" + QByteArray::number(i)
                + "\r\nUser=u\r\nPass=5A8B4121\r\nPort=21\r\nPath=/p\r\nLocalPath=\r\nNotes=n\r\n"
                  "Options=21\r\nAnonymous=0\r\n";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    file.close();

    constexpr int kRounds = 20;
    QElapsedTimer timer;
    timer.start();
    int items = 0;
    for (int round = 0; round < kRounds; ++round) {
        const platform::IniFile ini(path);
        const SiteMenuModel model = SiteMenuModel::build(SiteRecord::readSiteList(ini), 17);
        items += int(model.columns.size());
    }
    std::printf("site menu, %d sites (%.1f MB ini): %.1f ms per Connect press (%d columns)\n", kSites,
                text.size() / 1e6, double(timer.elapsed()) / kRounds, items / kRounds);

    constexpr int kPasswords = 100000;
    timer.restart();
    int length = 0;
    for (int i = 0; i < kPasswords; ++i)
        length += ScramblePassword(false, ScramblePassword(true, QStringLiteral("password%1").arg(i))).size();
    std::printf("scrambler: %.2f us per scramble and unscramble of a 10-character password (%d)\n",
                double(timer.nsecsElapsed()) / 1000.0 / kPasswords, length);
    return 0;
}

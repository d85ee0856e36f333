/*
 * Checks reading stored sites from ini files written byte by byte, so that escaping, defaults and
 * bad values are tested on the raw format. The path runs from readSiteList for the names, through
 * SiteRecord::read for one section, to connectRequest, which yields the plain password.
 */
#include "core/sites/PasswordScrambler.h"
#include "core/sites/SiteRecord.h"
#include "platform/IniFile.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

QString writeIni(const testsupport::TempHome& home, const QByteArray& bytes)
{
    const QString path = home.path() + "/Tarnwick.ini";
    QFile file(path);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return the path.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

}

TEST(SiteRecord, ReadsAnEscapedSectionAndUnscramblesThePassword)
{
    testsupport::TempHome home;
    const QByteArray pass = ScramblePassword(true, "p[w]:@;").toLatin1();
    // The literal is split after \xFE because a hex escape takes in all hex digits that follow, so
    // the "1" would become part of it.
    const QString path = writeIni(home, "[_Sites_]\r\ns0=a\xFE"
                                        "1\xFF\r\ns1=plain\r\n"
                                        "[a\xFE"
                                        "1\xFF]\r\nIP=127.0.0.1\r\nUser=bob\r\nPass="
                                            + pass
                                            + "\r\nPort=2121\r\n"
                                              "Path=/pub\r\nLocalPath=/tmp\r\nOptions=21\r\nAnonymous=1\r\n"
                                              "[plain]\r\nIP=h\r\n");
    platform::IniFile ini(path);
    EXPECT_EQ(SiteRecord::readSiteList(ini), QStringList({"a[1]", "plain"}));

    const SiteRecord site = SiteRecord::read(ini, "a[1]");
    EXPECT_EQ(site.ip, "127.0.0.1");
    EXPECT_EQ(site.localPath, "/tmp");
    EXPECT_TRUE(site.anonymous);
    const ConnectRequest r = site.connectRequest("a[1]");
    EXPECT_EQ(r.siteName, "a[1]");
    EXPECT_EQ(r.user, "bob");
    EXPECT_EQ(r.password, "p[w]:@;");
    EXPECT_EQ(r.port, "2121");
    EXPECT_EQ(r.options, "21");
    EXPECT_EQ(r.startPath, "/pub");

    const SiteRecord defaults = SiteRecord::read(ini, "plain");
    // The section holds only an IP, so the port, the options and the empty password are defaults.
    // A section that does not exist gives an empty record and no error.
    EXPECT_EQ(defaults.port, "21");
    EXPECT_EQ(defaults.options, "3");
    EXPECT_EQ(defaults.connectRequest("plain").password, QString());
    EXPECT_TRUE(SiteRecord::read(ini, "missing").ip.isEmpty());
}

TEST(SiteRecord, ListStopsAtTheFirstEmptyValueAndBadPasswordsFailCleanly)
{
    testsupport::TempHome home;
    const QString path = writeIni(home, "[_Sites_]\r\ns0=one\r\ns1=\r\ns2=three\r\n[one]\r\nIP=h\r\nPass=ZZ\r\n");
    platform::IniFile ini(path);
    // The empty s1 ends the list, so s2 is not reached although it has a value.
    EXPECT_EQ(SiteRecord::readSiteList(ini), QStringList({"one"}));
    EXPECT_THROW(SiteRecord::read(ini, "one").connectRequest("one"), ScrambleError);
}

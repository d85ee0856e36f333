/*
 * Checks the conversions between the forms a file's permissions take: the attribute text of a
 * listing, nine boxes, and an octal mode number, which finally goes into a SITE CHMOD command. The
 * boxes run through owner, group and others with read, write and execute for each, so "111101101"
 * is 755. The table goes from attributes to boxes and on to the number, and a loop then takes
 * every number to its boxes and back. The last tests pin the exact bytes of the command and the
 * input for which none is built.
 */
#include "core/commands/PermissionBits.h"

#include <gtest/gtest.h>

using permissionbits::Boxes;

namespace {

QString boxesText(const Boxes& b)
{
    QString s;
    for (bool on : b)
        s += on ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

struct AttributesCase {
    const char* attributes;
    const char* boxes;  // CheckBox1 .. CheckBox9
    const char* mode;
};

class FromAttributes : public ::testing::TestWithParam<AttributesCase> {};

TEST_P(FromAttributes, BoxesAndModeNumber)
{
    const AttributesCase& c = GetParam();
    const Boxes boxes = permissionbits::fromAttributes(QString::fromLatin1(c.attributes));
    EXPECT_EQ(boxesText(boxes), QString::fromLatin1(c.boxes));
    EXPECT_EQ(permissionbits::modeText(boxes), QString::fromLatin1(c.mode));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FromAttributes,
    ::testing::Values(AttributesCase{"drwxr-xr-x", "111101101", "755"},
                      AttributesCase{"-rw-r--r--", "110100100", "644"}, AttributesCase{"-r--r--r--", "100100100", "444"},
                      AttributesCase{"----r--r--", "000100100", "44"},  // owner clear: two digits
                      AttributesCase{"----------", "000000000", "0"}, AttributesCase{"-rwxrwxrwx", "111111111", "777"},
                      AttributesCase{"drwsr-xr-t", "110101100", "654"},  // s and t are no x
                      AttributesCase{"-rwSr-sr-T", "110100100", "644"},
                      AttributesCase{"-RWXrwxrwx", "000111111", "77"},   // only lower-case letters count
                      AttributesCase{"-xwrxwrxwr", "010010010", "222"},  // a letter counts only in its place
                      AttributesCase{"-rw-r", "110100000", "640"},       // missing characters stay clear
                      AttributesCase{"D", "000000000", "0"},             // NT listings carry no permissions
                      AttributesCase{"", "000000000", "0"}));

TEST(ModeText, EveryModeTextGivesBackItsBoxes)
{
    // All 512 modes from 0 to 777 octal. QString::number writes no leading zeros, so 044 becomes
    // "44", and modeText has to produce the same short form.
    for (int mode = 0; mode < 0777 + 1; ++mode) {
        const QString text = QString::number(mode, 8);
        const std::optional<Boxes> boxes = permissionbits::fromModeText(text);
        ASSERT_TRUE(boxes) << text.toStdString();
        EXPECT_EQ(permissionbits::modeText(*boxes), text);
    }
    // Short text is aligned to the right: in "44" the digits are group and others, and the owner's
    // boxes stay clear.
    EXPECT_EQ(boxesText(*permissionbits::fromModeText(u"44")), "000100100");
}

TEST(ModeText, NonOctalTextIsNoMode)
{
    for (const char* bad : {"", "8", "79", "1000", "0755", "-1", "7a5", " 75", "75 ", "rwx"})
        EXPECT_FALSE(permissionbits::fromModeText(QString::fromLatin1(bad))) << bad;
}

TEST(ChmodCommand, ModeBlankAndTheNameAsItsBytes)
{
    EXPECT_EQ(permissionbits::chmodCommand(u"644", "a file.txt"), QByteArray("SITE CHMOD 644 a file.txt"));
    EXPECT_EQ(permissionbits::chmodCommand(u"0", "/pub/x"), QByteArray("SITE CHMOD 0 /pub/x"));
    // The name is passed on byte by byte, so the Latin-1 bytes are not turned into UTF-8.
    EXPECT_EQ(permissionbits::chmodCommand(u"55", "\xe9t\xe9"), QByteArray("SITE CHMOD 55 \xe9t\xe9"));
}

TEST(ChmodCommand, RefusesWhatWouldChangeAnotherFileOrCarryACommand)
{
    // A line end finishes an FTP command, so the server would read "DELE b" as a second one.
    EXPECT_FALSE(permissionbits::chmodCommand(u"644", "a\r\nDELE b"));
    EXPECT_FALSE(permissionbits::chmodCommand(u"644", "a\nb"));
    // The explicit length is needed, as a plain literal would end at the zero byte and leave the
    // valid name "a".
    EXPECT_FALSE(permissionbits::chmodCommand(u"644", QByteArray("a\0b", 3)));
    EXPECT_FALSE(permissionbits::chmodCommand(u"644", ""));
    EXPECT_FALSE(permissionbits::chmodCommand(u"64 4", "a"));
    EXPECT_FALSE(permissionbits::chmodCommand(u"999", "a"));
    EXPECT_FALSE(permissionbits::chmodCommand(u"", "a"));
}

}

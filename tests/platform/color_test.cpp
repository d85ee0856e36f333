/*
 * Checks the conversion of integer colour values to and from QColor and to and from their text
 * form. Plain colours hold red, green and blue from the low byte up, system colours are looked up
 * in a palette, and text is either a colour name or a number. Writing always gives one spelling,
 * while reading accepts several and reports failure without touching its output.
 */
#include "platform/Color.h"
#include "platform/gui/ColorPaint.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(Color, ValuesKeepRedInTheLowByte)
{
    EXPECT_EQ(toQColor(clBlue), QColor(0, 0, 255));
    EXPECT_EQ(toQColor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(toQColor(255), QColor(255, 0, 0));
    EXPECT_EQ(toQColor(clTeal), QColor(0, 128, 128));
    // From the low byte up: 0x40 is red, 0x80 green and 0xFF blue, the reverse of the usual RRGGBB
    // reading.
    EXPECT_EQ(toQColor(0x00FF8040), QColor(0x40, 0x80, 0xFF));
    EXPECT_EQ(fromQColor(QColor(0x40, 0x80, 0xFF)), 0x00FF8040);
    EXPECT_EQ(fromQColor(toQColor(clPurple)), clPurple);
    // The two special values stay apart: clNone is a valid, fully transparent colour, clDefault an
    // invalid one.
    EXPECT_EQ(toQColor(clNone).alpha(), 0);
    EXPECT_FALSE(toQColor(clDefault).isValid());
}

TEST(Color, SystemColoursComeFromThePalette)
{
    QPalette palette;
    // Each role gets its own colour, so a mix-up of roles cannot pass.
    palette.setColor(QPalette::Active, QPalette::Text, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::Base, QColor(4, 5, 6));
    palette.setColor(QPalette::Active, QPalette::Button, QColor(7, 8, 9));
    EXPECT_EQ(toQColor(clWindowText, palette), QColor(1, 2, 3));
    EXPECT_EQ(toQColor(clWindow, palette), QColor(4, 5, 6));
    EXPECT_EQ(toQColor(clBtnFace, palette), QColor(7, 8, 9));
    EXPECT_EQ(toQColor(TColor(0xFF000008u), palette), QColor(1, 2, 3));  // later library's form
    EXPECT_EQ(colorToString(TColor(0xFF000008u)), "clWindowText");
    EXPECT_TRUE(isSystemColor(clInfoBk));
    EXPECT_FALSE(isSystemColor(clWhite));
}

TEST(Color, NamesAndNumbersRoundTrip)
{
    // Values without a name are written as a dollar sign and eight hex digits, zeros included.
    // That also holds for 0x81000000, whose high bit alone does not make it a named system colour.
    struct {
        TColor value;
        const char* text;
    } cases[] = {
        {clBlack, "clBlack"},
        {clMaroon, "clMaroon"},
        {clNavy, "clNavy"},
        {clPurple, "clPurple"},
        {clFuchsia, "clFuchsia"},
        {clSilver, "clSilver"},
        {clWhite, "clWhite"},
        {clMoneyGreen, "clMoneyGreen"},
        {clWindowText, "clWindowText"},
        {clBtnFace, "clBtnFace"},
        {clInfoBk, "clInfoBk"},
        {clNone, "clNone"},
        {clDefault, "clDefault"},
        {0x00FF8040, "$00FF8040"},
        {0x00000001, "$00000001"},
        {TColor(0x81000000u), "$81000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(colorToString(c.value), c.text);
        TColor back = 12345;
        ASSERT_TRUE(stringToColor(c.text, back)) << c.text;
        EXPECT_EQ(back, c.value) << c.text;
    }
}

TEST(Color, ReadsOtherSpellingsAndRejectsJunk)
{
    // Numbers follow the same byte order: "$FF0000" has its top colour byte set and is blue.
    // "-2147483640" is 0x80000008 as a signed integer, thus clWindowText. "$1FFFFFFFF" needs 33
    // bits and is refused.
    struct {
        const char* text;
        std::optional<TColor> value;
    } cases[] = {
        {"clnavy", clNavy},
        {" CLRED ", clRed},
        {"clLtGray", clSilver},
        {"$FF0000", clBlue},
        {"0x0000FF", clRed},
        {"255", clRed},
        {"-2147483640", clWindowText},
        {"", std::nullopt},
        {"$", std::nullopt},
        {"clBogus", std::nullopt},
        {"red", std::nullopt},
        {"12z", std::nullopt},
        {"$1FFFFFFFF", std::nullopt},
    };
    for (const auto& c : cases) {
        // The preset 777 shows that a failed read leaves the output as it was.
        TColor out = 777;
        EXPECT_EQ(stringToColor(c.text, out), c.value.has_value()) << c.text;
        EXPECT_EQ(out, c.value.value_or(777)) << c.text;
    }
}

}

/*
 * Checks the one-line text form of a font setting and its conversion to and from Qt fonts. The
 * text holds a quoted family, a point size, a list of styles and a colour; writing it is strict,
 * reading it allows loose blanks and letter case but yields no value when a part is missing or
 * invalid. A family that is not installed is replaced only when a Qt font is made, so the setting
 * keeps its name. The tests expect DejaVu Sans to be installed.
 */
#include "platform/FontSetting.h"
#include "platform/gui/FontPaint.h"

#include "tests/support/QtPrinters.h"
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(FontSetting, TextFormRoundTrips)
{
    FontSetting font;
    font.family = "MS Sans Serif";
    font.pointSize = 10;
    font.bold = true;
    font.underline = true;
    font.color = clNavy;
    const QString text = FontToString(font);
    EXPECT_EQ(text, "\"MS Sans Serif\", 10, [Bold|Underline], [clNavy]");
    // StringToFont returns an optional; an empty one compares unequal to any font, so a failed
    // parse is caught here too.
    EXPECT_EQ(StringToFont(text), font);

    FontSetting plain;
    plain.family = "Courier New";
    plain.pointSize = 9;
    // A colour without a name is written as hex, so it survives the round trip as well.
    plain.color = 0x00102030;
    EXPECT_EQ(FontToString(plain), "\"Courier New\", 9, [], [$00102030]");
    EXPECT_EQ(StringToFont(FontToString(plain)), plain);

    FontSetting all = plain;
    // With all styles set, the fixed order of writing shows: Bold, Italic, Underline, Strikeout.
    all.bold = all.italic = all.underline = all.strikeout = true;
    all.color = clWindowText;
    EXPECT_EQ(FontToString(all), "\"Courier New\", 9, [Bold|Italic|Underline|Strikeout], [clWindowText]");
    EXPECT_EQ(StringToFont(FontToString(all)), all);
}

TEST(FontSetting, ReadsLooseButWellFormedText)
{
    // The comma inside the quotes belongs to the family name, and the unknown style "Shadow" is
    // skipped without failing the whole text.
    const auto font = StringToFont("  \"Arial, Narrow\" ,12 ,[ italic | Strikeout|Shadow ],[ clRed ]  ");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->family, "Arial, Narrow");
    EXPECT_EQ(font->pointSize, 12);
    EXPECT_TRUE(font->italic && font->strikeout);
    EXPECT_FALSE(font->bold || font->underline);
    EXPECT_EQ(font->color, clRed);
}

TEST(FontSetting, RejectsTextThatDoesNotParse)
{
    // Each entry breaks one part of the form, such as the quotes, a comma, a bracket, the colour
    // or the end of the text. Sizes must be positive: 0 and -11 are both refused.
    const char* bad[] = {
        "",
        "abc",
        "Arial, 10, [], [clRed]",
        "\"Arial\", x, [], [clRed]",
        "\"Arial\", 10, [], [clBogus]",
        "\"Arial\", 10, []",
        "\"Arial\" 10, [], [clRed]",
        "\"Arial\", 0, [], [clRed]",
        "\"Arial\", -11, [], [clRed]",
        "\"Arial\", 10, Bold, [clRed]",
        "\"Arial\", 10, [], clRed",
        "\"Arial\", 10, [], [clRed], extra",
        "\"Arial",
        "\"",
    };
    for (const char* text : bad)
        EXPECT_FALSE(StringToFont(text)) << text;
}

TEST(FontSetting, QtFontsConvertBothWays)
{
    QFont pixels("DejaVu Sans");
    // A QFont set in pixels reports a point size of -1, so the conversion has to work one out. The
    // exact result depends on the screen resolution, hence only the check for more than zero.
    pixels.setPixelSize(11);
    pixels.setBold(true);
    const FontSetting setting = fontFromQFont(pixels, clMaroon);
    EXPECT_GT(setting.pointSize, 0);
    EXPECT_TRUE(setting.bold);
    EXPECT_EQ(setting.family, "DejaVu Sans");
    EXPECT_EQ(setting.color, clMaroon);

    const QFont qt = platform::toQFont(setting);
    EXPECT_EQ(qt.family(), "DejaVu Sans");
    EXPECT_EQ(qt.pointSize(), setting.pointSize);
    EXPECT_TRUE(qt.bold());

    QLabel label;
    platform::applyFont(setting, &label);
    // clMaroon is 128, 0, 0; applyFont puts the colour into the widget's palette, since a QFont
    // has none.
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(128, 0, 0));
    EXPECT_EQ(label.font().pointSize(), setting.pointSize);
}

TEST(FontSetting, AMissingFamilyAppliesAsTheApplicationFontButIsKept)
{
    // An installed family other than Qt's own default, so a plain fallback cannot pass by chance.
    const QFont before = QGuiApplication::font();
    QString uiFamily;
    for (const QString& family : QFontDatabase::families())
        if (family != before.family())
            uiFamily = family;
    // The test needs at least one installed family besides the default one.
    ASSERT_FALSE(uiFamily.isEmpty());
    QGuiApplication::setFont(QFont(uiFamily));

    FontSetting missing;
    missing.family = "Tarnwick Absent Family";
    // If this family existed, the fallback would not be exercised at all.
    ASSERT_FALSE(QFontDatabase::hasFamily(missing.family));
    missing.pointSize = 11;
    missing.bold = true;
    const QFont qt = platform::toQFont(missing);
    EXPECT_EQ(qt.family(), uiFamily);
    EXPECT_EQ(qt.pointSize(), 11);
    EXPECT_TRUE(qt.bold());
    QLabel label;
    platform::applyFont(missing, &label);
    EXPECT_EQ(label.font().family(), uiFamily);
    // The text form still names the absent family, so storing the setting does not lose the
    // choice. The colour is the default of a new setting.
    EXPECT_EQ(FontToString(missing), "\"Tarnwick Absent Family\", 11, [Bold], [clWindowText]");

    FontSetting installed;
    installed.family = "DejaVu Sans";
    EXPECT_EQ(platform::toQFont(installed).family(), "DejaVu Sans");  // a family the system has stays itself
    // The application font is shared by the whole test program, so the former one is put back.
    QGuiApplication::setFont(before);
}

}

/*
 * Checks that a font description survives the trip to text and back, that it converts to and from
 * a Qt font, and that it can be applied to a label. Parsing gives an optional result: loose
 * spacing is accepted, but a missing part, quote or bracket gives no font at all. A family that is
 * not installed is replaced only in the Qt font, while the description and its text keep the name.
 * That case depends on the process-wide application font, which the test changes and then
 * restores.
 */
#include "platform/FontSpec.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(FontSpec, TextFormRoundTrips)
{
    FontSpec font;
    font.family = "MS Sans Serif";
    font.pointSize = 10;
    font.bold = true;
    font.underline = true;
    font.color = clNavy;
    const QString text = FontToString(font);
    EXPECT_EQ(text, "\"MS Sans Serif\", 10, [Bold|Underline], [clNavy]");
    EXPECT_EQ(StringToFont(text), font);

    FontSpec plain;
    plain.family = "Courier New";
    plain.pointSize = 9;
    plain.color = 0x00102030;
    EXPECT_EQ(FontToString(plain), "\"Courier New\", 9, [], [$00102030]");
    EXPECT_EQ(StringToFont(FontToString(plain)), plain);

    FontSpec all = plain;
    // With all four flags set, the expected text also fixes the order in which the style names are
    // written.
    all.bold = all.italic = all.underline = all.strikeout = true;
    all.color = clWindowText;
    EXPECT_EQ(FontToString(all), "\"Courier New\", 9, [Bold|Italic|Underline|Strikeout], [clWindowText]");
    EXPECT_EQ(StringToFont(FontToString(all)), all);
}

TEST(FontSpec, ReadsLooseButWellFormedText)
{
    const auto font = StringToFont("  \"Arial, Narrow\" ,12 ,[ italic | Strikeout|Shadow ],[ clRed ]  ");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->family, "Arial, Narrow");
    EXPECT_EQ(font->pointSize, 12);
    EXPECT_TRUE(font->italic && font->strikeout);
    EXPECT_FALSE(font->bold || font->underline);
    EXPECT_EQ(font->color, clRed);
}

TEST(FontSpec, RejectsTextThatDoesNotParse)
{
    // Sizes of 0 and -11 are refused along with the non-number x, and so is text after the
    // colour's closing bracket.
    const char* bad[] = {
        "", "abc", "Arial, 10, [], [clRed]", "\"Arial\", x, [], [clRed]", "\"Arial\", 10, [], [clBogus]",
        "\"Arial\", 10, []", "\"Arial\" 10, [], [clRed]", "\"Arial\", 0, [], [clRed]",
        "\"Arial\", -11, [], [clRed]", "\"Arial\", 10, Bold, [clRed]", "\"Arial\", 10, [], clRed",
        "\"Arial\", 10, [], [clRed], extra", "\"Arial", "\"",
    };
    for (const char* text : bad)
        EXPECT_FALSE(StringToFont(text)) << text;
}

TEST(FontSpec, QtFontsConvertBothWays)
{
    QFont pixels("DejaVu Sans");
    pixels.setPixelSize(11);
    pixels.setBold(true);
    const FontSpec spec = FontSpec::fromQFont(pixels, clMaroon);
    EXPECT_GT(spec.pointSize, 0);
    EXPECT_TRUE(spec.bold);
    EXPECT_EQ(spec.family, "DejaVu Sans");
    EXPECT_EQ(spec.color, clMaroon);

    const QFont qt = spec.toQFont();
    EXPECT_EQ(qt.family(), "DejaVu Sans");
    EXPECT_EQ(qt.pointSize(), spec.pointSize);
    EXPECT_TRUE(qt.bold());

    QLabel label;
    spec.apply(&label);
    // Maroon must arrive as red 128; with red and blue swapped it would read (0, 0, 128).
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(128, 0, 0));
    EXPECT_EQ(label.font().pointSize(), spec.pointSize);
}

TEST(FontSpec, AMissingFamilyAppliesAsTheApplicationFontButIsKept)
{
    // An installed family other than Qt's own default, so a plain fallback cannot pass by chance.
    const QFont before = QGuiApplication::font();
    QString uiFamily;
    for (const QString& family : QFontDatabase::families())
        if (family != before.family())
            uiFamily = family;
    // The machine needs a second font family, or the fallback could not be told from Qt's own
    // default.
    ASSERT_FALSE(uiFamily.isEmpty());
    QGuiApplication::setFont(QFont(uiFamily));

    FontSpec missing;
    missing.family = "Tarnwick Absent Family";
    ASSERT_FALSE(QFontDatabase::hasFamily(missing.family));
    missing.pointSize = 11;
    missing.bold = true;
    const QFont qt = missing.toQFont();
    EXPECT_EQ(qt.family(), uiFamily);
    EXPECT_EQ(qt.pointSize(), 11);
    EXPECT_TRUE(qt.bold());
    QLabel label;
    // The label goes through apply, so this covers the fallback there as well as in toQFont.
    missing.apply(&label);
    EXPECT_EQ(label.font().family(), uiFamily);
    EXPECT_EQ(FontToString(missing), "\"Tarnwick Absent Family\", 11, [Bold], [clWindowText]");

    FontSpec installed;
    installed.family = "DejaVu Sans";
    EXPECT_EQ(installed.toQFont().family(), "DejaVu Sans");  // a family the system has stays itself
    QGuiApplication::setFont(before);
}

}

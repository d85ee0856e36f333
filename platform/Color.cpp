/*
 * Converts colours to text and back. Writing gives the table's name for a value, or else a
 * hexadecimal number; reading tries the names first and then a number. One table serves both
 * directions: it is scanned in order for writing and hashed by lower-case name for reading.
 */
#include "platform/Color.h"

#include "platform/NumberText.h"

#include <QHash>
#include <iterator>

namespace platform {

namespace {

struct NamedColor {
    TColor value;
    const char* name;
};

// The order decides the name written for a value: the first entry with that value.
constexpr NamedColor kNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"},
    {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"},
    {clMenu, "clMenu"},
    {clMenuBar, "clMenuBar"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuText, "clMenuText"},
    {clNone, "clNone"},
    {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
    // Accepted when read, never written.
    {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"},
};

// System colours occur with 0x80 or 0xFF as the high byte. Both forms are folded into one, so
// 0x80000005 and 0xFF000005 each become clSystemColor | 5 and find the same name. Other colours
// pass unchanged.
TColor canonical(TColor color)
{
    return isSystemColor(color) ? (clSystemColor | (color & 0xFF)) : color;
}

// Built on the first call and kept. The keys are in lower case, so a caller must lower its text
// before the search, as stringToColor() does.
const QHash<QString, TColor>& valuesByName()
{
    static const QHash<QString, TColor> table = [] {
        QHash<QString, TColor> t;
        for (const NamedColor& n : kNames)
            t.insert(QString::fromLatin1(n.name).toLower(), n.value);
        return t;
    }();
    return table;
}

}

bool isSystemColor(TColor color)
{
    // The cast to unsigned makes the shift bring in zeros. Shifted as a signed number, a negative
    // colour would give 0xFFFFFF80 and not 0x80, and neither comparison would match.
    const quint32 high = quint32(color) >> 24;
    return high == 0x80 || high == 0xFF;
}

QString colorToString(TColor color)
{
    const TColor value = canonical(color);
    for (const NamedColor& n : kNames)
        if (n.value == value)
            return QString::fromLatin1(n.name);
    // The number is written from color and not from the folded value, so a system colour without a
    // name keeps its own high byte. The value 0x12AB becomes "$000012AB".
    return u'$' + QStringLiteral("%1").arg(quint32(color), 8, 16, QChar(u'0')).toUpper();
}

// Case and surrounding blanks do not matter. On false, out keeps the value it had.
bool stringToColor(const QString& text, TColor& out)
{
    const QString trimmed = text.trimmed();
    const auto named = valuesByName().constFind(trimmed.toLower());
    if (named != valuesByName().cend()) {
        out = *named;
        return true;
    }
    const auto number = parseInt32(trimmed);
    if (!number)
        return false;
    out = *number;
    return true;
}

}

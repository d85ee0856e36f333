/*
 * Converts a font description to one line of text and back. The writer emits a quoted family
 * followed by three comma-separated fields; the reader first finds where the family ends, then
 * requires exactly those three fields and fills a fresh setting, so a rejected text yields nothing
 * rather than a half-filled font. Styles are joined by a bar because a comma would change the
 * field count.
 */
#include "platform/FontSetting.h"

#include "platform/NumberText.h"

#include <QStringList>

namespace platform {

namespace {

constexpr int kDefaultPointSize = 8;

// "[text]" -> "text"; nothing when the brackets are missing.
std::optional<QString> bracketed(const QString& field)
{
    const QString t = field.trimmed();
    if (t.size() < 2 || t.front() != u'[' || t.back() != u']')
        return std::nullopt;
    return t.mid(1, t.size() - 2).trimmed();
}

}

QString FontToString(const FontSetting& font)
{
    QStringList styles;
    if (font.bold)
        styles << QStringLiteral("Bold");
    if (font.italic)
        styles << QStringLiteral("Italic");
    if (font.underline)
        styles << QStringLiteral("Underline");
    if (font.strikeout)
        styles << QStringLiteral("Strikeout");
    // StringToFont rejects sizes of zero or less, so such a size is written as the default to keep
    // the text readable.
    const int size = font.pointSize > 0 ? font.pointSize : kDefaultPointSize;
    // The multi-argument arg() substitutes in one pass, so a family name containing "%2" is not
    // expanded again.
    return QStringLiteral("\"%1\", %2, [%3], [%4]")
        .arg(font.family, QString::number(size), styles.join(u'|'), colorToString(font.color));
}

std::optional<FontSetting> StringToFont(const QString& text)
{
    const QString t = text.trimmed();
    if (!t.startsWith(u'"'))
        return std::nullopt;
    // The name ends at the first quote that a comma follows; font names hold no quotes.
    qsizetype close = 0;
    qsizetype comma = -1;
    // For "A", 10, [Bold], [clNavy] the search skips the opening quote, finds close = 2 and comma
    // = 3, and the family is the one character between the quotes. Blanks between quote and comma
    // are allowed.
    while ((close = t.indexOf(u'"', close + 1)) > 0) {
        qsizetype next = close + 1;
        while (next < t.size() && t.at(next).isSpace())
            ++next;
        if (next < t.size() && t.at(next) == u',') {
            comma = next;
            break;
        }
    }
    if (comma < 0)
        return std::nullopt;
    FontSetting setting;
    setting.family = t.mid(1, close - 1);
    const QStringList fields = t.mid(comma + 1).split(u',');
    if (fields.size() != 3)
        return std::nullopt;

    const auto size = parseInt32(fields[0]);
    if (!size || *size <= 0)
        return std::nullopt;
    setting.pointSize = *size;

    const auto styles = bracketed(fields[1]);
    if (!styles)
        return std::nullopt;
    // Unknown style words are ignored, and an empty pair of brackets means a plain font; only
    // missing brackets reject the text.
    for (const QString& word : styles->split(u'|', Qt::SkipEmptyParts)) {
        const QString w = word.trimmed();
        if (w.compare(u"Bold", Qt::CaseInsensitive) == 0)
            setting.bold = true;
        else if (w.compare(u"Italic", Qt::CaseInsensitive) == 0)
            setting.italic = true;
        else if (w.compare(u"Underline", Qt::CaseInsensitive) == 0)
            setting.underline = true;
        else if (w.compare(u"Strikeout", Qt::CaseInsensitive) == 0)
            setting.strikeout = true;
    }

    const auto colorName = bracketed(fields[2]);
    if (!colorName || !stringToColor(*colorName, setting.color))
        return std::nullopt;
    return setting;
}

}

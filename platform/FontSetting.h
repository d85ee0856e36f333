#pragma once

#include "platform/Color.h"

#include <QFont>
#include <QString>
#include <optional>

class QWidget;

namespace platform {

// A font as the program keeps it: Qt's font has no colour, the program's fonts do.
struct FontSetting {
    QString family = QStringLiteral("MS Sans Serif");
    int pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    TColor color = clWindowText;

    QFont toQFont() const;
    // Sets the widget's font and its text colours (Text, WindowText, ButtonText).
    void apply(QWidget* widget) const;
    // A pixel-sized font is converted to points with the screen's logical resolution.
    static FontSetting fromQFont(const QFont& font, TColor color = clWindowText);

    bool operator==(const FontSetting&) const = default;
};

// The one text form of a font: `"MS Sans Serif", 10, [Bold|Underline], [clNavy]`.
QString FontToString(const FontSetting& font);
// Reads that form; nothing for a text that does not parse (the caller keeps its default).
std::optional<FontSetting> StringToFont(const QString& text);

}

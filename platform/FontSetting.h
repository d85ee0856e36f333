#pragma once

#include "platform/Color.h"

#include <QString>
#include <optional>

namespace platform {

// A font as the program keeps it: Qt's font has no colour, the program's fonts do. Turning it
// into a painted font is platform/gui/FontPaint.h's part.
struct FontSetting {
    QString family = QStringLiteral("MS Sans Serif");
    int pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    TColor color = clWindowText;

    bool operator==(const FontSetting&) const = default;
};

// The one text form of a font: `"MS Sans Serif", 10, [Bold|Underline], [clNavy]`.
QString FontToString(const FontSetting& font);
// Reads that form; nothing for a text that does not parse (the caller keeps its default).
std::optional<FontSetting> StringToFont(const QString& text);

}

// The font and colour texts of the settings file: whatever reads must write back to a text
// that reads the same, and every colour value survives its text form.

#include "FuzzSupport.h"

#include "platform/Color.h"
#include "platform/FontSetting.h"

#include <cstring>

namespace {

// A system colour is its index (the low byte) alone, whatever its other bits: "$FF000005",
// "$80800005" and "clWindow" are one colour, written as its name.
bool sameColor(TColor a, TColor b)
{
    if (platform::isSystemColor(a) || platform::isSystemColor(b))
        return platform::isSystemColor(a) && platform::isSystemColor(b) && (a & 0xFF) == (b & 0xFF);
    return a == b;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(fuzz::input(data, size));

    TColor color = 0;
    if (platform::stringToColor(text, color)) {
        TColor again = 0;
        FUZZ_CHECK(platform::stringToColor(platform::colorToString(color), again) && sameColor(again, color));
    }
    if (size >= sizeof(qint32)) {
        qint32 value;
        std::memcpy(&value, data, sizeof value);
        TColor again = 0;
        FUZZ_CHECK(platform::stringToColor(platform::colorToString(value), again) && sameColor(again, value));
        (void)platform::isSystemColor(value);
    }

    if (const auto font = platform::StringToFont(text)) {
        FUZZ_CHECK(font->pointSize > 0);
        const QString written = platform::FontToString(*font);
        const auto again = platform::StringToFont(written);
        FUZZ_CHECK(again && sameColor(again->color, font->color));
        platform::FontSetting sameButColor = *again;
        sameButColor.color = font->color;
        FUZZ_CHECK(sameButColor == *font);
        FUZZ_CHECK(platform::FontToString(*again) == written);
    }
    return 0;
}

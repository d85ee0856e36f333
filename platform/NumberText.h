#pragma once

#include <QStringView>
#include <optional>

namespace platform {

// Integer texts as the settings files hold them: blanks around, an optional sign, then decimal
// digits, or a hexadecimal number after "$" or "0x" (files written on Windows may hold those).
// A hexadecimal text fills the type's bits, so "$FFFFFFFF" is -1 as a 32-bit value.
// Anything else, or a value that does not fit, gives no number.
std::optional<qint32> parseInt32(QStringView text);
std::optional<qint64> parseInt64(QStringView text);

}

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The nine Unix permission boxes of the attributes dialog (owner, group, public; each read,
// write, execute) and the mode text that goes out with "SITE CHMOD". The mode text is the
// three octal digits without leading zeros ("755", "44", "0").
namespace permissionbits {

using Boxes = std::array<bool, 9>;

// Characters 2 to 10 of a listing's permission field; only the exact lower-case letters
// "rwxrwxrwx" in their places count, so "s", "S", "t", "T", "-" or a missing character leave
// the box clear.
Boxes fromAttributes(QStringView attributes);

// The sum of the checked boxes' weights (400, 200, 100, 40, ..., 1) as decimal text.
QString modeText(const Boxes& boxes);

// The boxes of a mode text of one to three octal digits; nothing for any other text.
std::optional<Boxes> fromModeText(QStringView mode);

// "SITE CHMOD <mode> <target>". Nothing when the mode is no octal mode text or the target is
// empty or holds CR, LF or NUL: such a line would change another file or carry a second
// command.
std::optional<QByteArray> chmodCommand(QStringView mode, const QByteArray& target);

}

#include "core/commands/PermissionBits.h"

namespace permissionbits {

namespace {

constexpr char kLetters[] = "rwxrwxrwx";
constexpr int kWeights[9] = {400, 200, 100, 40, 20, 10, 4, 2, 1};

bool isOctalModeText(QStringView mode)
{
    if (mode.isEmpty() || mode.size() > 3)
        return false;
    for (QChar c : mode)
        if (c < QLatin1Char('0') || c > QLatin1Char('7'))
            return false;
    return true;
}

}  // namespace

Boxes fromAttributes(QStringView attributes)
{
    Boxes boxes{};
    for (int i = 0; i < 9; ++i) {
        const qsizetype at = i + 1;
        boxes[size_t(i)] = at < attributes.size() && attributes[at] == QLatin1Char(kLetters[i]);
    }
    return boxes;
}

QString modeText(const Boxes& boxes)
{
    int mode = 0;
    for (int i = 0; i < 9; ++i)
        if (boxes[size_t(i)])
            mode += kWeights[i];
    return QString::number(mode);
}

std::optional<Boxes> fromModeText(QStringView mode)
{
    if (!isOctalModeText(mode))
        return std::nullopt;
    // Right-aligned: "44" is group 4, public 4.
    const QString padded = QString(3 - mode.size(), QLatin1Char('0')) + mode.toString();
    Boxes boxes{};
    for (int digit = 0; digit < 3; ++digit) {
        const int value = padded[digit].unicode() - '0';
        for (int bit = 0; bit < 3; ++bit)
            boxes[size_t(digit * 3 + bit)] = (value & (4 >> bit)) != 0;
    }
    return boxes;
}

std::optional<QByteArray> chmodCommand(QStringView mode, const QByteArray& target)
{
    if (!isOctalModeText(mode) || target.isEmpty())
        return std::nullopt;
    if (target.contains('\r') || target.contains('\n') || target.contains('\0'))
        return std::nullopt;
    return "SITE CHMOD " + mode.toLatin1() + ' ' + target;
}

}

#include "dialogs/PasswordBox.h"

#include "core/sites/PasswordScrambler.h"

#include <QKeyEvent>

namespace PasswordBox {

bool isRevealKey(const QKeyEvent* key)
{
    // The mask drops other modifiers, such as the keypad flag, before the exact comparison.
    const auto mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    return key->key() == Qt::Key_P && mods == (Qt::ShiftModifier | Qt::ControlModifier);
}

QString unscrambledOrEmpty(const QString& scrambled)
{
    try {
        return ScramblePassword(false, scrambled);
    } catch (const ScrambleError&) {
        return QString();
    }
}

}

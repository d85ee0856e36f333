#pragma once

#include <QString>

class QKeyEvent;

// What the site dialogs' password boxes share.
namespace PasswordBox {

// Shift+Ctrl+P (Alt not looked at): the user asks to see the password in clear.
bool isRevealKey(const QKeyEvent* key);
// The stored password in clear; a damaged value gives the empty text, so the rest of the site
// still shows.
QString unscrambledOrEmpty(const QString& scrambled);

}

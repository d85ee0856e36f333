#pragma once

#include <QString>

class QCheckBox;

// The three-state "PASV" box of the site dialogs and the first digit of the site options:
// grayed "3" (as the preferences say), checked "2" (passive), clear "1" (active).
namespace SiteOptionsBox {

QString modeDigit(const QCheckBox* box);
// Sets the box from the first character of options; any other character leaves it alone.
void setModeFromOptions(QCheckBox* box, const QString& options);

}

#pragma once

#include <QString>

namespace platform {

// The program's folder for every settings, list, statistics, history and log file: the
// executable's folder when a "Tarnwick.ini" already stands there (portable use), else
// $XDG_CONFIG_HOME/Tarnwick (by default ~/.config/Tarnwick), created with mode 0700.
// No trailing slash.
QString dataFolder();

// The full path of a file named by the program in the data folder.
QString dataFile(const QString& name);

}

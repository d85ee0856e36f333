#pragma once

#include <QString>

// Where downloads and viewed files go locally.
namespace ViewFolder {

// "Download Directory" (with a trailing "/") unless it is empty, or "Use Temp" is on and the
// file is for viewing; then the program's private temporary folder.
QString DownloadFolder(const QString& downloadDirectory, bool useTemp, bool forViewing);

// A folder of this process in the system's temporary folder (mode 0700, unique name), made on
// first use and ending in "/"; empty when it cannot be made. Viewed files are written there
// with mode 0600, out of reach of other users.
QString privateTempFolder();

// Removes the private folder with everything in it; called when the program ends.
void removePrivateTempFolder();

}

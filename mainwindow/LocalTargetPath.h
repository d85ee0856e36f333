#pragma once

#include <QString>

// Rules for the local files a download writes, so that a name from a server can never place a
// file outside the folder the user chose and a failed download never damages the file it was
// meant to replace.
namespace LocalTargetPath {

// An absolute path with no "." or ".." component and no NUL: what a download may write to.
bool isSafe(const QString& path);

// A fresh, empty file beside the target (mode 0600) into which the download goes; empty when it
// cannot be made. The caller moves it over the target on success or removes it.
QString makePartialFile(const QString& target);

// Replaces target by the completed partial file; a replaced file keeps its permissions, a new
// one gets the usual rw-r--r--, or rw------- when private. False (and the partial file
// removed) when that fails.
bool commitPartialFile(const QString& partial, const QString& target, bool privateFile = false);

}

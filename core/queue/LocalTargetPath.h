#pragma once

#include <QString>

// Rules for the local files a download writes, so that a name from a server can never place a
// file outside the folder the user chose and a failed download never damages the file it was
// meant to replace.
namespace LocalTargetPath {

// An absolute path with no "." or ".." component and no NUL: what a download may write to.
bool isSafe(const QString& path);

// An unused, unguessable name beside the target for the download to write to; empty when none
// is found. The caller moves it over the target on success or removes it. The file is not made
// here: a file truncated and then rewritten is forced to disk on close by some file systems,
// which would halve the speed of every download.
QString partialFileName(const QString& target);

// Replaces target by the completed partial file; a replaced file keeps its permissions, a new
// one keeps the mode it was created with, or rw------- when private. False (and the partial file
// removed) when that fails.
bool commitPartialFile(const QString& partial, const QString& target, bool privateFile = false);

}

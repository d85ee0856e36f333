#pragma once

// The answer to "the local file already exists": the modal result of the file-exists dialog.
enum FileExistsAction : int {
    faOverwrite = 1,
    faResume = 2,
    faRename = 3,
    faSkip = 4,
};

// A dialog result outside 1..4 (closed by the window manager, Esc) is a skip: never overwrite
// a file the user was not asked about.
inline FileExistsAction fileExistsActionFromResult(int result)
{
    return result >= faOverwrite && result <= faSkip ? static_cast<FileExistsAction>(result) : faSkip;
}

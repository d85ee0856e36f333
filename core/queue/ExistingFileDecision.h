#pragma once

#include "core/settings/FileExistsAction.h"

#include <QString>
#include <functional>
#include <optional>

// What a download does with a local file that already stands where it would write.
struct ExistingFileChoice {
    bool download = true;  // false: skip the file
    bool resume = false;   // continue at the end of the local file
    QString localFile;     // where to write (a new name after a rename)
};

// The questions the decision may ask, and how it looks at the disk.
struct ExistingFileQuestions {
    std::function<bool(const QString& path)> exists;
    std::function<FileExistsAction(const QString& localFile)> askAction;
    // The new name for a renamed download; nullopt when the prompt is cancelled.
    std::function<std::optional<QString>(const QString& localFile)> askNewName;
};

// "On Local Duplicate": 0 ask, 1 overwrite, 2 resume, 3 skip; any other value asks. After an
// automatic reconnect (resumeAfterReconnect) the interrupted file resumes without a question;
// noAsk overwrites. A renamed target that exists as well is asked about again; cancelling the
// rename skips the file.
ExistingFileChoice decideExistingFile(const QString& localFile, bool noAsk, bool resumeAfterReconnect,
                                      int onLocalDuplicate, const ExistingFileQuestions& questions);

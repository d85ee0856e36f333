/*
 * Settles whether a download overwrites, resumes, is skipped or goes to another name. Fixed
 * answers come first, and only then does a loop question the user until a free name or a final
 * answer is reached. Disk and prompts are touched solely through the callbacks.
 */
#include "core/queue/ExistingFileDecision.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A bare name typed into the rename prompt stays in the folder of the file it replaces.
QString resolveNewName(const QString& original, const QString& answer)
{
    if (QFileInfo(answer).isAbsolute())
        return answer;
    // With /dl/a.txt as the original, b.txt becomes /dl/b.txt; after a second rename the folder is
    // that of the latest name.
    return QFileInfo(original).absoluteDir().filePath(answer);
}

}

ExistingFileChoice decideExistingFile(const QString& localFile, bool noAsk, bool resumeAfterReconnect,
                                      int onLocalDuplicate, const ExistingFileQuestions& questions)
{
    ExistingFileChoice choice;
    choice.localFile = localFile;
    choice.resume = resumeAfterReconnect;
    // The resume flag is already set here, so a reconnect resumes even when noAsk is set too.
    if (noAsk || resumeAfterReconnect)
        return choice;
    switch (onLocalDuplicate) {
    case 1: return choice;
    // Resume is set only if there is a file to continue; otherwise this is a plain download.
    case 2: choice.resume = questions.exists(localFile); return choice;
    case 3: choice.download = !questions.exists(localFile); return choice;
    default: break;
    }
    // A free name ends the loop with download still true and resume still false.
    while (questions.exists(choice.localFile)) {
        switch (questions.askAction(choice.localFile)) {
        case faOverwrite: return choice;
        case faResume: choice.resume = true; return choice;
        case faRename: {
            const std::optional<QString> answer = questions.askNewName(choice.localFile);
            if (!answer || answer->trimmed().isEmpty()) {
                choice.download = false;
                return choice;
            }
            choice.localFile = resolveNewName(choice.localFile, *answer);
            break;
        }
        case faSkip: choice.download = false; return choice;
        }
    }
    return choice;
}

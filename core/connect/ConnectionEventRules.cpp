#include "core/connect/ConnectionEventRules.h"

#include <array>

namespace connection_rules {

StatusLineAction statusLineAction(const QString& line, bool loggedIn)
{
    StatusLineAction action;
    action.sendQuit = line.toLower().contains(QLatin1String("530 please login with user and pass."));
    action.loginReset = line.startsWith(QLatin1String("331"));
    action.loginDetected = !loggedIn && line.startsWith(QLatin1String("230"));
    return action;
}

QString failureText(int transType)
{
    static const std::array<const char*, 15> texts = {
        "Change Dir failure", "Make Dir failure", "Delete failure",         "Remove Dir failure",
        "List failure",       "Rename failure",   "Upload Restore failure", "Download Restore failure",
        "Download failure",   "Upload failure",   "Upload Append failure",  "ReInit failure",
        "Allocate failure",   "NList failure",    "Command failure"};
    if (transType < 0 || transType >= int(texts.size()))
        return {};
    return QString::fromLatin1(texts[size_t(transType)]);
}

bool isLastReplyLine(const QString& line)
{
    return line.size() >= 4 && line[3] == QLatin1Char(' ');
}

bool armsAutomaticReconnect(bool wasLoggedIn, bool userLogoff, bool replacing, bool restoreResume, int queueCount,
                            bool shuttingDown)
{
    return wasLoggedIn && !userLogoff && !replacing && restoreResume && queueCount > 0 && !shuttingDown;
}

}

#pragma once

#include <QString>

// What a side does with the texts its connection reports, kept apart from the widgets.
namespace connection_rules {

struct StatusLineAction {
    bool sendQuit = false;       // "530 Please login with USER and PASS.": give up this session
    bool loginReset = false;     // "331 ...": a login is under way
    bool loginDetected = false;  // the first "230 ..." of a login
};

StatusLineAction statusLineAction(const QString& line, bool loggedIn);

// The panel text for a failed command of the given TCmdType value; empty for 15 and above.
QString failureText(int transType);

// The last line of a reply: its fourth character is a blank ("230 ok", not "230-more").
bool isLastReplyLine(const QString& line);

// Whether a lost connection brings the side back by itself: only for a side that was logged in
// and lost it without being asked (not by Disconnect, not by switching to another site), with
// "RestoreResume" on, a queue to go on with, and the program not exiting.
bool armsAutomaticReconnect(bool wasLoggedIn, bool userLogoff, bool replacing, bool restoreResume, int queueCount,
                            bool shuttingDown);

}

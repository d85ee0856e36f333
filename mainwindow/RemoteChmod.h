#pragma once

#include "core/Side.h"

#include <QByteArray>
#include <QList>
#include <QString>

class RemoteSelectionHost;

// A file or folder whose permissions are to change: the name or path as the server spells it,
// and as it is shown.
struct ChmodTarget {
    QByteArray raw;
    QString shown;
};

// The chmod of the attributes dialog on one side: what it acts on (the selected rows of the
// side's list, or the folder selected in its tree) and the "SITE CHMOD" of every target,
// judged by its reply and reported on the console.
class RemoteChmod {
public:
    RemoteChmod(RemoteSelectionHost& host, Side side) : host_(host), side_(side) {}

    // The permission field of the first selected row (not the parent entry); empty when the
    // tree is meant or no row is selected.
    QString permissionsText(bool selectionFromList) const;
    // Every selected row but the parent entry, in list order; or the tree's selected folder by
    // its full path. Empty when there is nothing to change.
    QList<ChmodTarget> targets(bool selectionFromList) const;

    struct Result {
        int changed = 0;  // answered 2xx
        int failed = 0;   // refused
        int unsent = 0;   // not sent: the batch was refused or stopped
    };
    // Sends the mode to every target. A batch holding a name that cannot be sent is refused
    // whole, before anything changes; a lost connection or a server that does not know the
    // command stops it. Lists the side again when anything changed.
    Result run(const QString& mode, const QList<ChmodTarget>& targets);

private:
    void report(const QString& text, bool error) const;

    RemoteSelectionHost& host_;
    Side side_;
};

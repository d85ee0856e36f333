#pragma once

#include "core/connect/DataConnectionMode.h"

#include <QString>
#include <optional>

// The arguments of one connect of a side, as texts the way a site section, quick connect or the
// command line give them. The password lives here in memory only; it is never part of a message.
struct ConnectRequest {
    QString siteName;  // display name ("]" and "[" as typed)
    QString host;
    QString port;  // text; empty means 21
    QString user;
    QString password;
    QString options;  // SiteOptions: data-connection mode digit, then the FXP method digit
    QString startPath;
};

// What a request means once its texts are checked.
struct CheckedConnect {
    quint16 port = 21;
    int dataConnectionMode = dcmByAltList;
    int normalFxp = 0;
};

// Checks a request before anything of the side is touched. Port: digits only, 1..65535, empty
// is 21. Options: a first digit outside 1..3 (or none) is taken as 3, a second character other
// than a digit as 0, since a bad stored value must not leave a side that lists nothing.
// Returns the reason when the request cannot be connected (the text never repeats the values).
std::optional<QString> checkConnectRequest(const ConnectRequest& request, CheckedConnect& out);

// Host names, dotted addresses included: letters, digits, ".", "-" and "_" only.
bool isPlausibleHostName(const QString& host);

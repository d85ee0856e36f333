#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Pure rules of the remote delete: which listed names may become rows of the delete list, and
// how its paths are compared. A delete never leaves the folder the user chose.
namespace deleteplan {

enum class ChildName {
    Take,    // a plain name inside the folder
    Ignore,  // "." and "..": the folder itself and its parent, never rows
    Refuse,  // a name that would reach outside the folder or carry a second command
};

// Empty, "/x", "../x", "a\b" (a separator of either kind), CR, LF or NUL: refused.
ChildName classifyChildName(QByteArrayView name);

// The folder with its trailing separator and the name: "/pub/" + "a" gives "/pub/a".
QByteArray childPath(const QByteArray& folder, const QByteArray& name);

// Whether two remote paths name the same folder, a trailing separator aside.
bool samePath(QByteArrayView a, QByteArrayView b);

}

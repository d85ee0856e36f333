#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Copies and moves of files and folders between two local folders, as a drag between the two
// local lists asks. Each item is built in a hidden staging folder beside its target and takes
// its name only once complete, so a failure leaves no partial target; an existing target is
// never overwritten.
namespace LocalCopy {

struct Failure {
    QString name;    // the item's name
    QString reason;  // why it failed, for the user
};

// Copies (move: moves) each source path into targetFolder under its own name. Returns one
// failure per item that could not be copied or moved; the others are done.
QList<Failure> copyInto(const QStringList& sources, const QString& targetFolder, bool move);

}

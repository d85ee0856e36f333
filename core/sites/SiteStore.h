#pragma once

#include "core/sites/SiteRecord.h"

#include <QString>
#include <QStringList>

// The writing side of the stored sites in "Tarnwick.ini": the site sections and the list
// "_Sites_". Every operation is one atomic write of the file, so a failure (which throws
// platform::IniWriteError) leaves the file as it was: a rename never loses the site it moves.
class SiteStore {
public:
    explicit SiteStore(QString iniPath);

    enum class Refusal {
        None,
        EmptyName,     // a site needs a name
        ReservedName,  // the name of one of the program's own sections ("_Main_", ...)
        ListFull,      // every key a reader looks at is taken
        NameTaken,     // a rename onto another stored site
    };
    static QString refusalText(Refusal refusal, const QString& name);

    // Display names listed in "_Sites_", in stored order.
    QStringList names() const;
    SiteRecord read(const QString& displayName) const;

    // Stores the site under its name; a name already listed (letters compared without regard to
    // case, as the ini file compares section names) keeps its key and has its section replaced.
    Refusal save(const QString& displayName, const SiteRecord& site);
    // Takes the site off the list and erases its section.
    void remove(const QString& displayName);
    // Stores the site under newName and removes oldName, in one write. A change of letter case
    // only is a rename of the same site; a site that was never saved is added under newName.
    Refusal rename(const QString& oldName, const QString& newName, const SiteRecord& site);

    // Section names as the ini file compares them: A-Z without regard to case, all else exact.
    static bool sameSectionName(const QString& a, const QString& b);
    static QString foldedSectionName(const QString& name);  // equal for names the ini takes as one

private:
    static Refusal checkName(const QString& displayName);
    static int indexOf(const QStringList& sections, const QString& section);
    QString iniPath_;
};

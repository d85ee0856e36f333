#pragma once

#include <QString>
#include <QStringList>

// The quick-connect history "History.dat": one entry per line, newest first, each line the
// entry's plain text (see join) scrambled on its own.
namespace HistoryFile {

inline constexpr const char* kFileName = "History.dat";
inline constexpr int kShownEntries = 15;  // lines read; a write keeps one more

// The plain entries of the file: at most the first 15 lines, up to the first empty line. A line
// that does not unscramble is skipped; a missing or unreadable file gives no entries.
QStringList load(const QString& path);

// Writes entry before the loaded ones unless it is one of them (then nothing is written and
// false returned). The file is replaced atomically; throws platform::IniWriteError.
bool add(const QString& path, const QStringList& loaded, const QString& entry);

struct Fields {
    QString server, user, password, port, path;
    bool operator==(const Fields&) const = default;
};
// The plain text of an entry. Fields without ":" give the plain form server:user:password:
// port:path, which older versions read too. When a server, user, password or port holds a ":",
// the plain form would shift the fields after it: such an entry begins with a mark character
// and holds every field with "%" and ":" written as "%25" and "%3A".
QString join(const Fields& fields);
// Either form back into its fields. A plain entry is split at its first four ":", so its path
// keeps any further ":".
Fields split(const QString& entry);
// An anonymous login is kept as the user "anonymous" (any letter case) with the e-mail as password.
bool isAnonymousLogin(const Fields& fields);

}

#pragma once

#include "platform/IniDocument.h"
#include "platform/IniWriteError.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// One read or write operation on a settings file. The constructor reads and parses the file
// once (a missing or unreadable file is empty); reads come from that image. Writes change the
// image at once and reach the disk only through save(), one atomic replacement per user action.
//
// Values read as Windows reads them: trimmed, and a value enclosed in one pair of double or
// single quotes reads without them. A value that would not survive that (blanks at its ends,
// enclosing quotes of its own) is written inside an extra pair of double quotes.
class IniFile {
public:
    explicit IniFile(const QString& path);

    const QString& path() const { return path_; }

    QString readString(const QString& section, const QString& key, const QString& def) const;
    int readInteger(const QString& section, const QString& key, int def) const;
    qint64 readInt64(const QString& section, const QString& key, qint64 def) const;
    bool readBool(const QString& section, const QString& key, bool def) const;
    bool valueExists(const QString& section, const QString& key) const;
    bool sectionExists(const QString& section) const;  // true when it holds a key
    QStringList readSections() const;
    QStringList readSectionKeys(const QString& section) const;
    // A list kept as "s0", "s1", ...: read up to the first missing or empty value, at most
    // maxEntries values.
    QStringList readList(const QString& section, int maxEntries = 3001) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeInt64(const QString& section, const QString& key, qint64 value);
    void writeBool(const QString& section, const QString& key, bool value);  // "1" / "0"
    void deleteKey(const QString& section, const QString& key);
    void eraseSection(const QString& section);
    // Replaces the section by the list as "s0", "s1", ...
    void writeList(const QString& section, const QStringList& values);

    bool hasUnsavedChanges() const { return !changes_.isEmpty(); }

    // Writes this object's changes: under the lock file "<path>.lock" the file is read again,
    // the changes are replayed onto it (so another instance's changes to other keys are kept)
    // and the result replaces the file atomically with mode 0600. Does nothing without changes.
    // Throws IniWriteError("Unable to write to <path>").
    void save();

private:
    struct Change {
        enum Kind { Set, DeleteKey, EraseSection } kind;
        QString section;
        QString key;
        QString rawValue;
    };
    static void apply(IniDocument& doc, const Change& change);
    void record(Change change);

    QString path_;
    IniDocument doc_;
    QList<Change> changes_;
};

// Site names become section names with "]" as U+00FF and "[" as U+00FE (written as the single
// bytes 0xFF and 0xFE), and back.
QString escapeSectionName(const QString& name);
QString unescapeSectionName(const QString& section);

}

/*
 * Gives typed access to a settings file through an in-memory document and a list of pending
 * changes. Reads fetch the stored text, strip enclosing quotes and parse it as needed. Each write
 * becomes a change record that is applied to the image immediately and kept in order, so that save
 * can replay the same records on a freshly read copy of the file under a lock.
 */
#include "platform/IniFile.h"

#include "platform/AtomicFile.h"
#include "platform/FileLock.h"
#include "platform/NumberText.h"

namespace platform {

namespace {

constexpr int kLockWaitMs = 5000;

bool isQuote(QChar ch)
{
    return ch == u'"' || ch == u'\'';
}

// Both ends must be the same quote character, and the length check keeps a lone quote from
// counting as its own pair.
bool enclosedInQuotes(const QString& value)
{
    return value.size() >= 2 && isQuote(value.front()) && value.back() == value.front();
}

QString unquoted(const QString& stored)
{
    return enclosedInQuotes(stored) ? stored.mid(1, stored.size() - 2) : stored;
}

// The inverse of unquoted(): a value that is itself "x" in quotes is stored with a second pair
// around it, and reading strips just the outer one. Blanks at the ends would be trimmed by the
// parser unless quoted.
QString storedForm(const QString& value)
{
    if (enclosedInQuotes(value) || value != value.trimmed())
        return u'"' + value + u'"';
    return value;
}

}

IniFile::IniFile(const QString& path) : path_(path)
{
    QByteArray data;
    if (readWholeFile(path_, data))
        doc_ = IniDocument::parse(data);
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    const QString* raw = doc_.rawValue(section, key);
    return raw ? unquoted(*raw) : def;
}

// The default is returned for a missing key and also for text that is not a number or does not fit
// the type.
int IniFile::readInteger(const QString& section, const QString& key, int def) const
{
    const QString* raw = doc_.rawValue(section, key);
    if (!raw)
        return def;
    return parseInt32(unquoted(*raw)).value_or(def);
}

qint64 IniFile::readInt64(const QString& section, const QString& key, qint64 def) const
{
    const QString* raw = doc_.rawValue(section, key);
    if (!raw)
        return def;
    return parseInt64(unquoted(*raw)).value_or(def);
}

// Goes through the integer reader: "2" is true, while a word such as "true" does not parse and
// gives the default.
bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    return doc_.rawValue(section, key) != nullptr;
}

bool IniFile::sectionExists(const QString& section) const
{
    return doc_.sectionHasKeys(section);
}

QStringList IniFile::readSections() const
{
    return doc_.sections();
}

QStringList IniFile::readSectionKeys(const QString& section) const
{
    return doc_.keys(section);
}

QStringList IniFile::readList(const QString& section, int maxEntries) const
{
    QStringList values;
    for (int i = 0; i < maxEntries; ++i) {
        const QString value = readString(section, QStringLiteral("s%1").arg(i), QString());
        if (value.isEmpty())
            break;
        values.append(value);
    }
    return values;
}

void IniFile::record(Change change)
{
    // Applied before the move below, which leaves the record's strings unspecified.
    apply(doc_, change);
    changes_.append(std::move(change));
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    record({Change::Set, section, key, storedForm(value)});
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    record({Change::Set, section, key, QString::number(value)});
}

void IniFile::writeInt64(const QString& section, const QString& key, qint64 value)
{
    record({Change::Set, section, key, QString::number(value)});
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    record({Change::Set, section, key, value ? QStringLiteral("1") : QStringLiteral("0")});
}

void IniFile::deleteKey(const QString& section, const QString& key)
{
    record({Change::DeleteKey, section, key, {}});
}

void IniFile::eraseSection(const QString& section)
{
    record({Change::EraseSection, section, {}, {}});
}

void IniFile::writeList(const QString& section, const QStringList& values)
{
    // Without erasing first, a shorter list would leave old entries behind: writing two values
    // over four would still read back "s2" and "s3".
    eraseSection(section);
    for (int i = 0; i < values.size(); ++i)
        writeString(section, QStringLiteral("s%1").arg(i), values[i]);
}

void IniFile::apply(IniDocument& doc, const Change& change)
{
    switch (change.kind) {
    case Change::Set: doc.setRawValue(change.section, change.key, change.rawValue); break;
    case Change::DeleteKey: doc.removeKey(change.section, change.key); break;
    case Change::EraseSection: doc.eraseSection(change.section); break;
    }
}

void IniFile::save()
{
    if (changes_.isEmpty())
        return;
    FileLock lock(path_ + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWaitMs))
        throw IniWriteError(path_);
    // Another instance may have written since this object read the file: start from what is
    // on disk now. A file that exists but cannot be read is never replaced by a partial image.
    QByteArray current;
    if (!readWholeFile(path_, current))
        throw IniWriteError(path_);
    IniDocument merged = IniDocument::parse(current);
    // The order matters: writeList records an erase followed by its values, and replaying them
    // otherwise would wipe the new entries.
    for (const Change& change : std::as_const(changes_))
        apply(merged, change);
    writeFileAtomically(path_, merged.serialize());
    // Reached only once the write has returned without throwing, so after a failure the pending
    // changes are still there for another save. From here on, reads also see what other instances
    // had written. The lock is released by its destructor on each way out.
    doc_ = std::move(merged);
    changes_.clear();
}

// Needed because the parser ends a header name at the first "]": the name "a[1]" written unescaped
// as a header would be read back as "a[1".
QString escapeSectionName(const QString& name)
{
    QString out = name;
    out.replace(u']', QChar(0xFF)).replace(u'[', QChar(0xFE));
    return out;
}

QString unescapeSectionName(const QString& section)
{
    QString out = section;
    out.replace(QChar(0xFF), u']').replace(QChar(0xFE), u'[');
    return out;
}

}

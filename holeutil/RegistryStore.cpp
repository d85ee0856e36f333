#include "holeutil/RegistryStore.h"

#include "holeutil/AtomicFile.h"

#include <QDir>
#include <QFile>

namespace lurno {

namespace {
const QString RootPrefix = QStringLiteral("HKEY_CURRENT_USER\\");

// Line breaks must be escaped as well as quotes and backslashes, because parse() splits the text
// at newlines before it looks at any quoting. unquote() reverses this.
QString quoted(const QString& s)
{
    QString out = QStringLiteral("\"");
    for (QChar c : s) {
        if (c == u'\\' || c == u'"')
            out += u'\\', out += c;
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out + u'"';
}

// Reads a quoted string starting at pos (on the opening quote); pos ends after the closing one.
std::optional<QString> unquote(const QString& line, qsizetype& pos)
{
    if (pos >= line.size() || line[pos] != u'"')
        return std::nullopt;
    QString out;
    for (++pos; pos < line.size(); ++pos) {
        QChar c = line[pos];
        if (c == u'"') {
            ++pos;
            return out;
        }
        if (c == u'\\') {
            if (++pos >= line.size())
                return std::nullopt;
            c = line[pos];
            // Apart from n and r, an escaped character stands for itself, which covers both the
            // backslash and the quote.
            out += c == u'n' ? QChar(u'\n') : c == u'r' ? QChar(u'\r') : c;
        } else {
            out += c;
        }
    }
    // The line ended before a closing quote.
    return std::nullopt;
}
}

RegistryStore::RegistryStore(QString filePath) : filePath_(std::move(filePath)) {}

QString RegistryStore::userStorePath()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/lurno/registry.reg");
}

void RegistryStore::load()
{
    // Cleared before the file is opened, so a file that cannot be read leaves an empty store and
    // not the old contents.
    keys_.clear();
    QFile f(filePath_);
    if (f.open(QIODevice::ReadOnly))
        parse(f.readAll());
}

bool RegistryStore::save(QString* error) const
{
    return writeFileAtomically(filePath_, serialize(), error);
}

QByteArray RegistryStore::serialize() const
{
    QString out = QStringLiteral("REGEDIT4\n");
    for (const Key& key : keys_) {
        out += QStringLiteral("\n[") + RootPrefix + key.path + QStringLiteral("]\n");
        for (const Value& v : key.values) {
            out += quoted(v.name) + u'=';
            // Integers are written as eight hex digits padded with zeros: 255 becomes
            // dword:000000ff.
            if (v.isString)
                out += quoted(v.text);
            else
                out += QStringLiteral("dword:%1").arg(v.dword, 8, 16, QChar(u'0'));
            out += u'\n';
        }
    }
    return out.toUtf8();
}

void RegistryStore::parse(const QByteArray& text)
{
    Key* current = nullptr;
    bool skipping = true;  // values outside a key of ours are ignored
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString path = line.mid(1, line.size() - 2);
            skipping = !path.startsWith(RootPrefix, Qt::CaseInsensitive) || path.size() == RootPrefix.size();
            if (!skipping) {
                const QString sub = path.mid(RootPrefix.size());
                createKey(sub);
                current = findKey(sub);
            }
            continue;
        }
        if (skipping || !current || !line.startsWith(u'"'))
            continue;
        qsizetype pos = 0;
        const std::optional<QString> name = unquote(line, pos);
        if (!name || pos >= line.size() || line[pos] != u'=')
            continue;
        const QString data = line.mid(pos + 1);
        if (data.startsWith(QStringLiteral("dword:"), Qt::CaseInsensitive)) {
            bool ok = false;
            const QString hex = data.mid(6);
            const quint32 value = hex.size() >= 1 && hex.size() <= 8 ? hex.toUInt(&ok, 16) : 0;
            if (ok)
                writeInteger(current->path, *name, value);
        } else {
            qsizetype at = 0;
            const std::optional<QString> s = unquote(data, at);
            if (s && at == data.size())
                writeString(current->path, *name, *s);
        }
    }
}

RegistryStore::Key* RegistryStore::findKey(const QString& key)
{
    for (Key& k : keys_)
        if (k.path.compare(key, Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

const RegistryStore::Key* RegistryStore::findKey(const QString& key) const
{
    return const_cast<RegistryStore*>(this)->findKey(key);
}

const RegistryStore::Value* RegistryStore::findValue(const QString& key, const QString& name) const
{
    if (const Key* k = findKey(key))
        for (const Value& v : k->values)
            if (v.name.compare(name, Qt::CaseInsensitive) == 0)
                return &v;
    return nullptr;
}

bool RegistryStore::keyExists(const QString& key) const
{
    return findKey(key) != nullptr;
}

void RegistryStore::createKey(const QString& key)
{
    if (!findKey(key))
        keys_.append(Key{key, {}});
}

bool RegistryStore::valueExists(const QString& key, const QString& name) const
{
    return findValue(key, name) != nullptr;
}

std::optional<qint32> RegistryStore::readInteger(const QString& key, const QString& name) const
{
    const Value* v = findValue(key, name);
    if (!v || v->isString)
        return std::nullopt;
    // The upper half of the range turns negative: a stored ffffffff reads as -1.
    return qint32(v->dword);
}

std::optional<QString> RegistryStore::readString(const QString& key, const QString& name) const
{
    const Value* v = findValue(key, name);
    if (!v || !v->isString)
        return std::nullopt;
    return v->text;
}

// Finds the value or appends an empty one, creating the key when needed. The reference lasts only
// until the next change to the lists, so the writers fill it at once.
RegistryStore::Value& RegistryStore::valueForWrite(const QString& key, const QString& name)
{
    createKey(key);
    Key* k = findKey(key);
    for (Value& v : k->values)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    Value v;
    v.name = name;
    k->values.append(v);
    return k->values.back();
}

void RegistryStore::writeInteger(const QString& key, const QString& name, quint32 value)
{
    Value& v = valueForWrite(key, name);
    v.isString = false;
    v.dword = value;
    // The field of the other type is reset, so a value that changes type keeps nothing of its
    // former content.
    v.text.clear();
}

void RegistryStore::writeString(const QString& key, const QString& name, const QString& value)
{
    Value& v = valueForWrite(key, name);
    v.isString = true;
    v.dword = 0;
    v.text = value;
}

void RegistryStore::deleteValue(const QString& key, const QString& name)
{
    // A missing key is not created, and a key stays in the store even when its last value goes.
    if (Key* k = findKey(key))
        k->values.removeIf([&](const Value& v) { return v.name.compare(name, Qt::CaseInsensitive) == 0; });
}

}

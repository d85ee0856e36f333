#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace lurno {

// lurno's registry: typed values (DWORD or string) under keys, kept in one human-editable
// file in a REGEDIT4-like syntax. Key and value names compare case-insensitively; values
// keep the order in which they were first written. Only save() touches the file.
class RegistryStore {
public:
    explicit RegistryStore(QString filePath);
    // $XDG_CONFIG_HOME/lurno/registry.reg (~/.config when unset).
    static QString userStorePath();

    const QString& filePath() const { return filePath_; }
    // A missing file is an empty store; lines that cannot be read are skipped.
    void load();
    bool save(QString* error) const;

    bool keyExists(const QString& key) const;
    void createKey(const QString& key);
    bool valueExists(const QString& key, const QString& name) const;
    // nullopt when the value is missing or is not a DWORD; DWORDs read as signed 32 bits.
    std::optional<qint32> readInteger(const QString& key, const QString& name) const;
    // nullopt when the value is missing or is not a string.
    std::optional<QString> readString(const QString& key, const QString& name) const;
    void writeInteger(const QString& key, const QString& name, quint32 value);
    void writeString(const QString& key, const QString& name, const QString& value);
    void deleteValue(const QString& key, const QString& name);

    QByteArray serialize() const;
    void parse(const QByteArray& text);

private:
    struct Value {
        QString name;
        bool isString = false;
        quint32 dword = 0;
        QString text;
    };
    struct Key {
        QString path;
        QList<Value> values;
    };
    Key* findKey(const QString& key);
    const Key* findKey(const QString& key) const;
    const Value* findValue(const QString& key, const QString& name) const;
    Value& valueForWrite(const QString& key, const QString& name);

    QString filePath_;
    QList<Key> keys_;
};

}

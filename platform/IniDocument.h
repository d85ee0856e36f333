#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// The parsed image of one ini file with Windows profile semantics: section and key names match
// case-insensitively for A-Z, the first occurrence wins (sections of the same name count as
// one), names and values are trimmed. Lines the parser does not understand (comments, blank
// lines, garbage) are kept byte for byte when the file is written again; changed lines are
// written in the text codec's form. Every line ends with CR LF on output.
class IniDocument {
public:
    IniDocument() { blocks_.append(Block{}); }
    static IniDocument parse(const QByteArray& data);
    QByteArray serialize() const;

    // The stored text of a key (trimmed, quotes not yet removed), or nullptr when missing.
    const QString* rawValue(const QString& section, const QString& key) const;
    bool sectionHasKeys(const QString& section) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    void setRawValue(const QString& section, const QString& key, const QString& value);
    void removeKey(const QString& section, const QString& key);
    void eraseSection(const QString& section);

private:
    struct Line {
        QByteArray raw;
        bool isKey = false;
        QString key;
        QString value;
    };
    // A header and the lines up to the next one; the first block has no header and holds
    // whatever precedes the first section.
    struct Block {
        bool hasHeader = false;
        QByteArray headerRaw;
        QString name;
        QList<Line> lines;
    };
    struct Location {
        int block;
        int line;
    };
    struct Section {
        QString name;                   // spelling of its first header
        QList<int> blocks;              // every block of this name, in file order
        QHash<QString, Location> keys;  // folded key name -> first occurrence
    };

    static Line parseLine(const QByteArray& raw, bool& isHeader, QString& headerName);
    void indexSection(const QString& folded);
    void rebuildIndex();
    int lastKeyLine(const Block& block) const;

    QList<Block> blocks_;
    QHash<QString, Section> sections_;  // folded section name -> section
    QStringList sectionOrder_;          // folded names in order of first appearance
};

// Folds A-Z to a-z and nothing else, as the profile functions compare names.
QString foldAsciiCase(const QString& text);

}

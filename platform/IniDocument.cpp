/*
 * Holds an ini file as blocks of raw lines plus an index from folded names to positions in those
 * blocks. Parsing splits the data into lines, starts a new block at each header and then builds
 * the index; lookups go through the index, and output is made from the raw bytes alone. The index
 * stores plain block and line numbers, so an edit that moves keys or blocks must bring it up to
 * date before the next lookup.
 */
#include "platform/IniDocument.h"

#include "platform/TextCodec.h"

#include <QSet>

namespace platform {

// Lower case lies 32 above upper case in ASCII. Letters outside A-Z stay as they are, so "Ä" and
// "ä" remain different names.
QString foldAsciiCase(const QString& text)
{
    QString out = text;
    for (QChar& ch : out) {
        const char16_t u = ch.unicode();
        if (u >= 'A' && u <= 'Z')
            ch = QChar(char16_t(u + 32));
    }
    return out;
}

namespace {

QString normalizedName(const QString& name)
{
    return foldAsciiCase(name.trimmed());
}

// A line break inside a name or value would split the line and corrupt the file.
QString withoutLineBreaks(QString text)
{
    for (QChar& ch : text)
        if (ch == u'\r' || ch == u'\n')
            ch = u' ';
    return text;
}

bool isBlank(const QByteArray& raw)
{
    return raw.trimmed().isEmpty();
}

}

// Sorts a line into header, key or opaque text. The split is at the first equals sign: " a = b=c "
// gives key "a" and value "b=c". A line starting with "=" has no key, and one starting with "["
// but lacking "]" stays opaque even if it contains "=". Opaque lines carry only their raw bytes.
IniDocument::Line IniDocument::parseLine(const QByteArray& raw, bool& isHeader, QString& headerName)
{
    Line line;
    line.raw = raw;
    isHeader = false;
    // Byte order marks where a line begins go with the blanks around them (joined files hold
    // more than one): a key that kept one would be written without it and then be lost.
    const QString text = decodeTextLine(raw);
    qsizetype start = 0;
    while (start < text.size() && (text[start].isSpace() || text[start] == QChar(0xFEFF)))
        ++start;
    const QString trimmed = QStringView(text).sliced(start).trimmed().toString();
    if (trimmed.startsWith(u'[')) {
        // The name ends at the first "]"; text after it is not part of the name but survives in
        // the block's raw header.
        const qsizetype close = trimmed.indexOf(u']');
        if (close > 0) {
            isHeader = true;
            headerName = trimmed.mid(1, close - 1).trimmed();
        }
        return line;
    }
    if (trimmed.startsWith(u';'))
        return line;
    const qsizetype eq = trimmed.indexOf(u'=');
    if (eq <= 0)
        return line;
    const QString key = trimmed.left(eq).trimmed();
    if (key.isEmpty())
        return line;
    line.isKey = true;
    line.key = key;
    line.value = trimmed.mid(eq + 1).trimmed();
    return line;
}

IniDocument IniDocument::parse(const QByteArray& data)
{
    IniDocument doc;
    for (const QByteArray& raw : splitLines(data)) {
        bool isHeader = false;
        QString headerName;
        Line line = parseLine(raw, isHeader, headerName);
        if (isHeader) {
            Block block;
            block.hasHeader = true;
            block.headerRaw = raw;
            block.name = headerName;
            doc.blocks_.append(block);
        } else {
            // last() is valid even before the first header, because the constructor puts a
            // headerless block into every new document.
            doc.blocks_.last().lines.append(std::move(line));
        }
    }
    doc.rebuildIndex();
    return doc;
}

// Only raw bytes are written, so code that changes a line's value must also renew its raw form or
// the change is lost on output.
QByteArray IniDocument::serialize() const
{
    QByteArray out;
    for (const Block& block : blocks_) {
        if (block.hasHeader)
            out.append(block.headerRaw).append("\r\n");
        for (const Line& line : block.lines)
            out.append(line.raw).append("\r\n");
    }
    return out;
}

// Needed whenever block numbers may have shifted. With headers [A], [B], [a] after the headerless
// block 0, section "a" gets the display name "A" and blocks 1 and 3, and the order is "a", "b".
void IniDocument::rebuildIndex()
{
    sections_.clear();
    sectionOrder_.clear();
    for (int b = 0; b < blocks_.size(); ++b) {
        if (!blocks_[b].hasHeader)
            continue;
        const QString folded = foldAsciiCase(blocks_[b].name);
        auto it = sections_.find(folded);
        if (it == sections_.end()) {
            it = sections_.insert(folded, Section{blocks_[b].name, {}, {}});
            sectionOrder_.append(folded);
        }
        it->blocks.append(b);
    }
    for (const QString& folded : std::as_const(sectionOrder_))
        indexSection(folded);
}

// Recomputes the key positions of one section; enough after lines were removed from its blocks,
// since other sections' line numbers have not moved. The folded name must already be in the index,
// because operator[] would otherwise insert an empty section.
void IniDocument::indexSection(const QString& folded)
{
    Section& section = sections_[folded];
    section.keys.clear();
    for (int b : std::as_const(section.blocks)) {
        const QList<Line>& lines = blocks_[b].lines;
        for (int l = 0; l < lines.size(); ++l) {
            if (!lines[l].isKey)
                continue;
            const QString foldedKey = foldAsciiCase(lines[l].key);
            if (!section.keys.contains(foldedKey))  // the first occurrence wins
                section.keys.insert(foldedKey, Location{b, l});
        }
    }
}

// The result points into the stored line, so use or copy it before the document is changed again.
const QString* IniDocument::rawValue(const QString& section, const QString& key) const
{
    const auto sec = sections_.constFind(normalizedName(section));
    if (sec == sections_.cend())
        return nullptr;
    const auto loc = sec->keys.constFind(normalizedName(key));
    if (loc == sec->keys.cend())
        return nullptr;
    return &blocks_[loc->block].lines[loc->line].value;
}

bool IniDocument::sectionHasKeys(const QString& section) const
{
    const auto sec = sections_.constFind(normalizedName(section));
    return sec != sections_.cend() && !sec->keys.isEmpty();
}

QStringList IniDocument::sections() const
{
    QStringList names;
    names.reserve(sectionOrder_.size());
    for (const QString& folded : sectionOrder_)
        names.append(sections_.value(folded).name);
    return names;
}

// Walks the lines instead of the key hash, which has no order: names come back in file order,
// spelled as at their first occurrence.
QStringList IniDocument::keys(const QString& section) const
{
    QStringList names;
    const auto sec = sections_.constFind(normalizedName(section));
    if (sec == sections_.cend())
        return names;
    QSet<QString> seen;
    for (int b : sec->blocks)
        for (const Line& line : blocks_[b].lines)
            if (line.isKey && !seen.contains(foldAsciiCase(line.key))) {
                seen.insert(foldAsciiCase(line.key));
                names.append(line.key);
            }
    return names;
}

// Gives -1 for a block without keys, so that the caller's "+ 1" places a new key directly under
// the header.
int IniDocument::lastKeyLine(const Block& block) const
{
    for (int l = int(block.lines.size()) - 1; l >= 0; --l)
        if (block.lines[l].isKey)
            return l;
    return -1;
}

// Three cases: an existing key is rewritten at its first occurrence, keeping its stored spelling;
// a new key joins the first block of its section; a new section is appended at the end. Each case
// updates the index itself, without a full rebuild.
void IniDocument::setRawValue(const QString& sectionName, const QString& keyName, const QString& rawValue)
{
    const QString name = withoutLineBreaks(sectionName).trimmed();
    const QString key = withoutLineBreaks(keyName).trimmed();
    const QString value = withoutLineBreaks(rawValue);
    const QString folded = foldAsciiCase(name);
    const QString foldedKey = foldAsciiCase(key);

    auto sec = sections_.find(folded);
    if (sec != sections_.end()) {
        const auto loc = sec->keys.constFind(foldedKey);
        if (loc != sec->keys.cend()) {
            Line& line = blocks_[loc->block].lines[loc->line];
            line.value = value;
            line.raw = encodeTextLine(line.key + u'=' + value);
            return;
        }
        // After the section's last key: only blank and comment lines move, so the index holds.
        const int b = sec->blocks.first();
        // With lines "; note", "a=1" and a blank one, the last key is at 1, so the new key goes in
        // at 2 and the blank line moves to 3.
        const int at = lastKeyLine(blocks_[b]) + 1;
        blocks_[b].lines.insert(at, Line{encodeTextLine(key + u'=' + value), true, key, value});
        sec->keys.insert(foldedKey, Location{b, at});
        return;
    }

    Block& last = blocks_.last();
    // An empty headerless block counts as blank, so the first section of a new file gets no empty
    // line above it; a bare header with no lines does get one below it.
    const bool lastIsBlank = last.lines.isEmpty() ? !last.hasHeader : isBlank(last.lines.last().raw);
    if (!lastIsBlank)
        last.lines.append(Line{});  // a blank line between sections, for the reader's eye
    Block block;
    block.hasHeader = true;
    block.name = name;
    block.headerRaw = encodeTextLine(u'[' + name + u']');
    block.lines.append(Line{encodeTextLine(key + u'=' + value), true, key, value});
    blocks_.append(block);
    sections_.insert(folded,
                     Section{name, {int(blocks_.size()) - 1}, {{foldedKey, Location{int(blocks_.size()) - 1, 0}}}});
    sectionOrder_.append(folded);
}

// Removes the key's duplicates from all blocks of the section too; otherwise a later one would
// become the first occurrence and the key would seem to come back. The header stays, so sections()
// still lists a section emptied this way while sectionHasKeys() is false.
void IniDocument::removeKey(const QString& section, const QString& key)
{
    const QString folded = normalizedName(section);
    const auto sec = sections_.find(folded);
    if (sec == sections_.end())
        return;
    const QString foldedKey = normalizedName(key);
    if (!sec->keys.contains(foldedKey))
        return;
    for (int b : std::as_const(sec->blocks))
        blocks_[b].lines.removeIf([&](const Line& line) { return line.isKey && foldAsciiCase(line.key) == foldedKey; });
    indexSection(folded);
}

// Comments inside the section's blocks go with it. Later blocks move down, hence the full rebuild.
// The headerless block is never removed, which keeps blocks_.last() valid for setRawValue.
void IniDocument::eraseSection(const QString& section)
{
    const QString folded = normalizedName(section);
    if (!sections_.contains(folded))
        return;
    blocks_.removeIf([&](const Block& block) { return block.hasHeader && foldAsciiCase(block.name) == folded; });
    rebuildIndex();
}

}

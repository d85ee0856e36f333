// Settings files: the ini reader, and its writer in a round trip. What a file holds is read,
// written to a new file through the writer, saved and read again: it must give the same data.

#include "FuzzSupport.h"

#include "platform/IniFile.h"
#include "platform/TextCodec.h"

namespace {

using platform::IniDocument;
using platform::IniFile;

// The parsed image keeps every line byte for byte: serializing and parsing again changes nothing.
void checkDocumentRoundTrip(const QByteArray& text)
{
    const IniDocument doc = IniDocument::parse(text);
    const QByteArray written = doc.serialize();
    const QList<QByteArray> lines = platform::splitLines(text);
    FUZZ_CHECK(written == lines.join("\r\n") + (lines.isEmpty() ? "" : "\r\n"));
    const IniDocument again = IniDocument::parse(written);
    FUZZ_CHECK(again.serialize() == written);
    FUZZ_CHECK(again.sections() == doc.sections());
    for (const QString& section : doc.sections()) {
        FUZZ_CHECK(again.keys(section) == doc.keys(section));
        FUZZ_CHECK(again.sectionHasKeys(section) == doc.sectionHasKeys(section));
        for (const QString& key : doc.keys(section)) {
            const QString* before = doc.rawValue(section, key);
            const QString* after = again.rawValue(section, key);
            FUZZ_CHECK(before && after && *before == *after);
        }
    }
}

// A line break becomes a blank when written (it would split the line), by design.
bool writable(const QString& text)
{
    return !text.contains(u'\r') && !text.contains(u'\n');
}

struct Entry {
    QString section, key, value;
};

void checkWriterRoundTrip(const QByteArray& text)
{
    const QString source = fuzz::scratchFile(QStringLiteral("source.ini"));
    fuzz::writeFile(source, text);
    const IniFile read(source);
    QList<Entry> entries;
    for (const QString& section : read.readSections())
        for (const QString& key : read.readSectionKeys(section)) {
            FUZZ_CHECK(read.valueExists(section, key));
            const QString value = read.readString(section, key, QString());
            (void)read.readInteger(section, key, 7);
            (void)read.readInt64(section, key, 7);
            if (writable(section) && writable(key) && writable(value))
                entries.append({section, key, value});
        }
    (void)read.readList(QStringLiteral("_Sites_"));

    const QString copy = fuzz::scratchFile(QStringLiteral("copy.ini"));
    IniFile writer(copy);
    for (const Entry& e : entries)
        writer.writeString(e.section, e.key, e.value);
    writer.save();
    const IniFile reread(copy);
    for (const Entry& e : entries) {
        FUZZ_CHECK(reread.valueExists(e.section, e.key));
        FUZZ_CHECK(reread.readString(e.section, e.key, QString()) == e.value);
    }
    QStringList sectionsWithKeys;
    for (const QString& section : read.readSections())
        if (read.sectionExists(section))
            sectionsWithKeys.append(section);
    FUZZ_CHECK(reread.readSections().size() <= sectionsWithKeys.size());
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text = fuzz::input(data, size);
    checkDocumentRoundTrip(text);
    checkWriterRoundTrip(text);
    return 0;
}

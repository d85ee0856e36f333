// "History.dat": a file as found on disk loads without harm, and the quick-connect entries
// written by add() load back exactly.

#include "FuzzSupport.h"

#include "core/sites/HistoryFile.h"

namespace {

// The scrambler's format maps a NUL byte to 0xFF (its arithmetic is modulo 255), so a text with
// NUL cannot come back; no field of a quick connect holds one.
bool storable(const QString& entry)
{
    return !entry.isEmpty() && !entry.contains(QChar(u'\0'));
}

void checkFileAsFound(const QByteArray& text)
{
    const QString path = fuzz::scratchFile(QStringLiteral("found.dat"));
    fuzz::writeFile(path, text);
    const QStringList entries = HistoryFile::load(path);
    FUZZ_CHECK(entries.size() <= HistoryFile::kShownEntries);
    for (const QString& entry : entries) {
        const HistoryFile::Fields fields = HistoryFile::split(entry);
        // Written again, an entry keeps its fields (the text itself may come back in the
        // other form: an escaped entry that needs no escapes is written plain).
        if (entry.count(u':') >= 4)
            FUZZ_CHECK(HistoryFile::split(HistoryFile::join(fields)) == fields);
        (void)HistoryFile::isAnonymousLogin(fields);
    }
}

void checkWrittenEntries(const QByteArray& text)
{
    QStringList plain;
    for (const QByteArray& line : text.split('\n')) {
        const QString entry = QString::fromUtf8(line);
        if (storable(entry) && !plain.contains(entry))
            plain.append(entry);
    }
    if (plain.isEmpty())
        return;
    const QString newest = plain.takeFirst();
    const QStringList loaded = plain.mid(0, HistoryFile::kShownEntries);
    const QString path = fuzz::scratchFile(QStringLiteral("written.dat"));
    FUZZ_CHECK(HistoryFile::add(path, loaded, newest));
    const QStringList expected = (QStringList{newest} + loaded).mid(0, HistoryFile::kShownEntries);
    FUZZ_CHECK(HistoryFile::load(path) == expected);
    FUZZ_CHECK(!HistoryFile::add(path, expected, newest));
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text = fuzz::input(data, size);
    checkFileAsFound(text);
    checkWrittenEntries(text);
    return 0;
}

// Listing lines as a server sends them: the Unix and MS-DOS style row parser, its field
// splitter, date readers and colour stripping, and the engine's column lists.

#include "FuzzSupport.h"

#include "core/listing/ListingLineParser.h"
#include "engine/TFTPUnixList.h"

namespace {

// Tells whether part is a view into whole's own bytes, by address and not by content. An empty
// part passes first, since its pointer may be null or lie elsewhere.
bool within(QByteArrayView part, QByteArrayView whole)
{
    return part.isEmpty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

void checkRow(const ParsedListingLine& parsed, QByteArrayView line)
{
    const ListingItem& r = parsed.item;
    FUZZ_CHECK(!r.rawName.isEmpty());
    FUZZ_CHECK(r.rawName != "." && r.rawName != "..");
    FUZZ_CHECK(line.contains(r.rawName));
    FUZZ_CHECK(r.name == decodeServerText(r.rawName));
    FUZZ_CHECK(r.kind >= ListingKind::Folder && r.kind <= ListingKind::File);
    FUZZ_CHECK(r.size >= 0);
    FUZZ_CHECK(r.sizeKnown || r.size == 0);
    // A date needs a valid time with it, but a time without a date passes.
    FUZZ_CHECK(!r.date.isValid() || r.time.isValid());
    // The texts made on demand must work for every row.
    (void)r.sizeText();
    (void)r.dateKey();
    (void)r.nameIsSendable();
}

void checkLine(QByteArrayView line, ListingLineParser& unix, ListingLineParser& nt, const QDateTime& now)
{
    for (ListingLineParser* parser : {&unix, &nt})
        if (const auto parsed = parser->parse(line))
            checkRow(*parsed, line);

    const ListingFields f = splitListingFields(line, ' ');
    FUZZ_CHECK(f.count >= 0 && f.count <= 9);
    for (int i = 0; i < f.count; ++i) {
        FUZZ_CHECK(within(f.field[size_t(i)], line));
        // Only the ninth field, index 8, may be empty.
        FUZZ_CHECK(i == 8 || !f.field[size_t(i)].isEmpty());
    }
    const QStringList texts = SplitListingLine(QString::fromLatin1(line), u' ');
    // Latin-1 turns each byte into one character, so the decoding cannot make the two splitters'
    // counts differ.
    FUZZ_CHECK(texts.size() == f.count);

    FUZZ_CHECK(within(stripAnsiColor(line), line));
    // The whole line goes in, month name or not, and the result must still be a month from 1 to
    // 12.
    const int month = MonthNumber(line);
    FUZZ_CHECK(month >= 1 && month <= 12);
    if (const auto d = parseUnixListDate(line, now))
        FUZZ_CHECK(d->date.isValid() && d->time.isValid());
    if (const auto d = parseNtListDate(line))
        FUZZ_CHECK(d->date.isValid() && d->time.isValid());

    TFTPUnixList columns;
    columns.ParseLine(line.toByteArray());
    FUZZ_CHECK(columns.ColumnCount == int(columns.Columns.size()));
    FUZZ_CHECK(columns.NameList.size() == (columns.ColumnCount > 7 ? 1 : 0));
    qsizetype kept = 0;
    for (const QByteArray& c : columns.Columns)
        kept += c.size();
    // Splitting may drop spaces and nothing else: "a  bc" has 5 bytes and 2 spaces, so its columns
    // must hold 3 bytes.
    FUZZ_CHECK(kept == line.size() - line.count(' '));
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text = fuzz::input(data, size);
    // A fixed "now" keeps every run of an input alike.
    const QDateTime now(QDate(2026, 2, 28), QTime(23, 59));
    ListingLineParser unix(false, now), nt(true, now);
    qsizetype start = 0;
    // With <= the empty line after a final line break is checked too: "a" plus a break gives "a"
    // and then an empty line, and empty input gives one empty line.
    while (start <= text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        QByteArrayView line = QByteArrayView(text).sliced(start, end - start);
        // Only one CR goes; any before it stay in the line for the parsers.
        if (line.endsWith('\r'))
            line.chop(1);
        checkLine(line, unix, nt, now);
        start = end + 1;
    }
    return 0;
}

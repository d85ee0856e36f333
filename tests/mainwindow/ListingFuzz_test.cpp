/*
 * Feeds random and damaged lines to a Unix and an NT listing parser and checks that whatever row
 * comes out is plausible. mutate and randomLine build the lines from one seeded generator, and the
 * rows collected on the way are sorted at the end by columns 0 to 5. A second test times a single
 * very long line.
 */
#include "core/listing/ListingLineParser.h"
#include "core/listing/ListingSort.h"
#include "mainwindow/ListingRowBuilder.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

const QByteArray kSeeds[] = {
    "drwxr-xr-x    2 1000     1000         4096 Jan 12 12:34 pub",
    "-rw-r--r--   1 ftp      ftp          1024 Mar  3  1998 my file.txt",
    "lrwxrwxrwx   1 root     root           11 Jan  1 10:00 lnk -> /usr/bin",
    "lrwxrwxrwx 1 root 11 Jan 1 10:00 lnk -> target",
    "-rw-r--r-- 1 1024 Jan 1 10:00 a.txt",
    "05-12-98  10:30AM       <DIR>          docs",
    "05-12-98  12:15PM                 2048 my file.txt",
    "drwxr-xr-x 2 u g 1 Jan 1 2020 \x1b[01;34mpub\x1b[0m",
};

// Makes one to six edits: insert a byte from the alphabet, remove one, cut off the rest, or insert
// up to 39 blanks. A cut at 0 empties the line, so the edits after it must cope with an empty one.
QByteArray mutate(QByteArray line, QRandomGenerator& rng)
{
    static const char alphabet[] = " :-<>\x1bm0123456789abcdJFDIRAPM\t\r\n\xff\xc3";
    const int edits = 1 + int(rng.bounded(6));
    for (int e = 0; e < edits; ++e) {
        const int pos = line.isEmpty() ? 0 : int(rng.bounded(line.size() + 1));
        switch (rng.bounded(4)) {
        // The minus one keeps the terminating zero of the literal out of the choice.
        case 0: line.insert(pos, alphabet[rng.bounded(int(sizeof alphabet) - 1)]); break;
        case 1:
            if (!line.isEmpty())
                line.remove(std::min(pos, int(line.size()) - 1), 1);
            break;
        case 2: line.truncate(pos); break;
        case 3: line.insert(pos, QByteArray(int(rng.bounded(40)), ' ')); break;
        }
    }
    return line;
}

QByteArray randomLine(QRandomGenerator& rng)
{
    QByteArray line(int(rng.bounded(120)), '\0');
    for (char& c : line)
        c = char(rng.bounded(256));
    return line;
}

// Random and mutated lines, for a bounded time: every line either gives a sane row or none.
TEST(ListingFuzz, RandomAndMutatedLinesNeverBreakTheParser)
{
    // The fixed seed repeats the same sequence of lines on every run; how far a run gets depends
    // on the clock.
    QRandomGenerator rng(20260615);
    const QDateTime now(QDate(2026, 2, 28), QTime(23, 59));
    ListingLineParser unix(false, now), nt(true, now);
    std::vector<ListingItem> rows;
    QElapsedTimer clock;
    clock.start();
    int lines = 0;
    while (clock.elapsed() < 1500) {
        // About one line in four is pure noise. The 8 is the number of seeds and has to change
        // along with kSeeds.
        const QByteArray line = rng.bounded(4) == 0 ? randomLine(rng) : mutate(kSeeds[rng.bounded(8)], rng);
        for (ListingLineParser* p : {&unix, &nt}) {
            const auto parsed = p->parse(line);
            if (!parsed)
                continue;
            const ListingItem& r = parsed->item;
            ASSERT_FALSE(r.rawName.isEmpty());
            ASSERT_NE(r.rawName, ".");
            ASSERT_NE(r.rawName, "..");
            // The raw name must be an unbroken run of bytes from the line, not something put
            // together.
            ASSERT_TRUE(line.contains(r.rawName));
            ASSERT_TRUE(r.kind >= ListingKind::Folder && r.kind <= ListingKind::File);
            ASSERT_GE(r.size, 0);
            if (rows.size() < 20000)
                rows.push_back(r);
        }
        for (QByteArrayView l : splitListingText(line))
            ASSERT_LE(l.size(), line.size());
        ++lines;
    }
    EXPECT_GT(lines, 1000);
    // No order is checked here; the sorts only have to cope with such rows and return.
    for (int column = 0; column < 6; ++column)
        for (int direction = 0; direction < 3; ++direction)
            sortListing(rows, column, direction, column % 2 == 0);
}

// A hostile line with a long run of blanks costs one pass, not one per blank.
TEST(ListingFuzz, LongBlankRunsStayLinear)
{
    ListingLineParser parser(false, QDateTime::currentDateTime());
    const QByteArray line = "-rw-r--r-- 1 u g 1 Jan 1 12:34 " + QByteArray(2'000'000, ' ') + "x";
    QElapsedTimer clock;
    clock.start();
    const auto parsed = parser.parse(line);
    ASSERT_TRUE(parsed);
    // One blank ends the time field and the other two million belong to the name, which makes
    // 2,000,001 bytes with the x.
    EXPECT_EQ(parsed->item.rawName.size(), 2'000'001);
    EXPECT_LT(clock.elapsed(), 2000);
}

}  // namespace

// Queue files: every line the reader takes is a valid entry, and writing the entries and
// reading them again gives the same queue.

#include "FuzzSupport.h"

#include "core/queue/QueueFile.h"

namespace {

bool holdsSeparator(const QByteArray& wire)
{
    return wire.contains(char(0xFF)) || wire.contains(char(0xFE)) || wire.contains(char(0xFA));
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text = fuzz::input(data, size);
    const QueueFile::Contents read = QueueFile::parse(text);
    const qsizetype lineCount = text.count('\n') + 1;
    for (int bad : read.badLines)
        FUZZ_CHECK(bad >= 1 && bad <= lineCount);
    FUZZ_CHECK(read.entries.size() + read.badLines.size() <= lineCount);
    for (const QueueEntry& e : read.entries) {
        FUZZ_CHECK(!e.source.isEmpty() && !e.target.isEmpty());
        FUZZ_CHECK(e.kind >= qkFolder && e.kind <= qkFile);
        FUZZ_CHECK(isValidQueueDirection(e.direction));
    }

    const QByteArray written = QueueFile::serialize(read.entries);
    const QueueFile::Contents again = QueueFile::parse(written);
    FUZZ_CHECK(again.badLines.isEmpty());
    FUZZ_CHECK(again.entries.size() == read.entries.size());
    for (qsizetype i = 0; i < read.entries.size(); ++i) {
        const QueueEntry& a = read.entries[i];
        const QueueEntry& b = again.entries[i];
        FUZZ_CHECK(a.kind == b.kind && a.direction == b.direction);
        FUZZ_CHECK(a.source == b.source && a.target == b.target && a.size == b.size);
        // A remote path keeps its bytes, unless they hold a separator: then its shown text is kept.
        if (!holdsSeparator(a.sourceWire()))
            FUZZ_CHECK(a.sourceWire() == b.sourceWire());
        if (!holdsSeparator(a.targetWire()))
            FUZZ_CHECK(a.targetWire() == b.targetWire());
    }
    // Once written, a queue reads back entry for entry.
    FUZZ_CHECK(QueueFile::parse(QueueFile::serialize(again.entries)).entries == again.entries);
    return 0;
}

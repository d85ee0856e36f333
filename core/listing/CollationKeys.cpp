#include "core/listing/CollationKeys.h"

#include "core/listing/OnThreads.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <memory>

namespace {

// A collator set up as QCollator sets up its own for a case-sensitive comparison: normalization
// on, the locale's default strength, digits compared one by one, punctuation not ignored.
// QCollator's keys compare as byte strings, and ICU's keys hold no zero byte but their last,
// so ranking the keys without it by their bytes gives QCollator's order.
struct Collator {
    explicit Collator(const QLocale& locale)
    {
        const QByteArray name = locale.bcp47Name().replace('-', '_').toLatin1();
        UErrorCode status = U_ZERO_ERROR;
        handle = ucol_open(name.constData(), &status);
        if (U_FAILURE(status)) {
            close();
            return;
        }
        const auto set = [&](UColAttribute attribute, UColAttributeValue value) {
            ucol_setAttribute(handle, attribute, value, &status);
        };
        set(UCOL_NORMALIZATION_MODE, UCOL_ON);
        set(UCOL_STRENGTH, UCOL_DEFAULT_STRENGTH);
        set(UCOL_NUMERIC_COLLATION, UCOL_OFF);
        set(UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE);
        if (U_FAILURE(status))
            close();
    }
    ~Collator() { close(); }
    Collator(const Collator&) = delete;
    Collator& operator=(const Collator&) = delete;

    void close()
    {
        if (handle)
            ucol_close(handle);
        handle = nullptr;
    }

    // The length of the text's key without its final zero; the key is written into
    // [to, to + room) when that length is less than room.
    qsizetype key(const QString& text, char* to, qsizetype room) const
    {
        const int32_t length = ucol_getSortKey(
            handle, reinterpret_cast<const UChar*>(text.utf16()), int32_t(std::min<qsizetype>(text.size(), INT32_MAX)),
            reinterpret_cast<uint8_t*>(to), int32_t(std::min<qsizetype>(room, INT32_MAX)));
        return std::max<int32_t>(length, 1) - 1;
    }

    UCollator* handle = nullptr;
};

// A few bytes of key per UTF-16 unit is the usual; a share that runs out of room is finished
// by the calling thread.
qsizetype roomFor(const QString& text)
{
    return 16 + 3 * text.size();
}

}  // namespace

std::optional<ByteTexts> collationKeys(const std::vector<const QString*>& texts, const QLocale& locale)
{
    const Collator collator(locale);
    if (!collator.handle)
        return std::nullopt;
    const size_t n = texts.size();
    const size_t shares = sharesFor(n);
    const auto first = [&](size_t s) { return n * s / shares; };
    // Each share writes its keys into a block of its own, made here: what a thread allocates
    // stays in its own arena, and the program's resident size would grow with each listing.
    struct Share {
        std::unique_ptr<char[]> bytes;
        qsizetype room = 0;
    };
    std::vector<Share> share(shares);
    for (size_t s = 0; s < shares; ++s) {
        for (size_t i = first(s); i < first(s + 1); ++i)
            share[s].room += roomFor(*texts[i]);
        share[s].bytes = std::make_unique_for_overwrite<char[]>(size_t(share[s].room));
    }
    constexpr qsizetype kLeftOver = -1;  // a key that did not fit, made below
    std::vector<qsizetype> length(n);
    onThreads(shares, [&](size_t s) {
        Share& mine = share[s];
        qsizetype used = 0;
        for (size_t i = first(s); i < first(s + 1); ++i) {
            const qsizetype made = collator.key(*texts[i], mine.bytes.get() + used, mine.room - used);
            length[i] = made < mine.room - used ? made : kLeftOver;
            used += std::max<qsizetype>(length[i], 0);
        }
    });
    std::vector<qsizetype> start(n + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        const bool leftOver = length[i] == kLeftOver;
        start[i + 1] = start[i] + (leftOver ? collator.key(*texts[i], nullptr, 0) : length[i]);
    }
    // One byte more for the final zero of a key made here.
    std::vector<char> bytes(static_cast<size_t>(start[n]) + 1);
    for (size_t s = 0; s < shares; ++s) {
        const char* from = share[s].bytes.get();
        for (size_t i = first(s); i < first(s + 1); ++i) {
            const qsizetype size = start[i + 1] - start[i];
            if (length[i] == kLeftOver) {
                collator.key(*texts[i], bytes.data() + start[i], size + 1);
            } else {
                std::copy_n(from, size, bytes.begin() + std::ptrdiff_t(start[i]));
                from += size;
            }
        }
        share[s].bytes.reset();
    }
    bytes.pop_back();
    return ByteTexts(std::move(bytes), std::move(start));
}

/*
 * Stores a listing as one block of bytes plus a line count, and splits and decodes it again on
 * each join(). The count must agree with what splitListingText() finds, so append() expects a line
 * without CR or LF inside.
 */
#include "core/listing/RawListing.h"

#include "core/listing/ListingItem.h"

void RawListing::clear()
{
    bytes_ = QByteArray();
    lines_ = 0;
}

void RawListing::append(QByteArrayView line)
{
    bytes_.append(line);
    bytes_.append("\r\n", 2);
    ++lines_;
}

void RawListing::assign(QByteArray received)
{
    bytes_ = std::move(received);
    bytes_.squeeze();  // a receive buffer grows by doubling: keep only what the listing holds
    lines_ = int(splitListingText(bytes_).size());
}

QString RawListing::join(const QString& separator) const
{
    QString out;
    out.reserve(bytes_.size());
    bool first = true;
    for (QByteArrayView line : splitListingText(bytes_)) {
        // A flag, not a test for empty output, so an empty first line still gets its separator.
        if (!first)
            out += separator;
        first = false;
        out += decodeServerText(line);
    }
    return out;
}

std::vector<QByteArrayView> splitListingText(QByteArrayView text)
{
    std::vector<QByteArrayView> lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.push_back(text.sliced(start, i - start));
        // Takes CR LF as one break; "a\n\nb" still gives an empty middle line.
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.push_back(text.sliced(start));
    return lines;
}

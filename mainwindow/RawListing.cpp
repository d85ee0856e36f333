/*
 * Holds a directory listing as one run of raw bytes with a line count beside it, and turns it into
 * text in join, line by line.
 */
#include "mainwindow/RawListing.h"

#include "mainwindow/ListingItem.h"
#include "mainwindow/ListingRowBuilder.h"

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
    // Lines are counted with the same split that join walks, so both agree on a received block.
    lines_ = int(splitListingText(bytes_).size());
}

QString RawListing::join(const QString& separator) const
{
    QString out;
    out.reserve(bytes_.size());
    bool first = true;
    for (QByteArrayView line : splitListingText(bytes_)) {
        if (!first)
            out += separator;
        first = false;
        out += decodeServerText(line);
    }
    return out;
}

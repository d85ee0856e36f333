#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>

// Image indices of a remote list row; the tree and the queue use the same numbers.
namespace ListingKind {
constexpr int Parent = 0;
constexpr int Folder = 1;
constexpr int Link = 2;
constexpr int File = 3;
}

// Marks (state index) of a row or tree node.
namespace ListingMark {
constexpr int Plain = 0;
constexpr int Skip = 1;
constexpr int Favorite = 2;
}

// One row of a remote list. The name is kept twice: the bytes exactly as the server sent them
// (what goes back into CWD, RETR, ...) and the text shown. Size and date are stored as values;
// their texts are made when asked for, so a long listing does not format what nobody looks at.
struct ListingItem {
    QString name;
    QByteArray rawName;
    qint64 size = 0;
    bool sizeKnown = true;  // false when the size field was no number: shown empty, never "empty file"
    QDate date;             // invalid: the listing date could not be read
    QTime time;
    QString owner;
    QString group;
    QString attributes;
    int kind = ListingKind::File;
    int mark = ListingMark::Plain;
    bool cut = false;

    // Collation ranks for sorting by name, owner and group; -1 until computed.
    int nameRank = -1;
    int ownerRank = -1;
    int groupRank = -1;

    static ListingItem parentRow();
    bool isParentRow() const { return kind == ListingKind::Parent; }
    bool isFolderLike() const { return kind == ListingKind::Folder || kind == ListingKind::Link; }
    // A name that holds CR, LF or NUL can be shown but must never be sent in a command.
    bool nameIsSendable() const;

    QString sizeText() const;
    QString dateText() const;
    // Orders dates: unreadable dates first (as the oldest), the parent row below everything.
    qint64 dateKey() const;
};

// "###,###,###,##0" with the locale's thousands separator.
QString formatThousands(qint64 value);
// Local date-time text: the locale's short date, a blank and its short time.
QString listingDateText(const QDate& date, const QTime& time);
// Server bytes as shown: UTF-8 when valid, else Latin-1.
QString decodeServerText(QByteArrayView bytes);

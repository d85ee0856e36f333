#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

// The LIST lines of a side's last listing, kept once and as the server sent them; the text that
// is shown or copied is made when asked for. A long listing's rows already hold their decoded
// names, so a second decoded copy of every line would only double what a listing costs.
class RawListing {
public:
    void clear();
    void append(QByteArrayView line);    // one line without its line end
    void assign(QByteArray received);    // a whole listing as received, line ends included
    int size() const { return lines_; }  // lines
    bool isEmpty() const { return lines_ == 0; }
    const QByteArray& bytes() const { return bytes_; }
    // The lines, each shown as UTF-8 (Latin-1 where it is not), joined by separator.
    QString join(const QString& separator) const;

private:
    QByteArray bytes_;
    int lines_ = 0;
};

// Splits a received listing into lines at CR, LF or CR LF; a last line without a line end is
// kept, a final line break adds no empty line.
std::vector<QByteArrayView> splitListingText(QByteArrayView text);

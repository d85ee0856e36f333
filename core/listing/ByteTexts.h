#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// Texts as byte strings laid side by side, ranked by their bytes: compared as memory, a text
// before a longer one that begins with it. Ranking sorts eight bytes at a time, each run of
// equal eights by the next eight, so a long common beginning costs one pass per eight bytes and
// the sort compares integers held in one array, never the texts themselves.
class ByteTexts {
public:
    ByteTexts(size_t texts, size_t bytes);
    // Text i is bytes [start[i], start[i + 1]); start holds one more than there are texts.
    ByteTexts(std::vector<char> bytes, std::vector<qsizetype> start)
        : bytes_(std::move(bytes)), start_(std::move(start))
    {}
    // The texts in UTF-8, laid out on a few threads when there are many.
    static ByteTexts utf8(const std::vector<const QString*>& texts);

    // The text's UTF-16 units as bytes, folded to lower case when asked, when all of them are
    // ASCII; false, and nothing added, otherwise.
    bool appendAscii(QStringView text, bool foldCase);
    size_t size() const { return start_.size() - 1; }

    // Each text's rank in that order: 0 for the first, equal texts alike, no gaps.
    std::vector<int> ranks() const;

private:
    std::vector<char> bytes_;
    std::vector<qsizetype> start_{0};
};

#include "mainwindow/ByteTexts.h"

#include <QtEndian>

#include <algorithm>

ByteTexts::ByteTexts(size_t texts, size_t bytes)
{
    start_.reserve(texts + 1);
    bytes_.reserve(bytes);
}

void ByteTexts::append(QByteArrayView text)
{
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    start_.push_back(qsizetype(bytes_.size()));
}

bool ByteTexts::appendAscii(QStringView text, bool foldCase)
{
    const size_t at = bytes_.size();
    bytes_.resize(at + size_t(text.size()));
    char* out = bytes_.data() + at;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80) {
            bytes_.resize(at);
            return false;
        }
        *out++ = char(foldCase && u >= u'A' && u <= u'Z' ? u + (u'a' - u'A') : u);
    }
    start_.push_back(qsizetype(bytes_.size()));
    return true;
}

std::vector<int> ByteTexts::ranks() const
{
    const size_t n = size();
    struct Entry {
        quint64 eight;  // the bytes at the run's depth, the first one highest
        qsizetype start;
        int length;
        int text;
    };
    std::vector<Entry> entries(n);
    for (size_t i = 0; i < n; ++i)
        entries[i] = {0, start_[i], int(start_[i + 1] - start_[i]), int(i)};
    const auto eightAt = [&](const Entry& e, int depth) {
        const int left = e.length - depth;
        const char* p = bytes_.data() + e.start + depth;
        if (left >= 8)
            return qFromBigEndian<quint64>(p);
        quint64 value = 0;
        for (int k = 0; k < 8; ++k)
            value = value << 8 | (k < left ? uchar(p[k]) : 0);
        return value;
    };

    struct Run {
        size_t begin, end;
        int depth;
    };
    std::vector<Run> runs{{0, n, 0}};
    std::vector<Run> found;
    std::vector<int> rankOfText(n);
    int rank = -1;
    // Runs are taken left to right, so ranks are handed out in order.
    while (!runs.empty()) {
        const Run run = runs.back();
        runs.pop_back();
        const auto first = entries.begin() + std::ptrdiff_t(run.begin);
        const auto last = entries.begin() + std::ptrdiff_t(run.end);
        if (run.end - run.begin == 1) {
            rankOfText[size_t(first->text)] = ++rank;
            continue;
        }
        bool longer = false, alike = true;
        for (auto e = first; e != last; ++e) {
            e->eight = eightAt(*e, run.depth);
            longer = longer || e->length > run.depth + 8;
            alike = alike && e->eight == first->eight;
        }
        if (!longer) {
            // Every text ends here: its last bytes, then its length, decide.
            std::sort(first, last, [](const Entry& a, const Entry& b) {
                return a.eight != b.eight ? a.eight < b.eight : a.length < b.length;
            });
            for (auto e = first; e != last; ++e) {
                if (e == first || e->eight != (e - 1)->eight || e->length != (e - 1)->length)
                    ++rank;
                rankOfText[size_t(e->text)] = rank;
            }
            continue;
        }
        if (alike) {
            runs.push_back({run.begin, run.end, run.depth + 8});
            continue;
        }
        std::sort(first, last, [](const Entry& a, const Entry& b) { return a.eight < b.eight; });
        found.clear();
        for (size_t b = run.begin; b < run.end;) {
            size_t e = b + 1;
            while (e < run.end && entries[e].eight == entries[b].eight)
                ++e;
            found.push_back({b, e, run.depth + 8});
            b = e;
        }
        runs.insert(runs.end(), found.rbegin(), found.rend());
    }
    return rankOfText;
}

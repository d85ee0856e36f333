#include "core/listing/ByteTexts.h"

#include "core/listing/OnThreads.h"

#include <QtEndian>

#include <algorithm>

ByteTexts::ByteTexts(size_t texts, size_t bytes)
{
    start_.reserve(texts + 1);
    bytes_.reserve(bytes);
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

namespace {

struct Entry {
    quint64 eight;  // the bytes at the run's depth, the first one highest
    qsizetype start;
    int length;
    int text;
};

// Entries [begin, end) whose first `depth` bytes are alike.
struct Run {
    size_t begin, end;
    int depth;
};

class Ranking {
public:
    Ranking(const std::vector<char>& bytes, std::vector<Entry>& entries, std::vector<int>& rankOfText)
        : bytes_(bytes), entries_(entries), rankOfText_(rankOfText)
    {}

    enum class Step { Split, Deeper, Final };
    // Reads each entry's eight bytes at the run's depth. Final: every text ends within them;
    // Deeper: the eight are alike, the run goes on one eight further; Split: the run is sorted by
    // them and its parts of alike eights pushed onto runs, the last first.
    Step step(const Run& run, std::vector<Run>& runs)
    {
        const auto first = entries_.begin() + std::ptrdiff_t(run.begin);
        const auto last = entries_.begin() + std::ptrdiff_t(run.end);
        bool longer = false, alike = true;
        for (auto e = first; e != last; ++e) {
            e->eight = eightAt(*e, run.depth);
            longer = longer || e->length > run.depth + 8;
            alike = alike && e->eight == first->eight;
        }
        if (!longer)
            return Step::Final;
        if (alike) {
            runs.push_back({run.begin, run.end, run.depth + 8});
            return Step::Deeper;
        }
        sortByEight(run);
        for (size_t b = run.end; b > run.begin;) {
            size_t e = b - 1;
            while (e > run.begin && entries_[e - 1].eight == entries_[b - 1].eight)
                --e;
            runs.push_back({e, b, run.depth + 8});
            b = e;
        }
        return Step::Split;
    }

    // Ranks every text of the runs (a stack: the leftmost last), after `rank`; the last rank.
    int settle(std::vector<Run>& runs, int rank)
    {
        while (!runs.empty()) {
            const Run run = runs.back();
            runs.pop_back();
            if (run.end - run.begin == 1) {
                rankOfText_[size_t(entries_[run.begin].text)] = ++rank;
                continue;
            }
            if (step(run, runs) != Step::Final)
                continue;
            // Every text ends here: its last bytes, then its length, decide.
            const auto first = entries_.begin() + std::ptrdiff_t(run.begin);
            const auto last = entries_.begin() + std::ptrdiff_t(run.end);
            std::sort(first, last, [](const Entry& a, const Entry& b) {
                return a.eight != b.eight ? a.eight < b.eight : a.length < b.length;
            });
            for (auto e = first; e != last; ++e) {
                if (e == first || e->eight != (e - 1)->eight || e->length != (e - 1)->length)
                    ++rank;
                rankOfText_[size_t(e->text)] = rank;
            }
        }
        return rank;
    }

    // Runs at least this long are sorted in parts on a few threads (0: never).
    size_t sharedSortMinimum = 0;
    size_t threads = 1;

private:
    // The parts are merged pairwise through a buffer made here, the merges of one round side by
    // side; the threads allocate nothing.
    void sortByEight(const Run& run)
    {
        const auto less = [](const Entry& a, const Entry& b) { return a.eight < b.eight; };
        const auto first = entries_.begin() + std::ptrdiff_t(run.begin);
        const size_t n = run.end - run.begin;
        if (sharedSortMinimum == 0 || n < sharedSortMinimum || threads < 2) {
            std::sort(first, first + std::ptrdiff_t(n), less);
            return;
        }
        std::vector<size_t> bounds;
        for (size_t p = 0; p <= threads; ++p)
            bounds.push_back(n * p / threads);
        onThreads(threads, [&](size_t p) {
            std::sort(first + std::ptrdiff_t(bounds[p]), first + std::ptrdiff_t(bounds[p + 1]), less);
        });
        std::vector<Entry> buffer(n);
        Entry* from = &*first;
        Entry* to = buffer.data();
        for (size_t width = 1; width < threads; width *= 2) {
            const size_t merges = (threads + 2 * width - 1) / (2 * width);
            onThreads(merges, [&](size_t m) {
                const auto at = [&](size_t p) { return bounds[std::min(p, threads)]; };
                const size_t a = at(m * 2 * width), b = at(m * 2 * width + width), c = at(m * 2 * width + 2 * width);
                std::merge(from + a, from + b, from + b, from + c, to + a, less);
            });
            std::swap(from, to);
        }
        if (from != &*first)
            std::copy(from, from + n, first);
    }

    quint64 eightAt(const Entry& e, int depth) const
    {
        const int left = e.length - depth;
        const char* p = bytes_.data() + e.start + depth;
        if (left >= 8)
            return qFromBigEndian<quint64>(p);
        quint64 value = 0;
        for (int k = 0; k < 8; ++k)
            value = value << 8 | (k < left ? uchar(p[k]) : 0);
        return value;
    }

    const std::vector<char>& bytes_;
    std::vector<Entry>& entries_;
    std::vector<int>& rankOfText_;
};

}  // namespace

ByteTexts ByteTexts::utf8(const std::vector<const QString*>& texts)
{
    const size_t n = texts.size();
    const size_t shares = sharesFor(n);
    const auto share = [&](size_t s) { return std::pair(n * s / shares, n * (s + 1) / shares); };
    // First each text's length; those beyond ASCII are converted here, being few.
    std::vector<qsizetype> length(n);
    std::vector<char> ascii(n);
    onThreads(shares, [&](size_t s) {
        for (auto [i, end] = share(s); i < end; ++i) {
            char16_t any = 0;
            for (QChar c : *texts[i])
                any |= c.unicode();
            ascii[i] = any < 0x80;
            length[i] = texts[i]->size();
        }
    });
    std::vector<std::pair<size_t, QByteArray>> converted;
    for (size_t i = 0; i < n; ++i)
        if (!ascii[i]) {
            converted.emplace_back(i, texts[i]->toUtf8());
            length[i] = converted.back().second.size();
        }
    ByteTexts out(n, 0);
    out.start_.resize(n + 1);
    for (size_t i = 0; i < n; ++i)
        out.start_[i + 1] = out.start_[i] + length[i];
    out.bytes_.resize(size_t(out.start_[n]));
    onThreads(shares, [&](size_t s) {
        for (auto [i, end] = share(s); i < end; ++i) {
            char* to = out.bytes_.data() + out.start_[i];
            if (ascii[i])
                for (QChar c : *texts[i])
                    *to++ = char(c.unicode());
        }
    });
    for (const auto& [i, bytes] : converted)
        std::copy(bytes.begin(), bytes.end(), out.bytes_.begin() + std::ptrdiff_t(out.start_[i]));
    return out;
}

std::vector<int> ByteTexts::ranks() const
{
    const size_t n = size();
    std::vector<Entry> entries(n);
    for (size_t i = 0; i < n; ++i)
        entries[i] = {0, start_[i], int(start_[i + 1] - start_[i]), int(i)};
    std::vector<int> rankOfText(n);
    Ranking ranking(bytes_, entries, rankOfText);
    const size_t shares = sharesFor(n);
    if (shares == 1) {
        std::vector<Run> all{{0, n, 0}};
        ranking.settle(all, -1);
        return rankOfText;
    }
    // The big runs are split here; the runs left, adjacent and in order, are ranked on a few
    // threads in shares of about equal size, each share from 0, and the shares' ranks are then
    // moved up by the ranks of the shares before them. The threads allocate next to nothing.
    const size_t big = n / (shares * 4);
    ranking.threads = shares;
    ranking.sharedSortMinimum = big;
    std::vector<Run> runs{{0, n, 0}};
    std::vector<Run> left;  // in order
    while (!runs.empty()) {
        const Run run = runs.back();
        runs.pop_back();
        if (run.end - run.begin <= big || ranking.step(run, runs) == Ranking::Step::Final)
            left.push_back(run);
    }
    std::vector<size_t> firstOfShare{0};
    for (size_t r = 0, filled = 0; r < left.size(); ++r) {
        filled += left[r].end - left[r].begin;
        if (filled >= n * firstOfShare.size() / shares && firstOfShare.size() < shares && r + 1 < left.size())
            firstOfShare.push_back(r + 1);
    }
    firstOfShare.push_back(left.size());
    const size_t used = firstOfShare.size() - 1;
    // The stacks are made here, with room to grow: what a thread allocates stays in its own arena.
    std::vector<std::vector<Run>> stacks(used);
    for (size_t s = 0; s < used; ++s) {
        stacks[s].reserve(firstOfShare[s + 1] - firstOfShare[s] + 4096);
        stacks[s].assign(left.rbegin() + std::ptrdiff_t(left.size() - firstOfShare[s + 1]),
                         left.rbegin() + std::ptrdiff_t(left.size() - firstOfShare[s]));
    }
    std::vector<int> count(used);
    ranking.sharedSortMinimum = 0;  // the threads are busy with their shares now
    onThreads(used, [&](size_t s) { count[s] = ranking.settle(stacks[s], -1) + 1; });
    onThreads(used, [&](size_t s) {
        int offset = 0;
        for (size_t t = 0; t < s; ++t)
            offset += count[t];
        for (size_t e = left[firstOfShare[s]].begin; e < left[firstOfShare[s + 1] - 1].end; ++e)
            rankOfText[size_t(entries[e].text)] += offset;
    });
    return rankOfText;
}

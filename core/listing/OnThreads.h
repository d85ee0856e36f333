#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

// How many threads share work on n texts: one per 50,000, at most four and at most the cores.
inline size_t sharesFor(size_t n)
{
    return std::max<size_t>(1, std::min<size_t>({std::thread::hardware_concurrency(), 4, n / 50000}));
}

// Runs work(0) .. work(count - 1) side by side, work(0) on the calling thread, and returns when
// all have ended.
template <class Work>
void onThreads(size_t count, const Work& work)
{
    std::vector<std::thread> workers;
    for (size_t i = 1; i < count; ++i)
        workers.emplace_back([&, i] { work(i); });
    work(0);
    for (std::thread& w : workers)
        w.join();
}

#pragma once

#include <cstddef>
#include <thread>
#include <vector>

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

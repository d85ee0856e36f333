#pragma once

#include <QElapsedTimer>

#include <cstdio>
#include <functional>

// Runs body once to warm up, then `rounds` times, and prints the mean time of one round.
inline void measure(const char* what, int rounds, const std::function<void()>& body)
{
    body();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i)
        body();
    std::printf("%-58s %12.1f us\n", what, double(timer.nsecsElapsed()) / 1000.0 / rounds);
}

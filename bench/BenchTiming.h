#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

// Benchmarks time a step several rounds and report the median, which stray load on the machine
// moves least.
constexpr int kBenchRounds = 7;

template <typename Step>
double MedianMs(Step step, long long &checksum)
{
    std::vector<double> times;
    for (int round = 0; round < kBenchRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        checksum = step();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

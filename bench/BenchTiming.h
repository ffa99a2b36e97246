#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <utility>
#include <vector>

// Benchmarks time a step several rounds and report the median, which stray load on the machine
// moves least.
constexpr int kBenchRounds = 7;

// The median of times taken in rounds.
inline double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The median of the rounds' own ratios of a program's times to its baseline's, which the
// machine's load changing between rounds moves less than the ratio of the two medians.
inline double MedianRatio(const std::vector<double> &times, const std::vector<double> &baseline)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < times.size() && i < baseline.size(); ++i)
        ratios.push_back(times[i] / baseline[i]);
    return Median(ratios);
}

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
    return Median(times);
}

// Times a step of the project and the same work done by a baseline in alternated rounds (kBenchRounds
// unless given), so that a change in the machine's load touches both alike; returns the two medians.
template <typename Step, typename Baseline>
std::pair<double, double> AlternatedMediansMs(Step step, Baseline baseline, long long &stepChecksum,
                                              long long &baselineChecksum, int rounds = kBenchRounds)
{
    std::vector<double> stepTimes;
    std::vector<double> baselineTimes;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        stepChecksum = step();
        stepTimes.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        baselineChecksum = baseline();
        baselineTimes.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(stepTimes.begin(), stepTimes.end());
    std::sort(baselineTimes.begin(), baselineTimes.end());
    return {stepTimes[stepTimes.size() / 2], baselineTimes[baselineTimes.size() / 2]};
}

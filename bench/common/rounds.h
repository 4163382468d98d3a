#pragma once
// Interleaved rounds of several workloads on a shared, noisy machine: each round runs every
// workload once (starting with a different one each round, so that none always runs first), and
// each workload's minimum and median are compared. The minimum is the figure to judge on: noise
// only ever adds time. The machine's load is read after every run, so that each figure is
// printed beside the load it was measured under.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace vex::bench {

// The page faults the process has taken so far: a run that touches memory the allocator just gave
// back to the system pays one per page, which is how the order of the workloads in a round can
// change their times.
inline long PageFaults()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_minflt + uso.ru_majflt;
}

// The machine's 1-minute load average now (0 when it cannot be read).
inline double LoadAverage()
{
    double one = 0;
    if (FILE *f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &one) != 1)
            one = 0;
        std::fclose(f);
    }
    return one;
}

struct Workload {
    std::string name;
    std::function<void()> run;
    std::vector<double> ms = {}; // one time per round
    // Work that must precede each run and is not part of it (untimed).
    std::function<void()> before = {};
    std::vector<double> load = {}; // the load average after each run
    std::vector<long> faults = {}; // the page faults of each run

    double Minimum() const { return ms.empty() ? 0 : *std::min_element(ms.begin(), ms.end()); }
    double Median() const
    {
        if (ms.empty())
            return 0;
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    // The load the minimum was measured under.
    double LoadAtMinimum() const
    {
        if (ms.empty() || load.size() != ms.size())
            return 0;
        return load[size_t(std::min_element(ms.begin(), ms.end()) - ms.begin())];
    }
    long MedianFaults() const
    {
        if (faults.empty())
            return 0;
        std::vector<long> v = faults;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    double MedianLoad() const
    {
        if (load.empty())
            return 0;
        std::vector<double> v = load;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
};

// The number of rounds: VEX_BENCH_ROUNDS when set, never fewer than 30.
inline int Rounds(int fallback = 31)
{
    const char *text = std::getenv("VEX_BENCH_ROUNDS");
    const int asked = text ? std::atoi(text) : fallback;
    return std::max(asked, 30);
}

inline void RunInterleaved(std::vector<Workload> &workloads, int rounds)
{
    const size_t n = workloads.size();
    for (int round = 0; round < rounds; ++round)
        for (size_t k = 0; k < n; ++k) {
            Workload &w = workloads[(size_t(round) + k) % n];
            if (w.before)
                w.before();
            const long f0 = PageFaults();
            const auto t0 = std::chrono::steady_clock::now();
            w.run();
            const auto t1 = std::chrono::steady_clock::now();
            w.faults.push_back(PageFaults() - f0);
            w.ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            w.load.push_back(LoadAverage());
        }
}

// The median over the rounds of a workload's time over the reference's time in the same round.
// Both ran moments apart, so the load of the moment weighs on both: this ratio moves far less
// with the machine's load than a ratio of minimums (a single lucky run of either side) or of
// medians over the whole run.
inline double PairedRatio(const Workload &w, const Workload &reference)
{
    std::vector<double> ratios;
    for (size_t r = 0; r < w.ms.size() && r < reference.ms.size(); ++r)
        if (reference.ms[r] > 0)
            ratios.push_back(w.ms[r] / reference.ms[r]);
    if (ratios.empty())
        return 0;
    std::sort(ratios.begin(), ratios.end());
    const size_t n = ratios.size();
    return n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
}

// One line per workload, with its ratios to the reference (the first workload unless named), the
// load under which its minimum was measured and the page faults of a run (median).
inline void PrintInterleaved(const std::vector<Workload> &workloads, int rounds,
                             size_t reference = 0)
{
    const Workload &ref = workloads[reference];
    std::printf("\n%d interleaved rounds (minimum / median, ratio to %s)\n", rounds,
                ref.name.c_str());
    for (const Workload &w : workloads)
        std::printf("  %-34s min %8.1f ms  median %8.1f ms   ratio min %5.2f  median %5.2f"
                    "  paired %5.2f   load %.2f at the minimum, %.2f median   page faults %ld\n",
                    w.name.c_str(), w.Minimum(), w.Median(),
                    ref.Minimum() > 0 ? w.Minimum() / ref.Minimum() : 0,
                    ref.Median() > 0 ? w.Median() / ref.Median() : 0, PairedRatio(w, ref),
                    w.LoadAtMinimum(), w.MedianLoad(), w.MedianFaults());
}

// The load the machine carried when the run ended, to read the figures against.
inline void PrintLoad()
{
    if (FILE *f = std::fopen("/proc/loadavg", "r")) {
        double one = 0, five = 0;
        if (std::fscanf(f, "%lf %lf", &one, &five) == 2)
            std::printf("  load average %.2f (1 min), %.2f (5 min)\n", one, five);
        std::fclose(f);
    }
}

} // namespace vex::bench

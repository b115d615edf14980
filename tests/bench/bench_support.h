// What the benchmarks on the headless test host share: a run time on a test host, as a
// window test has it, and the figures of a set of timed runs.
#pragma once

#include "platform/runtime.h"
#include "shell/globals.h"
#include "tests/support/test_host.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace bench {

// A fresh run time on a test host; `host` records what the program did.
class Session {
public:
    Session()
    {
        platform::ResetRuntimeForTests();
        platform::RuntimeStartup(host);
        ResetGlobalsForTests();
    }
    ~Session()
    {
        platform::ResetRuntimeForTests();
        FreeGlobals();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    testing_host::TestHost host;
};

inline double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Figures {
    double median, min, max;
};

inline Figures Summary(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front(), times.back()};
}

// One line a case: <case> median_ms=<ms> min_ms=<ms> max_ms=<ms> runs=<n>
inline void Print(const char* name, const Figures& f, int runs)
{
    std::printf("%s median_ms=%.2f min_ms=%.2f max_ms=%.2f runs=%d\n", name, f.median, f.min, f.max, runs);
    std::fflush(stdout);
}

}  // namespace bench

#pragma once
// Rows of the benchmark table, written as tab-separated fields on standard output
// for scripts/bench.sh, which lays out the table of all benchmarks.

#include <string>

#include "bench/Interleaved.h"

namespace bench {

struct Measure {
    const char* unit;  // as printed: "ms", "MiB"
    double scale;      // from the measured values to the unit
};
inline constexpr Measure Milliseconds{"ms", 1e3};
inline constexpr Measure Microseconds{"us", 1e6};
inline constexpr Measure Mebibytes{"MiB", 1.0 / (1 << 20)};

// No goal: the row shows a figure, not a target.
inline constexpr double NoGoal = 0;

// The medians of both sides, the ratio of the medians with its goal, and the middle
// half of the ratios within pairs, which shows how noisy the run was.
void Report(const std::string& what, const Pairs& pairs, Measure measure, double goal);

// Progress, on standard error so that it stays out of the table.
void Progress(const std::string& step);

}  // namespace bench

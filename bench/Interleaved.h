#pragma once
// Timing two contenders side by side. Runs alternate between them, so a change in
// the machine's load during the run falls on both alike; medians keep one slow run
// from deciding the ratio.

#include <functional>
#include <vector>

namespace bench {

struct Contender {
    std::function<void()> prepare;  // before each run, not timed; may be empty
    std::function<void()> run;      // timed
};

// Seconds per run of each side; entry i of both comes from pair i.
struct Pairs {
    std::vector<double> ours;
    std::vector<double> reference;
};

// One untimed run of each side to warm the caches, then `pairs` timed runs of each,
// ours first in even pairs and the reference first in odd ones.
Pairs RunInterleaved(int pairs, const Contender& ours, const Contender& reference);

// `pairs` figures of ours, each paired with a fixed budget as the reference.
Pairs AgainstBudget(int pairs, double budget, const std::function<double()>& measure);

// Seconds on a monotonic clock, for measurements the runner above cannot make.
double Now();

}  // namespace bench

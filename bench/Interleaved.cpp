/*
 * Times two contenders in turn, or one measurement against a fixed figure, and fills both vectors
 * of the result in step, so that equal indexes belong together whichever side ran first.
 */
#include "bench/Interleaved.h"

#include <chrono>

namespace bench {

namespace {

double Timed(const Contender& contender)
{
    // Calling an empty std::function throws, so a missing prepare is skipped; run has no such
    // check and must be set.
    if (contender.prepare)
        contender.prepare();
    const double start = Now();
    contender.run();
    return Now() - start;
}

}  // namespace

Pairs RunInterleaved(int pairs, const Contender& ours, const Contender& reference)
{
    // These two results are dropped, but prepare runs here too.
    Timed(ours);
    Timed(reference);
    Pairs times;
    for (int pair = 0; pair < pairs; ++pair) {
        if (pair % 2 == 0) {
            times.ours.push_back(Timed(ours));
            times.reference.push_back(Timed(reference));
        } else {
            times.reference.push_back(Timed(reference));
            times.ours.push_back(Timed(ours));
        }
    }
    return times;
}

double Now()
{
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

Pairs AgainstBudget(const int pairs, const double budget, const std::function<double()>& measure)
{
    Pairs figures;
    for (int pair = 0; pair < pairs; ++pair) {
        figures.ours.push_back(measure());
        figures.reference.push_back(budget);
    }
    return figures;
}

}  // namespace bench

/*
 * Reduces the paired runs of one benchmark to medians and quartiles and prints them as one row of
 * nine fields. The ratios are taken pair by pair while both lists are still in run order, and the
 * sorting happens on copies.
 */
#include "bench/Report.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

namespace {

// The value below which the given fraction of the values lie, interpolated.
double Quantile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    // Needs at least one value, as size() - 1 is unsigned. For four values and a fraction of 0.25
    // the position is 0.75: three quarters of the way from the first value to the second.
    const double at = fraction * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(at);
    // At fraction 1, or with a single value, there is no next value, so the last one stands in for
    // it.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

// Three significant digits, without an exponent.
std::string Figure(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, value >= 100 ? "%.0f" : value >= 10 ? "%.1f" : "%.2f", value);
    return text;
}

}  // namespace

void Report(const std::string& what, const Pairs& pairs, Measure measure, double goal)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < pairs.ours.size(); ++i)
        ratios.push_back(pairs.ours[i] / pairs.reference[i]);
    const double ours = Quantile(pairs.ours, 0.5);
    const double reference = Quantile(pairs.reference, 0.5);
    std::printf("%s\t%s\t%s\t%s\t%.2f\t%.2f\t%.2f\t%.2f\t%zu\n", what.c_str(), Figure(ours * measure.scale).c_str(),
                Figure(reference * measure.scale).c_str(), measure.unit, ours / reference, goal, Quantile(ratios, 0.25),
                Quantile(ratios, 0.75), ratios.size());
    // Sent at once, so that a row is out before the next benchmark starts, even when standard
    // output is a pipe and buffered in blocks.
    std::fflush(stdout);
}

void Progress(const std::string& step)
{
    std::fprintf(stderr, "bench: %s\n", step.c_str());
}

}  // namespace bench

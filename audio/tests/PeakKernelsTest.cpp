#include "audio/loudness/PeakKernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// libebur128's interpolator written out in double precision: phase p of tap j = 4d + p
// weighs the sample d back.
double Reference(const std::vector<float>& row, std::size_t first, std::size_t frames)
{
    constexpr double Pi = 3.14159265358979323846;
    double highest = 0;
    for (std::size_t i = first; i < first + frames; ++i) {
        highest = std::max(highest, std::fabs(static_cast<double>(row[i])));
        for (int phase = 1; phase < 4; ++phase) {
            double sum = 0;
            for (int j = phase; j < 49; j += 4) {
                const double m = j - 24.0;
                const double c = std::sin(m * Pi / 4) / (m * Pi / 4) * 0.5 * (1 - std::cos(2 * Pi * j / 48));
                sum += c * row[i - static_cast<std::size_t>(j / 4)];
            }
            highest = std::max(highest, std::fabs(sum));
        }
    }
    return highest;
}

TEST(PeakKernelsTest, EveryKernelFindsTheHighestInterpolatedValue)
{
    ASSERT_FALSE(audio::PeakKernels().empty());
    EXPECT_STREQ(audio::PeakKernels().back().name, "plain");
    std::mt19937 random(11);
    std::normal_distribution<float> noise(0.0f, 0.3f);
    // Lengths that fill no vector, one, and many with a remainder.
    for (const std::size_t frames : {1u, 7u, 8u, 1000u, 4099u}) {
        std::vector<float> row(audio::PeakKernelHistory + frames + audio::PeakKernelOverrun, 0.0f);
        for (std::size_t i = 0; i < audio::PeakKernelHistory + frames; ++i)
            row[i] = noise(random);
        const double expected = Reference(row, audio::PeakKernelHistory, frames);
        for (const audio::NamedPeakKernel& kernel : audio::PeakKernels()) {
            const float found = kernel.kernel(row.data() + audio::PeakKernelHistory, frames);
            // At least the value, as a bound must be; above it by rounding only, where
            // no value past the samples, summed with the zeros there, comes in.
            EXPECT_GE(found, expected * (1 - 1e-6)) << kernel.name << ", " << frames << " frames";
            if (frames % 8 == 0) {
                EXPECT_NEAR(found, expected, expected * 1e-5) << kernel.name << ", " << frames << " frames";
            }
        }
    }
}

}  // namespace

/*
 * Finds the highest magnitude in a row of samples, counting three interpolated points per sample,
 * so that peaks between samples show up too. MakePhases builds the filter once, and the plain,
 * SSE2 and AVX2 kernels apply the same coefficients with one, four or eight samples per step.
 * PeakKernels lists those that can run here, fastest first. Every kernel reads PhaseTaps - 1
 * samples ahead of the row's start, which the caller must provide.
 */
#include "audio/loudness/PeakKernels.h"

#include <algorithm>
#include <array>
#include <cmath>

#if defined(__SSE2__) || defined(_M_X64)
#include <immintrin.h>
#define ZMC_PEAK_SSE2 1
#endif
#if defined(__GNUC__) && defined(__x86_64__)
// The target attribute and the processor check used for this kernel are GCC and Clang extensions;
// other compilers get at most SSE2.
#define ZMC_PEAK_AVX2 1
#endif

namespace audio {

namespace {

constexpr int Factor = 4;
constexpr int Taps = 49;
constexpr std::size_t PhaseTaps = PeakKernelHistory;

// Phases 1 to 3 of the interpolator, each a coefficient per delay, as libebur128
// makes them: tap j weighs the sample j / 4 back in phase j % 4. Phase 0 gives the
// sample six back as it is, so the samples themselves stand in for it.
using Phase = std::array<float, PhaseTaps>;

// A sinc under a Hann window, split by j % 4. The largest j stored is 47, at delay 47 / 4 = 11, so
// PhaseTaps must be at least 12.
std::array<Phase, Factor - 1> MakePhases()
{
    constexpr double Pi = 3.14159265358979323846;
    std::array<Phase, Factor - 1> phases{};
    for (int j = 0; j < Taps; ++j) {
        const double m = j - (Taps - 1) / 2.0;
        // The middle tap, j = 24, has m = 0, where the formula would divide 0 by 0; the limit
        // there is 1.
        const double sinc = m == 0 ? 1.0 : std::sin(m * Pi / Factor) / (m * Pi / Factor);
        const double c = sinc * 0.5 * (1 - std::cos(2 * Pi * j / (Taps - 1)));
        // At multiples of 4 the sinc is zero except in the middle, so phase 0 needs no filtering.
        if (j % Factor != 0)
            phases[static_cast<std::size_t>(j % Factor - 1)][static_cast<std::size_t>(j / Factor)] =
                static_cast<float>(c);
    }
    return phases;
}

// Computed at program start, so no kernel may run before this file's statics are set up.
const std::array<Phase, Factor - 1> Phases = MakePhases();

// The sum of absolute coefficients bounds how far a phase can lift samples within -1 to 1.
// Starting at 1 accounts for the samples themselves, and the largest phase wins.
float GainOf(const std::array<Phase, Factor - 1>& phases)
{
    float gain = 1;
    for (const Phase& phase : phases) {
        float sum = 0;
        for (const float coefficient : phase)
            sum += std::fabs(coefficient);
        gain = std::max(gain, sum);
    }
    return gain;
}

// The reference form, one sample at a time; a row of no frames gives 0.
float Plain(const float* row, std::size_t frames)
{
    float highest = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        std::array<float, Factor - 1> sums{};
        for (std::size_t delay = 0; delay < PhaseTaps; ++delay) {
            for (std::size_t phase = 0; phase < Factor - 1; ++phase)
                sums[phase] += Phases[phase][delay] * row[i - delay];
        }
        for (const float sum : sums)
            highest = std::max(highest, std::fabs(sum));
        highest = std::max(highest, std::fabs(row[i]));
    }
    return highest;
}

// Four samples at a time, all three phases from one load of them: compilers do not
// find this form on their own.
#ifdef ZMC_PEAK_SSE2
float Sse2(const float* row, std::size_t frames)
{
    __m128 coefficients[Factor - 1][PhaseTaps];
    for (std::size_t phase = 0; phase < Factor - 1; ++phase) {
        for (std::size_t delay = 0; delay < PhaseTaps; ++delay)
            coefficients[phase][delay] = _mm_set1_ps(Phases[phase][delay]);
    }
    // Only the sign bit is set in -0.0f, so andnot with it clears the sign, which gives the
    // absolute value.
    const __m128 sign = _mm_set1_ps(-0.0f);
    __m128 highest = _mm_setzero_ps();
    // Whole groups of four are read: 10 frames touch row[0] to row[11]. The floats past the last
    // frame must be readable, and they count towards the peak.
    for (std::size_t i = 0; i < frames; i += 4) {
        __m128 first = _mm_setzero_ps();
        __m128 second = _mm_setzero_ps();
        __m128 third = _mm_setzero_ps();
        for (std::size_t delay = 0; delay < PhaseTaps; ++delay) {
            // Each lane is a sample time of its own, shifted back by the delay. The address is
            // rarely a multiple of 16, hence the unaligned load.
            const __m128 samples = _mm_loadu_ps(row + i - delay);
            first = _mm_add_ps(first, _mm_mul_ps(coefficients[0][delay], samples));
            second = _mm_add_ps(second, _mm_mul_ps(coefficients[1][delay], samples));
            third = _mm_add_ps(third, _mm_mul_ps(coefficients[2][delay], samples));
        }
        highest = _mm_max_ps(highest, _mm_andnot_ps(sign, first));
        highest = _mm_max_ps(highest, _mm_andnot_ps(sign, second));
        highest = _mm_max_ps(highest, _mm_andnot_ps(sign, third));
        highest = _mm_max_ps(highest, _mm_andnot_ps(sign, _mm_loadu_ps(row + i)));
    }
    // The lanes kept separate maxima until here. The aligned store needs the alignas.
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, highest);
    return *std::max_element(lanes, lanes + 4);
}
#endif

// Eight samples at a time with fused multiply-adds, where the processor has them.
#ifdef ZMC_PEAK_AVX2
__attribute__((target("avx2,fma"))) float Avx2(const float* row, std::size_t frames)
{
    __m256 coefficients[Factor - 1][PhaseTaps];
    for (std::size_t phase = 0; phase < Factor - 1; ++phase) {
        for (std::size_t delay = 0; delay < PhaseTaps; ++delay)
            coefficients[phase][delay] = _mm256_set1_ps(Phases[phase][delay]);
    }
    const __m256 sign = _mm256_set1_ps(-0.0f);
    __m256 highest = _mm256_setzero_ps();
    // As in Sse2, but in groups of eight: 10 frames touch row[0] to row[15].
    for (std::size_t i = 0; i < frames; i += 8) {
        __m256 first = _mm256_setzero_ps();
        __m256 second = _mm256_setzero_ps();
        __m256 third = _mm256_setzero_ps();
        for (std::size_t delay = 0; delay < PhaseTaps; ++delay) {
            const __m256 samples = _mm256_loadu_ps(row + i - delay);
            // A fused multiply-add rounds once instead of twice, so results can differ from the
            // other kernels in the last bits.
            first = _mm256_fmadd_ps(coefficients[0][delay], samples, first);
            second = _mm256_fmadd_ps(coefficients[1][delay], samples, second);
            third = _mm256_fmadd_ps(coefficients[2][delay], samples, third);
        }
        highest = _mm256_max_ps(highest, _mm256_andnot_ps(sign, first));
        highest = _mm256_max_ps(highest, _mm256_andnot_ps(sign, second));
        highest = _mm256_max_ps(highest, _mm256_andnot_ps(sign, third));
        highest = _mm256_max_ps(highest, _mm256_andnot_ps(sign, _mm256_loadu_ps(row + i)));
    }
    alignas(32) float lanes[8];
    _mm256_store_ps(lanes, highest);
    return *std::max_element(lanes, lanes + 8);
}
#endif

std::vector<NamedPeakKernel> Available()
{
    std::vector<NamedPeakKernel> kernels;
#ifdef ZMC_PEAK_AVX2
    // Avx2 is compiled for instructions the rest of the build does not assume, so it may be
    // offered only after this check.
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        kernels.push_back({"AVX2", &Avx2});
#endif
#ifdef ZMC_PEAK_SSE2
    // This needs no check at run time, as the build itself already requires SSE2.
    kernels.push_back({"SSE2", &Sse2});
#endif
    // Added unconditionally, so the list is never empty.
    kernels.push_back({"plain", &Plain});
    return kernels;
}

}  // namespace

const std::vector<NamedPeakKernel>& PeakKernels()
{
    // Built on the first call and kept, so the reference stays valid and the processor is asked
    // once.
    static const std::vector<NamedPeakKernel> kernels = Available();
    return kernels;
}

float InterpolationGain()
{
    static const float gain = GainOf(Phases);
    return gain;
}

}  // namespace audio

#pragma once
// The innermost loop of the true peak's bound, in the fastest form the processor
// runs: the highest magnitude among a channel's samples and the values that
// libebur128's interpolator (a 49-tap windowed sinc, four times oversampling) puts
// between them.

#include <cstddef>
#include <vector>

namespace audio {

// How far the interpolator reaches back, and how far a kernel may read beyond the
// samples it is given (zeros there add values that never lower the result).
inline constexpr std::size_t PeakKernelHistory = 12;
inline constexpr std::size_t PeakKernelOverrun = 8;

// `row` points at the first of `frames` samples of one channel, with the
// PeakKernelHistory samples before it readable, and PeakKernelOverrun after them.
using PeakKernel = float (*)(const float* row, std::size_t frames);

struct NamedPeakKernel {
    const char* name;
    PeakKernel kernel;
};

// Those this processor can run, the fastest first; the last is plain C++.
const std::vector<NamedPeakKernel>& PeakKernels();

// How far above the highest magnitude of the samples it reaches over any value the
// interpolator can make of them: the largest sum of its coefficients' magnitudes
// over the phases (at least 1, the phase that gives a sample as it is).
float InterpolationGain();

}  // namespace audio
